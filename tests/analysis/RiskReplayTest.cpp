#include "analysis/RiskReplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Three wins at evens and one loss per four bets: +0.5 per unit on average.
RiskInput edgeBets(RiskStaking staking, double stake)
{
    RiskInput in;
    in.unitReturns = {1, 1, 1, -1};
    in.paths = 10000;
    in.betsPerPath = 100;
    in.bank = 1000;
    in.staking = staking;
    in.stake = stake;
    return in;
}

} // namespace

TEST(RiskReplay, MeanFinalBankMeetsTheAnalyticMean)
{
    struct Case {
        RiskStaking staking;
        double stake;
        double mean;
    };
    const Case cases[] = {
        {RiskStaking::Fraction, 0.01, 1000 * std::pow(1.005, 100)},
        {RiskStaking::Flat, 10, 1000 + 100 * 10 * 0.5},
    };
    for (const Case& c : cases) {
        const RiskResult r = SimulateRisk(edgeBets(c.staking, c.stake));
        ASSERT_TRUE(r.valid);
        EXPECT_NEAR(r.meanFinal, c.mean, c.mean * 0.005);
        EXPECT_DOUBLE_EQ(r.ruined, 0);
        EXPECT_DOUBLE_EQ(r.fan50.front(), 1000);
        EXPECT_LE(r.fan5.back(), r.fan50.back());
        EXPECT_LE(r.fan50.back(), r.fan95.back());
    }
}

TEST(RiskReplay, SameSeedSamePicture)
{
    RiskInput in = edgeBets(RiskStaking::Fraction, 0.1);
    in.unitReturns = {1.5, -1, -1, 0.2};
    const RiskResult a = SimulateRisk(in);
    const RiskResult b = SimulateRisk(in);
    in.seed += 1;
    const RiskResult c = SimulateRisk(in);
    EXPECT_EQ(a.fan50, b.fan50);
    EXPECT_EQ(a.drawdownHistogram, b.drawdownHistogram);
    EXPECT_EQ(a.meanFinal, b.meanFinal);
    EXPECT_NE(a.meanFinal, c.meanFinal);
}

TEST(RiskReplay, LosingEveryBetRuinsAFlatBank)
{
    RiskInput in = edgeBets(RiskStaking::Flat, 100);
    in.unitReturns = {-1};
    in.paths = 50;
    const RiskResult r = SimulateRisk(in);
    EXPECT_DOUBLE_EQ(r.ruined, 1);
    EXPECT_DOUBLE_EQ(r.lostHalf, 1);
    EXPECT_DOUBLE_EQ(r.meanFinal, 0);
    EXPECT_EQ(r.drawdownHistogram[19], 50);
    EXPECT_DOUBLE_EQ(r.drawdownMedian, 1);
    // The fan reaches zero after ten bets and stays there.
    EXPECT_EQ(r.fanBets.back(), 100);
    EXPECT_DOUBLE_EQ(r.fan95.back(), 0);
}

TEST(RiskReplay, CancelStopsWithoutFigures)
{
    int calls = 0;
    const RiskResult r = SimulateRisk(edgeBets(RiskStaking::Fraction, 0.02), [&](int done) {
        ++calls;
        return done < 512;
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(calls, 3);
}

TEST(RiskReplay, NoBetsOrNoBankGivesNoPicture)
{
    RiskInput empty = edgeBets(RiskStaking::Fraction, 0.02);
    empty.unitReturns.clear();
    RiskInput noBank = edgeBets(RiskStaking::Fraction, 0.02);
    noBank.bank = 0;
    EXPECT_FALSE(SimulateRisk(empty).valid);
    EXPECT_FALSE(SimulateRisk(noBank).valid);
}
