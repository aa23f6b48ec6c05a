#pragma once

#include "analysis/EdgeBets.h"

#include <array>
#include <cstdint>
#include <vector>

// Whether the result of the settled singles could be luck: under no edge at fair odds a bet of
// stake s at odds o has profit of mean 0 and variance s²(o − 1).
struct Significance {
    int bets = 0; // settled singles counted (returns left out)
    double profit = 0;
    double turnover = 0;
    double roi = 0; // profit / turnover
    double z = 0;
    double pValue = 1; // one-sided: a result at least this good by luck
    // The 95 % interval of the ROI from resampling the bets; equal to roi with a single bet.
    double roiLow = 0;
    double roiHigh = 0;
    // Whether there is anything to show: at least one bet and a variance above zero.
    bool valid = false;
};

// The bettor's own estimates against what came: the expected profit Σ s(o·p − 1) of the bets
// that carry an estimate, their actual profit, and the difference, luck.
struct LuckFigures {
    int bets = 0;
    double expected = 0;
    double actual = 0;
    double luck = 0;
    bool valid = false;
};

// One 10 % band of stated probability: its bets, their mean stated probability and the share
// of them that won (both 0..1).
struct CalibrationBin {
    int count = 0;
    double stated = 0;
    double actual = 0;
};

// Stated probability against outcomes for bets won or lost outright with an estimate; the Brier
// score of the bettor's estimates and of the market's (1/o).
struct Calibration {
    std::array<CalibrationBin, 10> bins{};
    int bets = 0;
    double brierOwn = 0;
    double brierMarket = 0;
    bool valid = false;
};

struct EdgeFigures {
    Significance significance;
    LuckFigures luck;
    Calibration calibration;
};

constexpr uint64_t EdgeSeed = 20261213;
constexpr int BootstrapResamples = 2000;

// All three from the settled singles; the same bets and seed give the same figures.
EdgeFigures ComputeEdgeFigures(const std::vector<EdgeBet>& bets, uint64_t seed = EdgeSeed,
                               int resamples = BootstrapResamples);

Significance ComputeSignificance(const std::vector<EdgeBet>& bets, uint64_t seed = EdgeSeed,
                                 int resamples = BootstrapResamples);
LuckFigures ComputeLuck(const std::vector<EdgeBet>& bets);
Calibration ComputeCalibration(const std::vector<EdgeBet>& bets);

// The one-sided probability of a standard normal value at least z.
double UpperNormalTail(double z);
