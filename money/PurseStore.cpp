/*
 * Reads and writes purse rows joined with their currency's symbol. Every read goes through one
 * query builder that takes an extra filter and an order. Writes pass check() first, so a refused
 * purse writes nothing. Balances change only through setBalance, never through add or update.
 */
#include "money/PurseStore.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "money/AccountBalance.h"

// `where` is appended right after the join condition, so a non-empty filter must begin with " and
// "; `order` follows "order by" as given.
QList<Purse> PurseStore::read(const QString& where, const QString& order) const
{
    QList<Purse> list;
    QSqlQuery q = m_db.exec(
        QStringLiteral(
            "select id_purse, name_purse, system_purse, money_purse, id_currency_purse, note_purse, "
            "symbol_currency from purses, currencies where id_currency=id_currency_purse%1 "
            "order by %2")
            .arg(where, order));
    while (q.next()) {
        Purse p;
        p.id = toInt(q.value(0));
        p.name = q.value(1).toString();
        p.system = q.value(2).toString();
        p.balance = toDouble(q.value(3));
        p.currencyId = toInt(q.value(4));
        p.note = q.value(5).toString();
        p.currencySymbol = q.value(6).toString();
        list.append(p);
    }
    Database::checkFinished(q);
    return list;
}

QList<Purse> PurseStore::byName() const
{
    return read(QString(), QStringLiteral("name_purse collate UNICODE"));
}

QList<Purse> PurseStore::bySystem() const
{
    return read(QString(), QStringLiteral("system_purse collate UNICODE, name_purse collate UNICODE"));
}

std::optional<Purse> PurseStore::find(int id) const
{
    // Anything other than exactly one matching row, zero rows included, yields no purse.
    const QList<Purse> found = read(QStringLiteral(" and id_purse=%1").arg(id), QStringLiteral("id_purse"));
    if (found.size() != 1) {
        return std::nullopt;
    }
    return found.first();
}

PurseRefusal PurseStore::check(const Purse& purse)
{
    // The name is tested before the currency, so a purse with both faults reports Name.
    if (purse.name.isEmpty() || CheckTypedName(purse.name) != NameRefusal::None ||
        HasControlCharacters(purse.system)) {
        return PurseRefusal::Name;
    }
    if (purse.currencyId <= 0) {
        return PurseRefusal::NoCurrency;
    }
    return PurseRefusal::None;
}

int PurseStore::add(const Purse& purse, PurseRefusal* refusal)
{
    const PurseRefusal why = check(purse);
    if (refusal) {
        *refusal = why;
    }
    if (why != PurseRefusal::None) {
        return 0;
    }
    // The id is taken from the database before the insert, and the balance column is written as a
    // literal 0 whatever purse.balance holds.
    const int id = m_db.nextId(QStringLiteral("purses"), QStringLiteral("id_purse"));
    m_db.exec(QStringLiteral("insert into purses values (:1,:2,:3,0,:4,:5)"),
              {id, purse.name, purse.system, purse.currencyId, purse.note});
    return id;
}

PurseRefusal PurseStore::update(const Purse& purse)
{
    const PurseRefusal why = check(purse);
    if (why != PurseRefusal::None) {
        return why;
    }
    m_db.exec(QStringLiteral("update purses set name_purse=:1, system_purse=:2, note_purse=:3, "
                             "id_currency_purse=:4 where id_purse=%1")
                  .arg(purse.id),
              {purse.name, purse.system, purse.note, purse.currencyId});
    return PurseRefusal::None;
}

bool PurseStore::isNamedByTransfers(int id) const
{
    // The sending and receiving sides are tested by separate queries, so a match on either one is
    // enough.
    return m_db.exists(
               QStringLiteral("select 1 from moneys where from_money=2 and fromid_money=%1").arg(id)) ||
           m_db.exists(QStringLiteral("select 1 from moneys where to_money=2 and toid_money=%1").arg(id));
}

void PurseStore::remove(int id)
{
    // Deletes the row without testing isNamedByTransfers itself.
    m_db.exec(QStringLiteral("delete from purses where id_purse=%1").arg(id));
}

PurseRefusal PurseStore::setBalance(int id, double balance)
{
    if (!IsValidBalance(balance)) {
        return PurseRefusal::BalanceOutOfRange;
    }
    // Because the range check comes first, CorrectPurseBalance only ever receives a balance that
    // IsValidBalance accepts.
    CorrectPurseBalance(m_db, id, balance);
    return PurseRefusal::None;
}
