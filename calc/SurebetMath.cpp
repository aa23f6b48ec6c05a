/*
 * Pure stake arithmetic for the surebet and Kelly calculators; each function returns valid false,
 * with all figures zero, when an input is below 1.
 */
#include "calc/SurebetMath.h"

SurebetSplit SplitTwoOutcomes(double odds1, double odds2, double total, int profitOn)
{
    SurebetSplit split;
    if (odds1 < 1 || odds2 < 1 || total < 1) {
        return split;
    }
    double s1 = 0;
    double s2 = 0;
    if (profitOn == 1) {
        // Stake 2 becomes total / odds2, so outcome 2 returns exactly the total; odds 2.1 and 2.1
        // with total 100 give stakes 52.38 and 47.62, and profits 10 and 0.
        s1 = (odds2 - 1) * total / odds2;
        s2 = total - s1;
    } else if (profitOn == 2) {
        s2 = (odds1 - 1) * total / odds1;
        s1 = total - s2;
    } else {
        // Equal returns: odds 2.1 and 2.1 with total 100 give 50 each, and each outcome returns
        // 105, a profit of 5 percent.
        s1 = odds2 / (odds1 + odds2) * total;
        s2 = total - s1;
    }
    split.stakes = {s1, s2, 0};
    split.percents = {(s1 * odds1 - total) * 100 / total, (s2 * odds2 - total) * 100 / total, 0};
    split.profits = {total * split.percents[0] * 0.01, total * split.percents[1] * 0.01, 0};
    split.valid = true;
    return split;
}

SurebetSplit SplitThreeOutcomes(double odds1, double odds2, double odds3, double total, int profitOn)
{
    SurebetSplit split;
    if (odds1 < 1 || odds2 < 1 || odds3 < 1 || total < 1) {
        return split;
    }
    const std::array<double, 3> odds = {odds1, odds2, odds3};
    if (profitOn >= 1 && profitOn <= 3) {
        // The other two outcomes return exactly the total; the rest goes on the chosen one.
        double others = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (static_cast<int>(i) + 1 != profitOn) {
                split.stakes[i] = total / odds[i];
                others += split.stakes[i];
            }
        }
        split.stakes[static_cast<std::size_t>(profitOn - 1)] = total - others;
    } else {
        // Each stake is proportional to 1 / odds, so every outcome returns total / inverseSum;
        // odds 3, 3, 3 give inverseSum 1, stakes of 33.33 each and profit 0.
        const double inverseSum = 1 / odds1 + 1 / odds2 + 1 / odds3;
        for (std::size_t i = 0; i < 3; ++i) {
            split.stakes[i] = total / (inverseSum * odds[i]);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        split.profits[i] = split.stakes[i] * odds[i] - total;
        split.percents[i] = split.profits[i] * 100 / total;
    }
    split.valid = true;
    return split;
}

KellyResult KellyStake(double bank, double odds, double probabilityPercent)
{
    KellyResult r;
    // Odds of exactly 1 win nothing, and the share would divide by zero.
    if (bank < 1 || odds <= 1 || probabilityPercent < 1) {
        return r;
    }
    // Odds 2.5 at 50 percent give (1.25 - 1) / 1.5 = 16.67 percent, which is 166.67 of a bank of
    // 1000; odds 1.8 at 50 percent give -12.5.
    r.percent = (odds * probabilityPercent * 0.01 - 1) / (odds - 1) * 100;
    r.stake = bank * r.percent * 0.01;
    r.valid = true;
    return r;
}
