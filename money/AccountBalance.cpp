#include "money/AccountBalance.h"

#include "core/MoneyMath.h"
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

void ChangePurseBalance(Database& db, int purseId, double delta)
{
    db.exec(QStringLiteral("update purses set money_purse=ifnull(money_purse,0)+:1 where id_purse=:2"),
            {delta, purseId});
}

void CorrectPurseBalance(Database& db, int purseId, double balance)
{
    db.exec(QStringLiteral("update purses set money_purse=:1 where id_purse=:2"), {balance, purseId});
}

std::optional<double> TransferBalance(const Database& db, BalanceHolder holder, int id)
{
    const QString sql =
        holder == BalanceHolder::Purse
            ? QStringLiteral("select ifnull(money_purse,0) from purses where id_purse=:1")
            : QStringLiteral("select ifnull(money_account,0) from accounts where id_account=:1");
    const QVariant stored = db.scalar(sql, {id});
    if (!stored.isValid()) {
        return std::nullopt;
    }
    return RoundMoney(toDouble(stored));
}

double BalanceAfterTransfer(double transferBalance, double delta)
{
    return (ExactDecimal::fromDouble(transferBalance) + ExactDecimal::fromDouble(delta)).toCents();
}

void WriteTransferBalance(Database& db, BalanceHolder holder, int id, double balance)
{
    if (holder == BalanceHolder::Purse) {
        CorrectPurseBalance(db, id, balance);
    } else {
        CorrectAccountBalance(db, id, balance);
    }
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
