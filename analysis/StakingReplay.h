#pragma once

#include <QString>
#include <QVector>

class BetListStore;

// The two staking rules the simulation replays: the same stake on every bet, or the stake that
// makes every win pay the same amount.
enum class StakingRule { Flat, Profit };

// The replay of the settled singles of a list, oldest first.
struct StakingReplay {
    QVector<double> profits; // simulated profit per bet in replay order
    QVector<double> balance; // running sums of the profits
    double turnover = 0;
    double profit = 0;
    // Singles at odds 1 that the profit rule cannot stake (no stake makes them pay): left out.
    int skippedAtOddsOne = 0;
};

// The amount typed for the rule: a stake or a profit per win, above 0 and within the stake
// limit. Empty when it is no number or out of range.
bool ReadStakingAmount(const QString& text, double* amount);
// Why a typed amount is not taken: no number at all, or a number outside the stake limits.
enum class StakingAmountRefusal { None, NotNumber, OutOfRange };
// The amount typed for the rule, or why it is refused.
StakingAmountRefusal CheckStakingAmount(const QString& text, double* amount);

// Replays every settled single of the list from the oldest with the rule and amount.
StakingReplay ReplayStakes(const BetListStore& rows, StakingRule rule, double amount);

// The three boxes: turnover and profit rounded to the precision with thousands separators and
// no decimals, and the return in percent ("0.##"), "0" without turnover.
struct StakingBoxes {
    QString turnover, profit, roi;
};
StakingBoxes StakingBoxTexts(const StakingReplay& replay, int precision);
