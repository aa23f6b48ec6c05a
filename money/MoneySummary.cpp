#include "money/MoneySummary.h"

#include "core/Numbers.h"
#include "core/StoredCodes.h"
#include "db/Database.h"
#include "db/RawQuery.h"
#include "money/Rates.h"

#include <QByteArray>
#include <map>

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

    // The pending rows, ordered by bet and leg so that the rows of one bet are adjacent whatever
    // plan the database picks for the join. Their own index holds every column read: a list of
    // pending bets, not a search through all of them (a journal opened read-only may lack it).
    const bool pendingIndex =
        db.scalar(QStringLiteral(
                      "select count(*) from sqlite_master where type='index' and name='ix_bets_pending'"))
            .toInt() > 0;
    RawQuery q(db,
               QStringLiteral("select id_bet, id_type_bet, stake_bet, symbol_currency from bets %1, "
                              "accounts, currencies where id_account=id_account_bet and "
                              "id_currency=id_currency_account and outcome_bet=-1 "
                              "order by id_bet, param3_bet")
                   .arg(pendingIndex ? QStringLiteral("indexed by ix_bets_pending") : QString()),
               {});
    // Summed per currency and converted once each: the day and the rate are the same for all.
    // Keyed by the symbol's raw bytes: a journal holds a few currencies, and its pending rows
    // are many.
    std::map<QByteArray, std::pair<double, int>> stakes; // symbol -> sum, rows
    bool haveLast = false;
    int lastId = 0;
    while (q.next()) {
        const int id = q.integer(0);
        // An express or system bet keeps the stake of the whole bet on every leg.
        if (haveLast && id == lastId) {
            continue;
        }
        const QByteArray symbol = q.bytes(3);
        auto at = stakes.find(symbol);
        if (at == stakes.end()) {
            at =
                stakes.emplace(QByteArray(symbol.constData(), symbol.size()), std::pair<double, int>()).first;
        }
        at->second.first += q.real(2);
        at->second.second += 1;
        // Each surebet leg is a stake of its own, so the next row is never skipped.
        haveLast = q.integer(1) != BetSurebet;
        lastId = id;
    }
    for (auto it = stakes.cbegin(); it != stakes.cend(); ++it) {
        const std::optional<double> converted =
            rates.convert(QString::fromUtf8(it->first), day, it->second.first, mainCurrency);
        if (converted) {
            s.pendingStakes += *converted;
        } else {
            s.unconvertible += it->second.second;
        }
    }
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
