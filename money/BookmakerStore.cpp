/*
 * Reads and writes rows of `bookies`. Reads go through one shared column list and readBookmaker.
 * Every write first runs the name check. A delete takes the bookmaker's accounts with it in one
 * transaction. Names are passed as bound values, and ids are put into the statement text as
 * numbers.
 */
#include "money/BookmakerStore.h"

#include "core/Numbers.h"
#include "db/Database.h"

namespace
{
Bookmaker readBookmaker(const QSqlQuery& q)
{
    Bookmaker b;
    // The indexes follow the order of Columns. The exchange flag is stored as an integer, and any
    // value other than 0 reads as true.
    b.id = toInt(q.value(0));
    b.name = q.value(1).toString();
    b.url = q.value(2).toString();
    b.commission = toDouble(q.value(3));
    b.exchange = toInt(q.value(4)) != 0;
    return b;
}

const QString Columns = QStringLiteral("id_bookie, name_bookie, url_bookie, comm_bookie, exchange_bookie");
} // namespace

std::optional<double> StoredCommission(bool exchange, const QString& typed)
{
    if (!exchange) {
        // A bookmaker that is not an exchange stores 0 whatever was typed. For an exchange, typed
        // text of "-2" gives empty, and "2.5" gives 2.5.
        return 0.0;
    }
    double value = -1;
    if (!ParseTypedNumber(typed, &value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

QList<Bookmaker> BookmakerStore::all() const
{
    QList<Bookmaker> list;
    QSqlQuery q =
        m_db.exec(QStringLiteral("select %1 from bookies order by name_bookie collate UNICODE").arg(Columns));
    while (q.next()) {
        list.append(readBookmaker(q));
    }
    return list;
}

std::optional<Bookmaker> BookmakerStore::findByName(const QString& name) const
{
    QSqlQuery q =
        m_db.exec(QStringLiteral("select %1 from bookies where name_bookie=:1").arg(Columns), {name});
    if (!q.next()) {
        return std::nullopt;
    }
    return readBookmaker(q);
}

NameRefusal BookmakerStore::check(const Bookmaker& bookmaker)
{
    return CheckTypedName(bookmaker.name);
}

int BookmakerStore::add(const Bookmaker& bookmaker)
{
    // Refused before an id is taken, so a refused add neither inserts nor asks for an id.
    if (check(bookmaker) != NameRefusal::None) {
        return 0;
    }
    const int id = m_db.nextId(QStringLiteral("bookies"), QStringLiteral("id_bookie"));
    // The statement names no columns, so the bound values must follow the table's own column
    // order: id, name, url, commission, exchange.
    m_db.exec(QStringLiteral("insert into bookies values (:1,:2,:3,:4,:5)"),
              {id, bookmaker.name, bookmaker.url, bookmaker.commission, bookmaker.exchange ? 1 : 0});
    return id;
}

bool BookmakerStore::updateByName(const QString& oldName, const Bookmaker& bookmaker)
{
    if (check(bookmaker) != NameRefusal::None) {
        return false;
    }
    // Every row named oldName is changed and its id is kept, so accounts and bets that point to
    // the id still find it after a rename.
    m_db.exec(
        QStringLiteral("update bookies set name_bookie=:1, url_bookie=:2, comm_bookie=:3, exchange_bookie=:4 "
                       "where name_bookie=:5"),
        {bookmaker.name, bookmaker.url, bookmaker.commission, bookmaker.exchange ? 1 : 0, oldName});
    return true;
}

bool BookmakerStore::isNamedByBets(int id) const
{
    // A bookmaker counts as in use if either single bets or combination legs refer to its id.
    return m_db.exists(QStringLiteral("select 1 from bets where id_bookie_bet=%1").arg(id)) ||
           m_db.exists(QStringLiteral("select 1 from combo where id_bookie_combo=%1").arg(id));
}

void BookmakerStore::remove(int id)
{
    // Both deletes commit together, so the bookmaker and its accounts are removed as one change.
    Transaction tx = m_db.transaction();
    m_db.exec(QStringLiteral("delete from bookies where id_bookie=%1").arg(id));
    m_db.exec(QStringLiteral("delete from accounts where id_bookie_account=%1").arg(id));
    tx.commit();
}
