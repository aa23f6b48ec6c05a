#pragma once

#include <QDate>
#include <QString>

class Database;
class RatesCursor;

// The money the user holds, in the main currency.
struct MoneySummary {
    double accounts = 0;      // bookmaker account balances
    double purses = 0;        // purse balances
    double pendingStakes = 0; // stakes of bets not yet settled
    // Amounts left out because no rate converts their currency on that day.
    int unconvertible = 0;

    double total() const { return accounts + purses + pendingStakes; }
};

// The three texts of the statistics panel's money lines.
struct MoneySummaryTexts {
    QString balances; // accounts plus purses
    QString pending;  // pending stakes
    QString total;    // all together
};

// Sums the balances and the pending stakes converted into `mainCurrency` on `day`. A bet
// stored in several adjacent rows counts its stake once; every row of a surebet is a stake
// of its own.
MoneySummary ComputeMoneySummary(const Database& db, const RatesCursor& rates, const QString& mainCurrency,
                                 const QDate& day);

// Each figure rounded to `precision`, as shortest text followed by a blank and the currency.
MoneySummaryTexts FormatMoneySummary(const MoneySummary& summary, int precision, const QString& mainCurrency);
