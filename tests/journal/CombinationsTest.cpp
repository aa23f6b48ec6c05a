#include "journal/Combinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(Combinations, CountsSubsetsExactly)
{
    struct Case {
        int n, k;
        qint64 count;
    };
    const Case cases[] = {{4, 2, 6},   {5, 3, 10},       {3, 3, 1},           {3, 0, 1},
                          {3, 4, 0},   {20, 10, 184756}, {30, 15, 155117520}, {60, 30, 118264581564861424LL},
                          {70, 35, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CombinationCountOrMinusOne(c.n, c.k), c.count) << c.n << " " << c.k;
    }
}

TEST(Combinations, NthWalksEverySubsetInLexicographicOrder)
{
    for (int n = 1; n <= 9; ++n) {
        for (int k = 1; k <= n; ++k) {
            // The subsets in lexicographic order: the mask with k leading ones, permuted downwards.
            std::vector<bool> mask(n, false);
            std::fill(mask.begin(), mask.begin() + k, true);
            qint64 m = 0;
            do {
                ++m;
                QList<int> expected;
                for (int i = 0; i < n; ++i) {
                    if (mask[i]) {
                        expected << i + 1;
                    }
                }
                EXPECT_EQ(NthCombination(n, k, m), expected) << "n=" << n << " k=" << k << " m=" << m;
            } while (std::prev_permutation(mask.begin(), mask.end()));
            EXPECT_EQ(m, CombinationCountOrMinusOne(n, k));
        }
    }
}

TEST(Combinations, NthOutsideTheRangeIsEmpty)
{
    EXPECT_TRUE(NthCombination(4, 2, 0).isEmpty());
    EXPECT_TRUE(NthCombination(4, 2, 7).isEmpty());
    EXPECT_TRUE(NthCombination(4, 0, 1).isEmpty());
    EXPECT_TRUE(NthCombination(3, 4, 1).isEmpty());
}
