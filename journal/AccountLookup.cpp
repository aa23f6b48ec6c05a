#include "journal/AccountLookup.h"

#include "db/Database.h"
#include "journal/RefLookup.h"

#include <QSqlQuery>

QStringList BookieNames(Database& db)
{
    // Sorted with the UNICODE collation, the same order AccountChoices uses.
    return ReadNames(db,
                     QStringLiteral("select name_bookie from bookies order by name_bookie collate UNICODE"));
}

std::optional<BookieInfo> FindBookie(Database& db, const QString& name)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select id_bookie, comm_bookie, exchange_bookie from bookies where name_bookie=:1"),
        {name});
    if (!q.next()) {
        return std::nullopt;
    }
    BookieInfo info{toInt(q.value(0)), toDouble(q.value(1)), toInt(q.value(2)) != 0};
    // A second bookmaker with the same name makes the lookup fail.
    if (q.next()) {
        return std::nullopt;
    }
    return info;
}

std::optional<BookieInfo> FindBookieById(Database& db, int bookieId)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select id_bookie, comm_bookie, exchange_bookie from bookies where id_bookie=:1"),
        {bookieId});
    if (!q.next()) {
        return std::nullopt;
    }
    return BookieInfo{toInt(q.value(0)), toDouble(q.value(1)), toInt(q.value(2)) != 0};
}

std::optional<int> FindAccountOfBookie(Database& db, int bookieId, int accountId, const QString& name)
{
    // A nonzero accountId decides, and the name is then ignored; 0 falls back to the name. Both
    // queries are restricted to this bookmaker, so another bookmaker's account id gives none.
    QSqlQuery q = accountId != 0
                      ? db.exec(QStringLiteral("select id_account from accounts where id_account=:1 and "
                                               "id_bookie_account=:2"),
                                {accountId, bookieId})
                      : db.exec(QStringLiteral("select id_account from accounts where name_account=:1 and "
                                               "id_bookie_account=:2"),
                                {name, bookieId});
    if (!q.next()) {
        return std::nullopt;
    }
    const int id = toInt(q.value(0));
    if (q.next()) {
        return std::nullopt;
    }
    return id;
}

QList<AccountChoice> AccountChoices(Database& db, int bookieId, const QString& keepName)
{
    // The bookmaker id is formatted into the text, while keepName is bound. A row matches when it
    // is active or carries keepName.
    QSqlQuery q = db.exec(
        QStringLiteral("select id_account, name_account from accounts where (active_account=1 or "
                       "name_account=:1) and id_bookie_account=%1 order by name_account collate UNICODE")
            .arg(bookieId),
        {keepName});
    QList<AccountChoice> list;
    while (q.next()) {
        list.append({toInt(q.value(0)), q.value(1).toString()});
    }
    return list;
}

std::optional<AccountMoney> ReadAccountMoney(Database& db, int accountId)
{
    // Joins each account to its currency through id_currency_account; the account id is formatted
    // into the text.
    QSqlQuery q =
        db.exec(QStringLiteral("select money_account, symbol_currency from accounts, currencies where "
                               "id_currency=id_currency_account and id_account=%1")
                    .arg(accountId));
    if (!q.next()) {
        return std::nullopt;
    }
    AccountMoney money{toDouble(q.value(0)), q.value(1).toString()};
    if (q.next()) {
        return std::nullopt;
    }
    return money;
}
