// The staking replay of the settled singles: the flat and the fixed-profit rule.
#include "analysis/StakingReplay.h"
#include "betlist/ListFixture.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

// The fixture adds nothing to ListFixture; single, multi, makeBonus, refresh and ctx come from it.
class StakingReplayTest : public ListFixture
{
};

TEST_F(StakingReplayTest, FlatRuleStakesTheAmountOnEveryBet)
{
    // Oldest first: won at 2.5, lost, returned, half lost, half won at 2.5.
    single(2.5, 100, 2.5, 150, QDate(2024, 3, 1));
    // The third value scales the return. Flat 10 on each bet gives 10 * (x - 1): 15, -10, 0, -5
    // and 7.5 for 2.5, 0, 1, 0.5 and 1.75.
    single(2.5, 100, 0, -100, QDate(2024, 3, 2));
    single(2.5, 100, 1, 0, QDate(2024, 3, 3));
    single(2.5, 100, 0.5, -50, QDate(2024, 3, 4));
    single(2.5, 100, 1.75, 75, QDate(2024, 3, 5));
    refresh();
    const StakingReplay r = ReplayStakes(ctx.list->rows, StakingRule::Flat, 10);
    ASSERT_EQ(r.profits.size(), 5);
    const double expected[] = {15, -10, 0, -5, 7.5};
    double running = 0;
    for (int i = 0; i < 5; ++i) {
        running += expected[i];
        EXPECT_DOUBLE_EQ(r.profits[i], expected[i]) << i;
        EXPECT_DOUBLE_EQ(r.balance[i], running) << i;
    }
    // Turnover is 5 bets × 10 = 50, and profit is 15 - 10 + 0 - 5 + 7.5 = 7.5.
    EXPECT_DOUBLE_EQ(r.turnover, 50);
    EXPECT_DOUBLE_EQ(r.profit, 7.5);
    // With 0 decimals the profit of 7.5 shows as "8", and ROI is 7.5 / 50 = 15 %.
    const StakingBoxes boxes = StakingBoxTexts(r, 0);
    EXPECT_EQ(boxes.turnover, QStringLiteral("50"));
    EXPECT_EQ(boxes.profit, QStringLiteral("8"));
    EXPECT_EQ(boxes.roi, QStringLiteral("15"));
}

TEST_F(StakingReplayTest, ProfitRuleStakesSoThatEveryWinPaysTheAmount)
{
    // The profit rule stakes 10 / (1.5 - 1) = 20, so a win pays 10, a loss costs 20, and the two
    // bets turn over 40.
    single(1.5, 100, 1.5, 50, QDate(2024, 3, 1));
    single(1.5, 100, 0, -100, QDate(2024, 3, 2));
    // Skipped: pending, an express, a bonus.
    single(1.5, 100, OutcomePending, 0, QDate(2024, 3, 3));
    multi(BetExpress, {1.5, 2}, {1.5, 2}, 10, 20);
    makeBonus(db, w, 5);
    refresh();
    const StakingReplay r = ReplayStakes(ctx.list->rows, StakingRule::Profit, 10);
    ASSERT_EQ(r.profits.size(), 2);
    // Only the two settled singles are replayed, hence two profits.
    EXPECT_NEAR(r.profits[0], 10, 1e-9);
    EXPECT_NEAR(r.profits[1], -20, 1e-9);
    EXPECT_NEAR(r.turnover, 40, 1e-9);
    EXPECT_EQ(r.skippedAtOddsOne, 0);
}

TEST_F(StakingReplayTest, SingleAtOddsOneIsLeftOutOfTheProfitRule)
{
    // At odds 1 the profit rule's stake would be 10 / (1 - 1), so that single is counted in
    // skippedAtOddsOne instead of staked.
    single(1, 100, 1, 0);
    single(2, 100, 2, 100, QDate(2024, 3, 2));
    refresh();
    const StakingReplay profit = ReplayStakes(ctx.list->rows, StakingRule::Profit, 10);
    EXPECT_EQ(profit.skippedAtOddsOne, 1);
    ASSERT_EQ(profit.profits.size(), 1);
    // The single at odds 2 is staked 10 / (2 - 1) = 10 and its win pays 10.
    EXPECT_DOUBLE_EQ(profit.profits[0], 10);
    // The flat rule stakes it like any other.
    EXPECT_EQ(ReplayStakes(ctx.list->rows, StakingRule::Flat, 10).profits.size(), 2);
}

TEST_F(StakingReplayTest, NoSettledSingleGivesZero)
{
    single(2, 100, OutcomePending, 0);
    refresh();
    const StakingReplay r = ReplayStakes(ctx.list->rows, StakingRule::Flat, 10);
    // With nothing replayed, turnover is 0, yet the ROI box still reads "0".
    EXPECT_TRUE(r.profits.isEmpty());
    const StakingBoxes boxes = StakingBoxTexts(r, 0);
    EXPECT_EQ(boxes.turnover, QStringLiteral("0"));
    EXPECT_EQ(boxes.profit, QStringLiteral("0"));
    EXPECT_EQ(boxes.roi, QStringLiteral("0"));
}

TEST(StakingAmount, OnlyAPositiveNumberWithinTheStakeLimit)
{
    double v = 0;
    // A comma is taken as the decimal separator: "10,5" reads as 10.5.
    EXPECT_TRUE(ReadStakingAmount(QStringLiteral("10,5"), &v));
    EXPECT_EQ(v, 10.5);
    // Refused inputs: empty, non-numeric, zero, negative, 1e12 above the stake limit, and nan.
    for (const char* bad : {"", "abc", "0", "-5", "1e12", "nan"}) {
        EXPECT_FALSE(ReadStakingAmount(QString::fromLatin1(bad), &v)) << bad;
    }
}
