#include "money/MoneySummary.h"

#include "core/Numbers.h"
#include "core/StoredCodes.h"
#include "db/Database.h"
#include "money/Rates.h"

namespace
{
// Adds an amount converted on `day`; an amount no rate converts is counted as left out.
void addConverted(double* sum, int* unconvertible, const RatesCursor& rates, const QString& symbol,
                  const QDate& day, double amount, const QString& mainCurrency)
{
    const std::optional<double> converted = rates.convert(symbol, day, amount, mainCurrency);
    if (converted) {
        *sum += *converted;
    } else {
        ++*unconvertible;
    }
}

double sumBalances(const Database& db, const QString& sql, const RatesCursor& rates,
                   const QString& mainCurrency, const QDate& day, int* unconvertible)
{
    double sum = 0;
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        addConverted(&sum, unconvertible, rates, q.value(0).toString(), day, toDouble(q.value(1)),
                     mainCurrency);
    }
    Database::checkFinished(q);
    return sum;
}
} // namespace

MoneySummary ComputeMoneySummary(const Database& db, const RatesCursor& rates, const QString& mainCurrency,
                                 const QDate& day)
{
    MoneySummary s;
    s.accounts = sumBalances(db,
                             QStringLiteral("select symbol_currency, money_account from accounts, currencies "
                                            "where id_currency=id_currency_account"),
                             rates, mainCurrency, day, &s.unconvertible);
    s.purses = sumBalances(db,
                           QStringLiteral("select symbol_currency, money_purse from purses, currencies "
                                          "where id_currency=id_currency_purse"),
                           rates, mainCurrency, day, &s.unconvertible);

    // Ordered by bet and leg so that the rows of one bet are adjacent whatever plan the
    // database picks for the join.
    QSqlQuery q = db.exec(QStringLiteral(
        "select id_bet, id_type_bet, stake_bet, symbol_currency from bets, accounts, currencies "
        "where id_account=id_account_bet and id_currency=id_currency_account and outcome_bet=-1 "
        "order by id_bet, param3_bet"));
    bool haveLast = false;
    int lastId = 0;
    while (q.next()) {
        const int id = toInt(q.value(0));
        // An express or system bet keeps the stake of the whole bet on every leg.
        if (haveLast && id == lastId) {
            continue;
        }
        addConverted(&s.pendingStakes, &s.unconvertible, rates, q.value(3).toString(), day,
                     toDouble(q.value(2)), mainCurrency);
        // Each surebet leg is a stake of its own, so the next row is never skipped.
        haveLast = toInt(q.value(1)) != BetSurebet;
        lastId = id;
    }
    Database::checkFinished(q);
    return s;
}

MoneySummaryTexts FormatMoneySummary(const MoneySummary& summary, int precision, const QString& mainCurrency)
{
    const QString suffix = QLatin1Char(' ') + mainCurrency;
    MoneySummaryTexts t;
    t.balances = RoundedText(summary.accounts + summary.purses, precision) + suffix;
    t.pending = RoundedText(summary.pendingStakes, precision) + suffix;
    t.total = RoundedText(summary.total(), precision) + suffix;
    return t;
}
