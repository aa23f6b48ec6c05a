#include "money/AccountBalance.h"

#include "db/Database.h"

void ChangeAccountBalance(Database& db, int accountId, double delta)
{
    db.exec(
        QStringLiteral("update accounts set money_account=ifnull(money_account,0)+:1 where id_account=:2"),
        {delta, accountId});
}

void CorrectAccountBalance(Database& db, int accountId, double balance)
{
    db.exec(QStringLiteral("update accounts set money_account=:1 where id_account=:2"), {balance, accountId});
}

void BalanceBatch::change(int accountId, double delta)
{
    auto balance = m_balances.find(accountId);
    if (balance == m_balances.end()) {
        const QVariant stored = m_db.scalar(
            QStringLiteral("select money_account from accounts where id_account=:1"), {accountId});
        balance = m_balances.insert(accountId, toDouble(stored));
    }
    *balance += delta;
}

void BalanceBatch::write()
{
    QSqlQuery update =
        m_db.prepare(QStringLiteral("update accounts set money_account=:1 where id_account=:2"));
    for (auto it = m_balances.cbegin(); it != m_balances.cend(); ++it) {
        m_db.execPrepared(update, {it.value(), it.key()});
    }
    m_balances.clear();
}
