/*
 * Checks SimulateRisk, which replays a list of per-unit returns over many random paths under
 * fractional or flat staking and reports final-bank figures, percentile fans, ruin shares and a
 * drawdown histogram. The tests compare the mean final bank with closed-form expectations, check
 * that a seed repeats its picture, ruin paths whose every bet loses, cancel through the progress
 * callback, refuse empty input, and cap compounding banks at the ceiling. Every scenario starts
 * from edgeBets, and a test changes its fields before the call. The last test checks BankText and
 * BankAxisFormat, which format bank values for text and chart axes.
 */
#include "analysis/RiskReplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Three wins at evens and one loss per four bets: +0.5 per unit on average.
RiskInput edgeBets(RiskStaking staking, double stake)
{
    RiskInput in;
    // These four returns average (1 + 1 + 1 - 1) / 4 = 0.5 per unit staked, and the analytic means
    // in the first test rest on that.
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
    // Fraction 0.01 multiplies the expected bank by 1 + 0.01 * 0.5 = 1.005 per bet, giving about
    // 1000 * 1.647 = 1647 after 100 bets. Flat 10 adds 10 * 0.5 = 5 per bet, giving 1000 + 500 =
    // 1500.
    const Case cases[] = {
        {RiskStaking::Fraction, 0.01, 1000 * std::pow(1.005, 100)},
        {RiskStaking::Flat, 10, 1000 + 100 * 10 * 0.5},
    };
    for (const Case& c : cases) {
        const RiskResult r = SimulateRisk(edgeBets(c.staking, c.stake));
        ASSERT_TRUE(r.valid);
        // The tolerance is 0.5 % of the expected mean, for example ±7.5 around 1500, which leaves
        // room for sampling noise over 10000 paths.
        EXPECT_NEAR(r.meanFinal, c.mean, c.mean * 0.005);
        EXPECT_DOUBLE_EQ(r.ruined, 0);
        // Every path starts at the bank of 1000, so the median fan's first point must equal it.
        EXPECT_DOUBLE_EQ(r.fan50.front(), 1000);
        // At the last bet the 5th, 50th and 95th percentile bands must stay in order.
        EXPECT_LE(r.fan5.back(), r.fan50.back());
        EXPECT_LE(r.fan50.back(), r.fan95.back());
    }
}

TEST(RiskReplay, SameSeedSamePicture)
{
    RiskInput in = edgeBets(RiskStaking::Fraction, 0.1);
    // These returns average (1.5 - 1 - 1 + 0.2) / 4 = -0.075, so paths differ from one another and
    // a new seed is bound to move the mean.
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
    // Every bet loses the whole flat 100, so each bank of 1000 reaches zero after ten bets. ruined
    // and lostHalf are therefore 1, meaning all paths.
    in.unitReturns = {-1};
    in.paths = 50;
    const RiskResult r = SimulateRisk(in);
    EXPECT_DOUBLE_EQ(r.ruined, 1);
    EXPECT_DOUBLE_EQ(r.lostHalf, 1);
    EXPECT_DOUBLE_EQ(r.meanFinal, 0);
    // All 50 paths fall in bucket 19, the bucket where a drawdown of the whole bank lands here, as
    // the median of 1 confirms.
    EXPECT_EQ(r.drawdownHistogram[19], 50);
    EXPECT_DOUBLE_EQ(r.drawdownMedian, 1);
    // The fan reaches zero after ten bets and stays there.
    EXPECT_EQ(r.fanBets.back(), 100);
    EXPECT_DOUBLE_EQ(r.fan95.back(), 0);
}

TEST(RiskReplay, CancelStopsWithoutFigures)
{
    int calls = 0;
    // The callback gets the number of paths done and returns whether to go on. It returns false
    // once done reaches 512; that was its third call, and the run ends cancelled and without
    // figures.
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
    // An empty return list and a zero bank are each enough to make the result invalid.
    empty.unitReturns.clear();
    RiskInput noBank = edgeBets(RiskStaking::Fraction, 0.02);
    noBank.bank = 0;
    EXPECT_FALSE(SimulateRisk(empty).valid);
    EXPECT_FALSE(SimulateRisk(noBank).valid);
}

TEST(RiskReplay, BanksCompoundingBeyondBeliefStopAtTheCeilingAndSaySo)
{
    // Three wins at evens in four, half the bank each time, over 1,000 bets: unchecked, the
    // middle future would end near 1e100 and some paths at infinity.
    RiskInput in = edgeBets(RiskStaking::Fraction, 0.5);
    in.paths = 500;
    in.betsPerPath = 1000;
    const RiskResult r = SimulateRisk(in);
    ASSERT_TRUE(r.valid);
    // Over 90 % of the 500 paths must have been stopped at the ceiling.
    EXPECT_GT(r.capped, 0.9);
    // Every point of every band must be finite and no higher than in.ceiling.
    for (const std::vector<double>* band : {&r.fan5, &r.fan50, &r.fan95}) {
        for (double bank : *band) {
            EXPECT_TRUE(std::isfinite(bank));
            EXPECT_LE(bank, in.ceiling);
        }
    }
    EXPECT_LE(r.meanFinal, in.ceiling);
    // CompoundsBeyondBelief judges the result against the starting bank and flags this run.
    EXPECT_TRUE(CompoundsBeyondBelief(r, in.bank));

    // A modest edge at 1 % stakes stays believable and never touches the ceiling.
    const RiskResult modest = SimulateRisk(edgeBets(RiskStaking::Fraction, 0.01));
    // At 1 % stakes over 100 bets no path comes near the ceiling, so no path is capped.
    EXPECT_DOUBLE_EQ(modest.capped, 0);
    EXPECT_FALSE(CompoundsBeyondBelief(modest, 1000));
}

TEST(RiskReplay, BankTextsNeverRunToDozensOfDigits)
{
    // Below 1e9 a value shows with thousands separators and two decimals. From 1e9 up it switches
    // to scientific with two decimals, as the 999,999,999.99 and 1e9 pair marks.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {1234.5, "1,234.50"},
        {999999999.99, "999,999,999.99"},
        {1e9, "1.00e+09"},
        {1.5363935063334600e22, "1.54e+22"},
        {1e12, "1.00e+12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BankText(c.value), QString::fromLatin1(c.text));
    }
    // The axis format is fixed-point for 5e6 and one-decimal scientific for 1.05e12.
    EXPECT_EQ(BankAxisFormat(5e6), QStringLiteral("%.0f"));
    EXPECT_EQ(BankAxisFormat(1.05e12), QStringLiteral("%.1e"));
}
