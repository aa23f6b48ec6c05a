/*
 * Computes three independent edge figures from settled singles: a significance test with a
 * bootstrap interval for ROI, a luck figure from the bettor's own probabilities, and a calibration
 * of those probabilities against results and the market. ComputeEdgeFigures only bundles the
 * three. Returns are left out of each, as they neither win nor lose.
 */
#include "analysis/EdgeFigures.h"

#include "analysis/EdgeRandom.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{

// A settled bet's stake and profit, packed so that one resampling draw reads one cache line.
struct StakeProfit {
    double stake;
    double profit;
};

// The ROIs of resamples [first, last) into out.
void resampleRois(const std::vector<StakeProfit>& bets, uint64_t seed, int first, int last, double* out)
{
    const auto n = static_cast<uint32_t>(bets.size());
    for (int r = first; r < last; ++r) {
        EdgeRandom random(StreamSeed(seed, static_cast<uint64_t>(r)));
        double stake = 0;
        double profit = 0;
        // Two draws from each 64-bit number: the generator is most of the cost.
        uint32_t i = 0;
        for (; i + 1 < n; i += 2) {
            const uint64_t bits = random.next();
            // Multiply-and-shift maps a 32-bit draw onto 0..n−1 without a modulo: n = 10 and a
            // draw of 2^31 give index 5.
            const StakeProfit& a = bets[((bits >> 32) * n) >> 32];
            const StakeProfit& b = bets[((bits & 0xFFFFFFFFu) * n) >> 32];
            stake += a.stake + b.stake;
            profit += a.profit + b.profit;
        }
        // With an odd count, the last draw takes a number of its own.
        if (i < n) {
            const StakeProfit& b = bets[random.below(n)];
            stake += b.stake;
            profit += b.profit;
        }
        // A resample without stake counts as an ROI of 0.
        out[r] = stake > 0 ? profit / stake : 0;
    }
}

// The value at fraction q of sorted values, interpolated between neighbours.
double quantile(const std::vector<double>& sorted, double q)
{
    // With 1000 sorted values, q = 0.025 gives at = 24.975, which is 97.5 % of the way from
    // element 24 to element 25. A single value returns itself.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

bool outright(Outcome o)
{
    return o == Outcome::Win || o == Outcome::Loss;
}

} // namespace

double UpperNormalTail(double z)
{
    // This is the chance that a standard normal lies above z: z = 1.645 gives about 0.05.
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

Significance ComputeSignificance(const std::vector<EdgeBet>& bets, uint64_t seed, int resamples)
{
    Significance s;
    std::vector<StakeProfit> counted;
    counted.reserve(bets.size());
    double variance = 0;
    for (const EdgeBet& b : bets) {
        if (b.outcome == Outcome::Return) {
            continue;
        }
        counted.push_back({b.stake, b.profit});
        s.profit += b.profit;
        s.turnover += b.stake;
        // Under no edge, a unit back at odds o wins o − 1 with chance 1/o and otherwise loses 1,
        // so its mean is 0 and its variance o − 1.
        variance += b.stake * b.stake * (b.odds - 1);
    }
    s.bets = static_cast<int>(counted.size());
    // With no counted bets, no turnover, or every odds at 1, the result stays invalid.
    if (counted.empty() || s.turnover <= 0 || variance <= 0) {
        return s;
    }
    s.valid = true;
    s.roi = s.profit / s.turnover;
    s.z = s.profit / std::sqrt(variance);
    s.pValue = UpperNormalTail(s.z);

    // The resamples split over two threads; each resample has its own seeded stream, so the
    // interval does not depend on the split.
    std::vector<double> rois(static_cast<size_t>(std::max(resamples, 1)));
    const int total = static_cast<int>(rois.size());
    // A second thread is used only above 1000 counted bets: with 1000 resamples the main thread
    // does 0..499 and the second does 500..999, each writing its own slots.
    const int half = counted.size() > 1000 ? total / 2 : 0;
    std::thread second;
    if (half > 0) {
        // counted and rois both live until the join below, which comes before the function
        // returns.
        second = std::thread(resampleRois, std::cref(counted), seed, half, total, rois.data());
    }
    resampleRois(counted, seed, 0, half > 0 ? half : total, rois.data());
    if (second.joinable()) {
        second.join();
    }
    std::sort(rois.begin(), rois.end());
    s.roiLow = quantile(rois, 0.025);
    s.roiHigh = quantile(rois, 0.975);
    return s;
}

LuckFigures ComputeLuck(const std::vector<EdgeBet>& bets)
{
    LuckFigures l;
    for (const EdgeBet& b : bets) {
        if (b.prob <= 0 || b.outcome == Outcome::Return) {
            continue;
        }
        ++l.bets;
        // Example: stake 10 at odds 2.5 with prob 50 expects 10 × (2.5 × 0.5 − 1) = 2.5.
        l.expected += b.stake * (b.odds * b.prob / 100.0 - 1);
        l.actual += b.profit;
    }
    l.valid = l.bets > 0;
    l.luck = l.actual - l.expected;
    return l;
}

Calibration ComputeCalibration(const std::vector<EdgeBet>& bets)
{
    Calibration c;
    for (const EdgeBet& b : bets) {
        if (b.prob <= 0 || !outright(b.outcome)) {
            continue;
        }
        const double p = std::min(b.prob, 100.0) / 100.0;
        const double won = b.outcome == Outcome::Win ? 1 : 0;
        // The market's probability is 1 ÷ odds with its margin left in, capped at 1.
        const double market = std::min(1.0, 1.0 / b.odds);
        // Banded by the percent as typed, so 30 % falls in 30–40 % whatever the binary fraction does.
        CalibrationBin& bin = c.bins[static_cast<size_t>(std::min(9, static_cast<int>(b.prob / 10)))];
        ++bin.count;
        bin.stated += p;
        bin.actual += won;
        // Brier scores are the mean squared gap between a forecast and the result, lower being
        // better, taken for the bettor's and the market's forecasts on the same bets.
        c.brierOwn += (p - won) * (p - won);
        c.brierMarket += (market - won) * (market - won);
        ++c.bets;
    }
    if (c.bets == 0) {
        return c;
    }
    c.valid = true;
    c.brierOwn /= c.bets;
    c.brierMarket /= c.bets;
    for (CalibrationBin& bin : c.bins) {
        if (bin.count > 0) {
            bin.stated /= bin.count;
            bin.actual /= bin.count;
        }
    }
    return c;
}

EdgeFigures ComputeEdgeFigures(const std::vector<EdgeBet>& bets, uint64_t seed, int resamples)
{
    return {ComputeSignificance(bets, seed, resamples), ComputeLuck(bets), ComputeCalibration(bets)};
}
