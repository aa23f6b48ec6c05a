#pragma once

#include "analysis/EdgeBets.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// How each simulated bet is staked: a fixed fraction of the bank at that moment, or a flat
// amount (all that is left when the bank has less).
enum class RiskStaking { Fraction, Flat };

struct RiskInput {
    // What one unit staked brought back as profit, one entry per settled bet to draw from.
    std::vector<double> unitReturns;
    int paths = 10000;
    int betsPerPath = 1000;
    double bank = 1000;
    RiskStaking staking = RiskStaking::Fraction;
    double stake = 0.02; // the fraction of the bank, or the flat amount
    uint64_t seed = 20261213;
    int fanPoints = 100; // points of the fan along the N bets (the start included)
    // No bank grows past this (the largest balance the journal holds): far below it the
    // compounding already means nothing, and beyond it the figures would run to dozens of digits
    // and then to infinity.
    double ceiling = 1e12;
};

// The picture of the futures: the bank's 5/50/95 % fan after each fan step, the distribution of
// the deepest fall from a peak (share of that peak), and how often half or all was lost.
struct RiskResult {
    std::vector<int> fanBets; // the bets made at each fan point (0 = the start)
    std::vector<double> fan5, fan50, fan95;
    std::array<int, 20> drawdownHistogram{}; // paths by deepest fall, 5 % per band
    double drawdownMedian = 0;
    double drawdown95 = 0;
    double meanFinal = 0;
    double lostHalf = 0; // share of paths whose bank fell to half the start or below
    double ruined = 0;   // share of paths left with less than a cent
    double capped = 0;   // share of paths whose bank reached the ceiling
    bool valid = false;
    bool cancelled = false;
};

// What the list's settled singles return per unit staked (returns included: they are futures too).
std::vector<double> UnitReturns(const std::vector<EdgeBet>& bets);

// Simulates the futures. `progress` is called now and then with the paths done and returns
// false to stop; a stopped run comes back cancelled and without figures.
RiskResult SimulateRisk(const RiskInput& input, const std::function<bool(int pathsDone)>& progress = {});

// How many times the middle future multiplies the bank before the replay counts as compounding
// beyond belief.
constexpr double BeliefGrowth = 1000;

// Whether the futures grow past any real bank: a path reached the ceiling, or the middle one
// ends above BeliefGrowth times the starting bank.
bool CompoundsBeyondBelief(const RiskResult& result, double startBank);

// A bank as the panel writes it: grouped with two decimals up to a billion, and in scientific
// notation ("1.54e+12") above, so no figure runs to dozens of digits.
QString BankText(double value);
// The axis label format for banks up to `top`: whole numbers, or scientific notation above
// ten million so the labels keep short.
QString BankAxisFormat(double top);
