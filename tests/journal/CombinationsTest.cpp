/*
 * Tests CombinationCountOrMinusOne and NthCombination. The cases show the first gives C(n, k), or
 * -1 once the count no longer fits 64 bits. The second gives the m-th k-subset of 1 … n, counted
 * from 1 in lexicographic order, or an empty list. Small systems are checked against every subset
 * enumerated with prev_permutation. Large ones are checked against an independent rank computed in
 * 128 bits from Pascal's triangle.
 */
#include "journal/Combinations.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

TEST(Combinations, CountsSubsetsExactly)
{
    struct Case {
        int n, k;
        qint64 count;
    };
    // C(3, 4) is 0 and C(3, 0) is 1. C(70, 35) exceeds the qint64 range, so it gives -1.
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
            // The walk ends after exactly C(n, k) subsets, so the ranks tested run from 1 to the
            // count.
            EXPECT_EQ(m, CombinationCountOrMinusOne(n, k));
        }
    }
}

TEST(Combinations, NthOutsideTheRangeIsEmpty)
{
    EXPECT_TRUE(NthCombination(4, 2, 0).isEmpty());
    EXPECT_TRUE(NthCombination(4, 2, 7).isEmpty());
    // k = 0 has a count of 1, yet no subset is returned. k above n has no subsets.
    EXPECT_TRUE(NthCombination(4, 0, 1).isEmpty());
    EXPECT_TRUE(NthCombination(3, 4, 1).isEmpty());
}

namespace
{
// C(n, k) for n ≤ 70 from Pascal's triangle in 128 bits: a reference that never overflows.
boost::multiprecision::uint128_t pascal(int n, int k)
{
    // Built once, on the first call. Row 0 skips the inner loop. For j = i the term t[i-1][i] is
    // the zero still left in the table.
    static const auto table = [] {
        std::vector<std::vector<boost::multiprecision::uint128_t>> t(
            71, std::vector<boost::multiprecision::uint128_t>(71, 0));
        for (int i = 0; i <= 70; ++i) {
            t[i][0] = 1;
            for (int j = 1; j <= i; ++j) {
                t[i][j] = t[i - 1][j - 1] + t[i - 1][j];
            }
        }
        return t;
    }();
    // A k outside 0 … n counts no subsets.
    return k < 0 || k > n ? 0 : table[size_t(n)][size_t(k)];
}

// The rank (from 1) of a k-subset of {1 … n} in lexicographic order.
boost::multiprecision::uint128_t rankOf(int n, const QList<int>& c)
{
    const int k = c.size();
    boost::multiprecision::uint128_t rank = 1;
    int previous = 0;
    for (int j = 1; j <= k; ++j) {
        for (int i = previous + 1; i < c.at(j - 1); ++i) {
            // Each value i skipped before the j-th element puts C(n - i, k - j) subsets ahead of
            // c, one for each way to fill the remaining places above i. For n = 4, c = {2, 3},
            // skipping 1 adds C(3, 1) = 3, so the rank is 4, after {1,2}, {1,3} and {1,4}.
            rank += pascal(n - i, k - j);
        }
        previous = c.at(j - 1);
    }
    return rank;
}
} // namespace

TEST(Combinations, NthOfLargeSystemsMatchesTheReferenceRank)
{
    struct Case {
        int n, k;
    };
    // From 63 legs up the old walk overflowed its intermediates and divided by zero.
    const Case cases[] = {{40, 20}, {62, 31}, {63, 29}, {63, 31}, {64, 32},
                          {65, 32}, {66, 33}, {66, 1},  {66, 65}};
    for (const Case& c : cases) {
        const qint64 count = CombinationCountOrMinusOne(c.n, c.k);
        ASSERT_GT(count, 0) << c.n << " " << c.k;
        ASSERT_EQ(pascal(c.n, c.k), static_cast<boost::multiprecision::uint128_t>(count));
        // Seeded from n and k, so the random ranks repeat from run to run.
        std::mt19937_64 random(quint64(c.n * 100 + c.k));
        QList<qint64> ranks = {1, 2, count / 3, count / 2, count - 1, count};
        for (int i = 0; i < 20; ++i) {
            // The remainder is below count, so these ranks fall in 1 … count.
            ranks << 1 + qint64(random() % quint64(count));
        }
        for (qint64 m : ranks) {
            SCOPED_TRACE(testing::Message() << "n=" << c.n << " k=" << c.k << " m=" << m);
            const QList<int> subset = NthCombination(c.n, c.k, m);
            ASSERT_EQ(subset.size(), c.k);
            EXPECT_GE(subset.first(), 1);
            EXPECT_LE(subset.last(), c.n);
            // Strictly increasing, meaning sorted with no equal neighbours.
            EXPECT_TRUE(std::is_sorted(subset.begin(), subset.end()) &&
                        std::adjacent_find(subset.begin(), subset.end()) == subset.end());
            EXPECT_TRUE(rankOf(c.n, subset) == static_cast<boost::multiprecision::uint128_t>(m));
        }
        QList<int> last;
        for (int i = c.n - c.k + 1; i <= c.n; ++i) {
            last << i;
        }
        // The last rank must give the top k values, n - k + 1 … n.
        EXPECT_EQ(NthCombination(c.n, c.k, count), last);
    }
}

TEST(Combinations, NthBeyondA64BitCountStillWalksItsFirstSubsets)
{
    // C(70, 35) does not fit 64 bits, yet every rank that does names a subset.
    const qint64 ranks[] = {1, 2, std::numeric_limits<qint64>::max()};
    for (qint64 m : ranks) {
        const QList<int> subset = NthCombination(70, 35, m);
        ASSERT_EQ(subset.size(), 35);
        EXPECT_TRUE(rankOf(70, subset) == static_cast<boost::multiprecision::uint128_t>(m)) << m;
    }
}
