#pragma once

#include <array>
#include <cstddef>

// What the surebet calculator shows for each outcome: the stake, the profit in percent of the
// total stake and the profit amount if that outcome wins.
struct SurebetSplit {
    bool valid = false; // false when an input is missing or below 1
    std::array<double, 3> stakes{};
    std::array<double, 3> percents{};
    std::array<double, 3> profits{};
};

// Splits the total stake over two outcomes. `profitOn` 0 returns the same on both outcomes;
// 1 or 2 puts the whole profit on that outcome and lets the other one return the total.
SurebetSplit SplitTwoOutcomes(double odds1, double odds2, double total, int profitOn);
// The same over three outcomes; `profitOn` 1..3 lets the other two return the total.
SurebetSplit SplitThreeOutcomes(double odds1, double odds2, double odds3, double total, int profitOn);

// A Kelly-criterion stake.
struct KellyResult {
    bool valid = false; // false when an input is missing, below 1, or the odds are exactly 1
    double percent = 0; // share of the bank in percent; negative when the bet has no edge
    double stake = 0;   // that share of the bank
};
// The Kelly stake for a bank, decimal odds and the estimated probability in percent.
KellyResult KellyStake(double bank, double odds, double probabilityPercent);
