/*
 * Checks the surebet stake splits over two and three outcomes and the Kelly stake. SplitCase holds
 * odds, a total stake, which outcome takes the profit (0 for an equal return on every outcome) and
 * the expected stakes, profit percents and profits, and expectSplit compares the first two or
 * three of each within 0.005.
 */
#include "calc/SurebetMath.h"

#include <gtest/gtest.h>

namespace
{
struct SplitCase {
    const char* what;
    std::array<double, 3> odds;
    double total;
    int profitOn;
    std::array<double, 3> stakes;
    std::array<double, 3> percents;
    std::array<double, 3> profits;
};

// Only the first outcomes entries are compared, so the third slot of a two-outcome case is
// ignored.
void expectSplit(const SplitCase& c, const SurebetSplit& s, int outcomes)
{
    ASSERT_TRUE(s.valid) << c.what;
    for (int i = 0; i < outcomes; ++i) {
        const size_t k = static_cast<size_t>(i);
        EXPECT_NEAR(s.stakes[k], c.stakes[k], 0.005) << c.what << " outcome " << i + 1;
        EXPECT_NEAR(s.percents[k], c.percents[k], 0.005) << c.what << " outcome " << i + 1;
        EXPECT_NEAR(s.profits[k], c.profits[k], 0.005) << c.what << " outcome " << i + 1;
    }
}

TEST(SurebetMath, SplitsOverTwoOutcomes)
{
    // With odds 1.9 and 2.2 and the profit on outcome 1, outcome 2 just returns the total: 100 /
    // 2.2 = 45.455, leaving 54.545, which returns 103.636, a profit of 3.636. An equal return
    // spreads the stake by 1/odds, giving 101.951 on either outcome.
    const SplitCase cases[] = {
        {"equal odds", {2.1, 2.1, 0}, 100, 0, {50, 50, 0}, {5, 5, 0}, {5, 5, 0}},
        {"profit on 1", {1.9, 2.2, 0}, 100, 1, {54.545, 45.455, 0}, {3.636, 0, 0}, {3.636, 0, 0}},
        {"profit on 2", {1.9, 2.2, 0}, 100, 2, {52.632, 47.368, 0}, {0, 4.211, 0}, {0, 4.211, 0}},
        {"equal return", {1.9, 2.2, 0}, 100, 0, {53.659, 46.341, 0}, {1.951, 1.951, 0}, {1.951, 1.951, 0}},
    };
    for (const SplitCase& c : cases) {
        expectSplit(c, SplitTwoOutcomes(c.odds[0], c.odds[1], c.total, c.profitOn), 2);
    }
}

TEST(SurebetMath, SplitsOverThreeOutcomes)
{
    // At odds 3, 3, 3 a total of 90 returns exactly 90 on any outcome, so nothing is won.
    const SplitCase cases[] = {
        {"equal odds", {3, 3, 3}, 90, 0, {30, 30, 30}, {0, 0, 0}, {0, 0, 0}},
        {"profit on 1", {3.2, 3.5, 3.4}, 100, 1, {42.017, 28.571, 29.412}, {34.454, 0, 0}, {34.454, 0, 0}},
        {"profit on 3", {3.2, 3.5, 3.4}, 100, 3, {31.25, 28.571, 40.179}, {0, 0, 36.607}, {0, 0, 36.607}},
    };
    for (const SplitCase& c : cases) {
        expectSplit(c, SplitThreeOutcomes(c.odds[0], c.odds[1], c.odds[2], c.total, c.profitOn), 3);
    }
}

TEST(SurebetMath, InputsBelowOneGiveNoSplit)
{
    // Odds below one, a negative total or a negative odd make the split invalid, while odds and
    // total of exactly 1 stay valid.
    EXPECT_FALSE(SplitTwoOutcomes(0.9, 2, 100, 0).valid);
    EXPECT_FALSE(SplitTwoOutcomes(2, 2, -1, 0).valid); // an empty total reads as -1
    EXPECT_FALSE(SplitThreeOutcomes(3, -1, 3, 90, 0).valid);
    EXPECT_TRUE(SplitTwoOutcomes(1, 1, 1, 0).valid);
}

TEST(SurebetMath, KellyStake)
{
    // (2.0 × 0.55 - 1) / (2.0 - 1) = 0.1, so 10% of 1000 is 100.
    const KellyResult k = KellyStake(1000, 2.0, 55);
    ASSERT_TRUE(k.valid);
    EXPECT_NEAR(k.percent, 10, 1e-9);
    EXPECT_NEAR(k.stake, 100, 1e-9);
    const KellyResult noEdge = KellyStake(1000, 2.0, 40);
    // At 40% the fraction is (0.8 - 1) / 1 = -0.2: negative but still returned rather than
    // refused.
    EXPECT_NEAR(noEdge.percent, -20, 1e-9);
    EXPECT_NEAR(noEdge.stake, -200, 1e-9);
    EXPECT_FALSE(KellyStake(0.5, 2.0, 55).valid);
    EXPECT_FALSE(KellyStake(1000, 0.5, 55).valid);
    // A bankroll below one, odds below one or a negative probability make the result invalid.
    EXPECT_FALSE(KellyStake(1000, 2.0, -1).valid);
    // Odds of exactly 1 would divide by zero.
    EXPECT_FALSE(KellyStake(1000, 1.0, 55).valid);
}
} // namespace
