/*
 * Keeps reference names in memory. RefTable appends names in the order rows arrive and maps each
 * id to its position, through a vector for ids below DenseLimit and through a hash for all others.
 * RefNames fills nine tables plus two per-account vectors from SQL. load is addNew on an empty
 * set, and addNew can run again later: add returns the old position for an id it already holds, so
 * positions stay fixed.
 */
#include "betlist/RefNames.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace
{
// Ids up to this bound are looked up in a plain vector; larger ones in a hash.
constexpr int DenseLimit = 1 << 20;

void fill(Database& db, RefTable& table, const QString& sql)
{
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        // Column 0 is the id and column 1 the name or symbol.
        table.add(toInt(q.value(0)), q.value(1).toString());
    }
}
} // namespace

int RefTable::add(int id, const QString& name)
{
    // A repeated id returns its first position; the new name is dropped and nothing is appended.
    const int existing = find(id);
    if (existing >= 0) {
        return existing;
    }
    const int position = m_names.size();
    m_names.append(name);
    if (id >= 0 && id < DenseLimit) {
        if (id >= static_cast<int>(m_dense.size())) {
            // Growing fills the gaps with -1, so ids never added find -1. For example, adding id 5
            // to an empty table makes six slots, with slots 0–4 set to -1.
            m_dense.resize(static_cast<size_t>(id) + 1, -1);
        }
        m_dense[static_cast<size_t>(id)] = position;
    } else {
        // Negative ids and ids of 2^20 or more go to the hash. find falls through to it for any id
        // beyond the vector's size.
        m_sparse.insert(id, position);
    }
    return position;
}

RefNames RefNames::load(Database& db)
{
    RefNames r;
    r.addNew(db);
    return r;
}

void RefNames::addNew(Database& db)
{
    RefNames& r = *this;
    fill(db, r.sports, QStringLiteral("select id_sport, name_sport from sports"));
    fill(db, r.champs, QStringLiteral("select id_champ, name_champ from champs"));
    fill(db, r.tours, QStringLiteral("select id_tour, name_tour from tours"));
    fill(db, r.teams, QStringLiteral("select id_team, name_team from teams"));
    fill(db, r.bases, QStringLiteral("select id_base, name_base from bases"));
    fill(db, r.bookies, QStringLiteral("select id_bookie, name_bookie from bookies"));
    fill(db, r.profiles, QStringLiteral("select id_profile, name_profile from profiles"));
    // Currencies are filled before the accounts, because each account's currency is found by
    // position in this table.
    fill(db, r.currencies, QStringLiteral("select id_currency, symbol_currency from currencies"));
    QSqlQuery q =
        db.exec(QStringLiteral("select id_account, name_account, id_currency_account from accounts"));
    while (q.next()) {
        const int id = toInt(q.value(0));
        const int position = r.accounts.add(id, q.value(1).toString());
        // Only a newly appended account has a position equal to the vector size. A repeated id
        // returns a smaller position and adds nothing, which keeps both vectors aligned with the
        // account positions.
        if (position == static_cast<int>(r.accountCurrency.size())) {
            // find gives -1 when the account's currency id is not in the currencies table.
            r.accountCurrency.push_back(r.currencies.find(toInt(q.value(2))));
            r.accountId.push_back(id);
        }
    }
}

size_t RefTable::memoryBytes() const
{
    // An estimate: each hash entry and each string's bookkeeping is counted as a flat 16 bytes.
    size_t bytes = m_dense.capacity() * sizeof(int) + static_cast<size_t>(m_sparse.size()) * 16;
    for (const QString& name : m_names) {
        bytes += sizeof(QString) + static_cast<size_t>(name.capacity()) * sizeof(QChar) + 16;
    }
    return bytes;
}

size_t RefNames::memoryBytes() const
{
    size_t bytes = accountCurrency.capacity() * sizeof(int) + accountId.capacity() * sizeof(int);
    for (const RefTable* t :
         {&sports, &champs, &tours, &teams, &bases, &bookies, &accounts, &profiles, &currencies}) {
        bytes += t->memoryBytes();
    }
    return bytes;
}
