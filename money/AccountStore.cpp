/*
 * Reads and writes rows of accounts. ofBookmaker() joins each account with its currency. add() and
 * update() refuse a name CheckTypedName rejects, and add() and setBalance() refuse balances
 * outside IsValidBalance. Balance overwrites go through CorrectAccountBalance, and remove()
 * deletes without asking isInUse().
 */
#include "money/AccountStore.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "money/AccountBalance.h"

QList<Account> AccountStore::ofBookmaker(int bookieId) const
{
    QList<Account> list;
    // The inner join with currencies leaves out any account whose currency row is missing.
    QSqlQuery q = m_db.exec(
        QStringLiteral(
            "select id_account, name_account, id_bookie_account, id_currency_account, note_account, "
            "money_account, active_account, symbol_currency from accounts, currencies "
            "where id_currency_account=id_currency and id_bookie_account=%1 "
            "order by name_account collate UNICODE")
            .arg(bookieId));
    while (q.next()) {
        Account a;
        a.id = toInt(q.value(0));
        a.name = q.value(1).toString();
        a.bookieId = toInt(q.value(2));
        a.currencyId = toInt(q.value(3));
        a.note = q.value(4).toString();
        a.balance = toDouble(q.value(5));
        a.active = toInt(q.value(6)) != 0;
        a.currencySymbol = q.value(7).toString();
        list.append(a);
    }
    return list;
}

NameRefusal AccountStore::check(const Account& account)
{
    return CheckTypedName(account.name);
}

int AccountStore::add(const Account& account, AccountRefusal* refusal)
{
    // `refusal` reports only the balance check. A refused name still returns 0 with refusal None,
    // so check() is what tells the two apart.
    const AccountRefusal why =
        IsValidBalance(account.balance) ? AccountRefusal::None : AccountRefusal::BalanceOutOfRange;
    if (refusal) {
        *refusal = why;
    }
    if (why != AccountRefusal::None || check(account) != NameRefusal::None) {
        return 0;
    }
    const int id = m_db.nextId(QStringLiteral("accounts"), QStringLiteral("id_account"));
    // The positional insert relies on the table's column order: id, name, bookmaker, currency,
    // note, balance, active.
    m_db.exec(QStringLiteral("insert into accounts values (:1,:2,:3,:4,:5,:6,:7)"),
              {id, account.name, account.bookieId, account.currencyId, account.note, account.balance,
               account.active ? 1 : 0});
    return id;
}

bool AccountStore::update(const Account& account)
{
    if (check(account) != NameRefusal::None) {
        return false;
    }
    // The bookmaker and balance columns are left untouched.
    m_db.exec(QStringLiteral("update accounts set name_account=:1, id_currency_account=:2, note_account=:3, "
                             "active_account=:4 where id_account=%1")
                  .arg(account.id),
              {account.name, account.currencyId, account.note, account.active ? 1 : 0});
    return true;
}

bool AccountStore::isInUse(int id) const
{
    const QString checks[] = {
        QStringLiteral("select 1 from bets where id_account_bet=%1"),
        QStringLiteral("select 1 from combo where id_account_combo=%1"),
        QStringLiteral("select 1 from moneys where from_money=3 and fromid_money=%1"),
        QStringLiteral("select 1 from moneys where to_money=3 and toid_money=%1"),
    };
    // Stops at the first of the four lookups that finds a row.
    for (const QString& sql : checks) {
        if (m_db.exists(sql.arg(id))) {
            return true;
        }
    }
    return false;
}

void AccountStore::remove(int id)
{
    m_db.exec(QStringLiteral("delete from accounts where id_account=%1").arg(id));
}

AccountRefusal AccountStore::setBalance(int id, double balance)
{
    if (!IsValidBalance(balance)) {
        return AccountRefusal::BalanceOutOfRange;
    }
    CorrectAccountBalance(m_db, id, balance);
    return AccountRefusal::None;
}
