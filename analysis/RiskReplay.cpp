/*
 * Runs a Monte Carlo replay of a betting history. UnitReturns turns each settled bet into its
 * profit per unit staked, and SimulateRisk replays many random futures by drawing those returns
 * with replacement and compounding a bank through each path. Each path records the bank at the fan
 * points and its deepest fall from a peak, and the per-path results are then reduced to
 * percentiles and shares. CompoundsBeyondBelief, BankText and BankAxisFormat only read the
 * finished RiskResult to judge and display it.
 */
#include "analysis/RiskReplay.h"

#include "analysis/EdgeRandom.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace
{

// A bank below one cent counts as ruined: that path stops betting and is counted in `ruined`.
constexpr double Cent = 0.01;

// Nearest-rank percentile: the index is q*(n-1) rounded, so 10000 values at q=0.95 give
// lround(9499.05)=9499. nth_element reorders the vector in place, which is why it is taken by
// non-const reference. Callers pass only non-empty vectors, since paths > 0 is checked first.
double percentile(std::vector<double>& values, double q)
{
    const auto at = static_cast<size_t>(std::lround(q * static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

} // namespace

std::vector<double> UnitReturns(const std::vector<EdgeBet>& bets)
{
    std::vector<double> returns;
    returns.reserve(bets.size());
    for (const EdgeBet& b : bets) {
        returns.push_back(b.profit / b.stake);
    }
    return returns;
}

RiskResult SimulateRisk(const RiskInput& in, const std::function<bool(int)>& progress)
{
    RiskResult result;
    // Any unusable input returns the default result, with valid false and no figures.
    if (in.unitReturns.empty() || in.paths <= 0 || in.betsPerPath <= 0 || !(in.bank > 0) || !(in.stake > 0)) {
        return result;
    }
    // At least the start and the end, and at most one point per bet. With 1000 bets and 100
    // points, fanBets runs 0, 10, 20, …, 1000. With 3 bets, 100 points are clamped to 4, giving 0,
    // 1, 2, 3. Because the point count is capped, the fan bets are strictly increasing.
    const int points = std::clamp(in.fanPoints, 2, in.betsPerPath + 1);
    for (int k = 0; k < points; ++k) {
        // The product is formed in long long so betsPerPath * k cannot overflow int.
        result.fanBets.push_back(static_cast<int>(static_cast<long long>(in.betsPerPath) * k / (points - 1)));
    }
    // The bank of every path at every fan point, point by point.
    std::vector<double> banks(static_cast<size_t>(points) * static_cast<size_t>(in.paths));
    std::vector<double> drawdowns(static_cast<size_t>(in.paths));
    const auto n = static_cast<uint32_t>(in.unitReturns.size());
    const double* returns = in.unitReturns.data();
    const bool fraction = in.staking == RiskStaking::Fraction;
    int lostHalf = 0;
    int ruined = 0;
    int capped = 0;
    const double ceiling = in.ceiling > 0 ? in.ceiling : MaxBalance;
    double finalSum = 0;

    for (int path = 0; path < in.paths; ++path) {
        // The progress callback is asked only every 256 paths. A cancelled run keeps valid false.
        if (progress && path % 256 == 0 && !progress(path)) {
            result.cancelled = true;
            return result;
        }
        // Each path has its own stream, derived from the seed and the path index, so a run is
        // reproducible and no path depends on another's draws.
        EdgeRandom random(StreamSeed(in.seed, static_cast<uint64_t>(path)));
        double bank = in.bank;
        double peak = bank;
        double deepest = 0;
        bool half = false;
        bool reachedCeiling = false;
        int point = 1;
        // Point 0 is the starting bank. Its block holds the first `paths` entries.
        banks[static_cast<size_t>(path)] = bank;
        for (int bet = 1; bet <= in.betsPerPath; ++bet) {
            // A ruined bank places no more bets, but later fan points still record its value.
            if (bank >= Cent) {
                const double stake = fraction ? bank * in.stake : std::min(in.stake, bank);
                // The new bank is clamped between 0 and the ceiling, so a loss never leaves a
                // negative bank and growth stops at the ceiling.
                bank = std::clamp(bank + stake * returns[random.below(n)], 0.0, ceiling);
                reachedCeiling = reachedCeiling || bank >= ceiling;
                peak = std::max(peak, bank);
                // Peak starts at the positive starting bank, so the division is defined. For
                // example, peak 1500 and bank 900 give a fall of 0.4.
                deepest = std::max(deepest, (peak - bank) / peak);
                half = half || bank <= in.bank / 2;
            }
            // Fan points are distinct and increasing, so each one matches exactly one bet, and
            // `point` never passes the last index inside the loop.
            if (bet == result.fanBets[static_cast<size_t>(point)]) {
                banks[static_cast<size_t>(point) * static_cast<size_t>(in.paths) +
                      static_cast<size_t>(path)] = bank;
                ++point;
            }
        }
        drawdowns[static_cast<size_t>(path)] = deepest;
        // Each band covers 5 %: a deepest fall of 0.37 lands in band 7, and a full loss of 1.0
        // would give 20, which is kept in band 19.
        ++result.drawdownHistogram[static_cast<size_t>(std::min(19, static_cast<int>(deepest * 20)))];
        lostHalf += half ? 1 : 0;
        ruined += bank < Cent ? 1 : 0;
        capped += reachedCeiling ? 1 : 0;
        finalSum += bank;
    }

    // The banks for one fan point lie together as a block of `paths` values. Each block is copied
    // out because percentile reorders what it is given.
    for (int k = 0; k < points; ++k) {
        std::vector<double> at(banks.begin() + static_cast<std::ptrdiff_t>(k) * in.paths,
                               banks.begin() + static_cast<std::ptrdiff_t>(k + 1) * in.paths);
        result.fan5.push_back(percentile(at, 0.05));
        result.fan50.push_back(percentile(at, 0.50));
        result.fan95.push_back(percentile(at, 0.95));
    }
    result.drawdownMedian = percentile(drawdowns, 0.5);
    result.drawdown95 = percentile(drawdowns, 0.95);
    result.meanFinal = finalSum / in.paths;
    result.lostHalf = static_cast<double>(lostHalf) / in.paths;
    result.ruined = static_cast<double>(ruined) / in.paths;
    result.capped = static_cast<double>(capped) / in.paths;
    result.valid = true;
    // The final call reports every path as done. Its return value no longer matters.
    if (progress) {
        progress(in.paths);
    }
    return result;
}

bool CompoundsBeyondBelief(const RiskResult& result, double startBank)
{
    if (!result.valid) {
        return false;
    }
    // The ceiling is reached by some path, or the median path ends above BeliefGrowth times the
    // start. For example, a start of 1000 with a final median above 1e6.
    return result.capped > 0 || (!result.fan50.empty() && result.fan50.back() > startBank * BeliefGrowth);
}

QString BankText(double value)
{
    // Infinity or NaN are shown as Qt prints them, rather than passed to the grouped formatter.
    if (!std::isfinite(value)) {
        return QString::number(value); // "inf" / "nan", never a row of digits
    }
    if (std::fabs(value) >= 1e9) {
        return QString::number(value, 'e', 2);
    }
    return FormatNumber(value, QStringLiteral("#,##0.00"));
}

QString BankAxisFormat(double top)
{
    // Printf-style formats for the axis labels.
    return top >= 1e7 ? QStringLiteral("%.1e") : QStringLiteral("%.0f");
}
