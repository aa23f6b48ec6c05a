/*
 * Reads every row of the currencies table into entries of id, name and symbol, in the order
 * returned.
 */
#include "money/CurrencyList.h"

#include "db/Database.h"

QList<CurrencyEntry> ListCurrencies(const Database& db)
{
    QList<CurrencyEntry> list;
    QSqlQuery q =
        db.exec(QStringLiteral("select id_currency, name_currency, symbol_currency from currencies"));
    while (q.next()) {
        list.append({toInt(q.value(0)), q.value(1).toString(), q.value(2).toString()});
    }
    return list;
}
