/*
 * Checks the edge figures built from bets: a significance test of profit against no edge with a
 * seeded, resampled ROI interval, luck as actual against expected profit where a probability was
 * stated, and calibration bins with Brier scores. The helpers make won and lost bets whose profit
 * follows stake and odds; probabilities are in percent, with 0 meaning none stated.
 */
#include "analysis/EdgeFigures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

EdgeBet won(double odds, double stake = 1, double prob = 0)
{
    return {stake, odds, stake * (odds - 1), prob, Outcome::Win};
}

EdgeBet lost(double odds, double stake = 1, double prob = 0)
{
    return {stake, odds, -stake, prob, Outcome::Loss};
}

std::vector<EdgeBet> sixtyOfHundredAtEvens()
{
    std::vector<EdgeBet> bets;
    for (int i = 0; i < 100; ++i) {
        bets.push_back(i < 60 ? won(2.0) : lost(2.0));
    }
    return bets;
}

} // namespace

// At evens a unit stake adds 1 to the variance under no edge, so z = 20 / √100 = 2 and the
// one-sided p is about 0.02275.
TEST(EdgeSignificance, SixtyWinsOfHundredAtEvensIsTwoDeviations)
{
    const Significance s = ComputeSignificance(sixtyOfHundredAtEvens());
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.bets, 100);
    EXPECT_DOUBLE_EQ(s.profit, 20);
    EXPECT_DOUBLE_EQ(s.roi, 0.2);
    EXPECT_DOUBLE_EQ(s.z, 2.0);
    EXPECT_NEAR(s.pValue, 0.02275, 1e-5);
    // The resampled interval holds the ROI and is about ±2 standard errors (0.1) wide.
    EXPECT_LT(s.roiLow, 0.2);
    EXPECT_GT(s.roiHigh, 0.2);
    EXPECT_NEAR(s.roiHigh - s.roiLow, 0.39, 0.05);
}

TEST(EdgeSignificance, ReturnsAndHalfOutcomes)
{
    std::vector<EdgeBet> bets = sixtyOfHundredAtEvens();
    // A return is left out; a half win counts at its booked profit.
    bets.push_back({50, 3.0, 0, 0, Outcome::Return});
    bets.push_back({1, 2.0, 0.5, 0, Outcome::HalfWin});
    const Significance s = ComputeSignificance(bets);
    EXPECT_EQ(s.bets, 101);
    EXPECT_DOUBLE_EQ(s.profit, 20.5);
    EXPECT_DOUBLE_EQ(s.turnover, 101);
    EXPECT_DOUBLE_EQ(s.z, 20.5 / std::sqrt(101.0));
}

TEST(EdgeSignificance, NothingToJudgeGivesNoFigures)
{
    const std::vector<std::vector<EdgeBet>> cases = {
        {}, {{10, 2.0, 0, 0, Outcome::Return}}, {won(1.0)}, // odds 1: no variance under no edge
    };
    for (const auto& bets : cases) {
        const EdgeFigures f = ComputeEdgeFigures(bets);
        EXPECT_FALSE(f.significance.valid);
        EXPECT_FALSE(f.luck.valid);
        EXPECT_FALSE(f.calibration.valid);
        EXPECT_TRUE(std::isfinite(f.significance.z));
        EXPECT_TRUE(std::isfinite(f.significance.roi));
    }
}

// The same seed repeats the interval exactly and another seed moves it, while both still bracket
// the ROI.
TEST(EdgeSignificance, SameSeedSameIntervalWhateverTheSize)
{
    std::vector<EdgeBet> many;
    for (int i = 0; i < 3000; ++i) {
        many.push_back(i % 5 < 2 ? won(2.4, 1 + i % 7) : lost(2.4, 1 + i % 7));
    }
    const Significance a = ComputeSignificance(many, 7);
    const Significance b = ComputeSignificance(many, 7);
    const Significance c = ComputeSignificance(many, 8);
    EXPECT_EQ(a.roiLow, b.roiLow);
    EXPECT_EQ(a.roiHigh, b.roiHigh);
    EXPECT_NE(a.roiLow, c.roiLow);
    EXPECT_LT(a.roiLow, a.roi);
    EXPECT_GT(a.roiHigh, a.roi);
}

TEST(EdgeLuck, ExpectedAgainstActualForBetsWithAnEstimate)
{
    // Stake 10 at 2.0 with 60 %: expected 10 × (1.2 − 1) = 2 each.
    const std::vector<EdgeBet> bets = {won(2.0, 10, 60), lost(2.0, 10, 60), lost(2.0, 10, 60),
                                       won(3.0, 10, 0) /* no estimate: left out */};
    const LuckFigures l = ComputeLuck(bets);
    ASSERT_TRUE(l.valid);
    EXPECT_EQ(l.bets, 3);
    // Three estimated bets expect 6; they made 10 − 10 − 10 = −10, so luck is −16.
    EXPECT_DOUBLE_EQ(l.expected, 6);
    EXPECT_DOUBLE_EQ(l.actual, -10);
    EXPECT_DOUBLE_EQ(l.luck, -16);
}

TEST(EdgeCalibration, BinsAndBrierScores)
{
    const std::vector<EdgeBet> bets = {
        won(2.0, 1, 30),
        lost(2.0, 1, 30),
        lost(2.0, 1, 35), // band 30–40 %
        won(1.25, 1, 90),
        won(1.25, 1, 100),                   // band 90–100 % (100 included)
        {1, 2.0, 0.5, 70, Outcome::HalfWin}, // not outright: left out
        won(2.0, 1, 0),                      // no estimate: left out
    };
    const Calibration c = ComputeCalibration(bets);
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(c.bets, 5);
    // Bins are tenths of probability: bin 3 holds 30–40 %, bin 9 holds 90–100 %.
    EXPECT_EQ(c.bins[3].count, 3);
    EXPECT_NEAR(c.bins[3].stated, (0.30 + 0.30 + 0.35) / 3, 1e-12);
    EXPECT_NEAR(c.bins[3].actual, 1.0 / 3, 1e-12);
    EXPECT_EQ(c.bins[9].count, 2);
    EXPECT_NEAR(c.bins[9].stated, 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(c.bins[9].actual, 1);
    EXPECT_EQ(c.bins[7].count, 0);
    // The own score averages (outcome − stated)²: 0.7², 0.3², 0.35², 0.1², 0; the market's uses
    // one over the odds, 0.5 or 0.8, squared off the outcome.
    const double own = (0.49 + 0.09 + 0.1225 + 0.01 + 0) / 5;
    const double market = (0.25 + 0.25 + 0.25 + 0.04 + 0.04) / 5;
    EXPECT_NEAR(c.brierOwn, own, 1e-12);
    EXPECT_NEAR(c.brierMarket, market, 1e-12);
}
