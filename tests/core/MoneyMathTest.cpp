#include "core/MoneyMath.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(MoneyMath, StoredDoublesReadBackAsTheDecimalsTyped)
{
    struct Case {
        double stored;
        long long units;
        int scale;
    };
    // fromUnits(u, s) stands for u × 10^-s, so {1005, 3} is 1.005. As doubles, 0.1 + 0.2 and 6.1 ×
    // 6.4 − 6.1 carry binary noise, yet they must read back as exactly 0.3 and 32.94.
    const Case cases[] = {
        {1.005, 1005, 3},   {0.1 + 0.2, 3, 1}, {6.1 * 6.4 - 6.1, 3294, 2},     {100.0, 100, 0},
        {-2.675, -2675, 3}, {1e-7, 1, 7},      {123456789.12, 12345678912, 2}, {0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactDecimal::fromDouble(c.stored), ExactDecimal::fromUnits(c.units, c.scale)) << c.stored;
    }
}

TEST(MoneyMath, CentsRoundHalfAwayFromZero)
{
    struct Case {
        const char* name;
        ExactDecimal amount;
        double cents;
    };
    const ExactDecimal one(1);
    // Each winning is built exactly: 3 × 1.335 − 3 is exactly 1.005 and rounds up to 1.01. The
    // nearest doubles to these odds lie below them, so only an exact decimal reaches the half.
    // −0.025 goes to −0.03, away from zero, and 0.004999 stays below the half.
    const Case cases[] = {
        {"stake 1 at 1.005 wins 0.005", one * ExactDecimal::fromDouble(1.005) - one, 0.01},
        {"stake 1 at 1.015 wins 0.015", one * ExactDecimal::fromDouble(1.015) - one, 0.02},
        {"stake 1 at 1.065 wins 0.065", one * ExactDecimal::fromDouble(1.065) - one, 0.07},
        {"stake 3 at 1.335 wins 1.005", ExactDecimal(3) * ExactDecimal::fromDouble(1.335) - ExactDecimal(3),
         1.01},
        {"a negative half", ExactDecimal::fromUnits(-25, 3), -0.03},
        {"just below a half", ExactDecimal::fromUnits(4999, 6), 0.0},
        {"whole", ExactDecimal(42), 42},
        {"three decimals", ExactDecimal::fromUnits(2675, 3), 2.68},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.amount.toCents(), c.cents) << c.name;
    }
}

TEST(MoneyMath, QuotientsRoundOnceAtTheEnd)
{
    struct Case {
        const char* name;
        ExactDecimal numerator, divisor;
        double cents;
    };
    // Division and rounding happen in one step. In the lay case, 32.94 × 0.95 = 31.293 and 31.293
    // / 5.4 = 5.795, which rounds to 5.80; rounding the product to 31.29 first would give 5.7944
    // and so 5.79. Both 0.05 / 2 and 0.01 / 0.4 land exactly on 0.025 and round away from zero.
    const Case cases[] = {
        {"ten shared by three", ExactDecimal(10), ExactDecimal(3), 3.33},
        {"twenty shared by three", ExactDecimal(20), ExactDecimal(3), 6.67},
        {"a half cent share", ExactDecimal::fromUnits(5, 2), ExactDecimal(2), 0.03},
        {"a negative half cent share", ExactDecimal::fromUnits(-5, 2), ExactDecimal(2), -0.03},
        // A lay of 6.10 at 6.4 with 5 %: liability 32.94 × 0.95 / 5.4 = 5.795.
        {"lay win", ExactDecimal::fromDouble(32.94) * ExactDecimal::fromUnits(95, 2),
         ExactDecimal::fromDouble(5.4), 5.8},
        {"by a decimal below one", ExactDecimal::fromUnits(1, 2), ExactDecimal::fromUnits(4, 1), 0.03},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.numerator.dividedToCents(c.divisor), c.cents) << c.name;
    }
}

TEST(MoneyMath, RoundMoneyReadsTheDoubleAsItsText)
{
    // Each double lies just below its decimal; rounding the double itself would go down.
    for (const auto& [value, cents] : {std::pair{2.675, 2.68},
                                       {1.005, 1.01},
                                       {-1.005, -1.01},
                                       {0.125, 0.13},
                                       {1.0049999, 1.0},
                                       {1234567.894, 1234567.89},
                                       {0.0, 0.0}}) {
        EXPECT_EQ(RoundMoney(value), cents) << value;
    }
}

TEST(MoneyMath, SumsAndProductsAreExact)
{
    const ExactDecimal a = ExactDecimal::fromDouble(0.1);
    const ExactDecimal b = ExactDecimal::fromDouble(0.2);
    EXPECT_EQ(a + b, ExactDecimal::fromDouble(0.3));
    // Equality compares values, not scales, so 0.2 − 0.1 − 0.1 equals the default-constructed
    // zero.
    EXPECT_EQ(b - a - a, ExactDecimal());
    EXPECT_TRUE((b - a - a).isZero());
    EXPECT_EQ(-a, ExactDecimal::fromUnits(-1, 1));
    // 1.5^20 holds 21 decimals, far beyond a double.
    ExactDecimal p(1);
    for (int i = 0; i < 20; ++i) {
        p = p * ExactDecimal::fromDouble(1.5);
    }
    // 1.5^20 is 3325.25673007965087890625. Its 24 digits of units exceed a long long, so the
    // expectation is the sum of two fromUnits parts. Its cents are 3325.26 because the digit after
    // .25 is 6.
    EXPECT_EQ(p, ExactDecimal::fromUnits(332525673007965087LL, 14) + ExactDecimal::fromUnits(890625, 20));
    EXPECT_EQ(p.toCents(), 3325.26);
}

TEST(MoneyMath, DerivedValuesAreStoredAsTheNearestDoubleAndReadBackExactly)
{
    struct Case {
        const char* name;
        ExactDecimal value;
        double nearest;
    };
    const Case cases[] = {
        {"a lay liability below a cent", ExactDecimal::fromUnits(85, 2) * ExactDecimal::fromUnits(1, 2),
         0.0085},
        {"a negative amount", -ExactDecimal::fromUnits(375, 3), -0.375},
        {"more digits than a double holds", ExactDecimal::fromUnits(1234567890123456789LL, 9),
         1234567890.123456789},
        {"zero", ExactDecimal(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toDouble(), c.nearest);
    }
    // What is stored reads back as the decimal that was written.
    const ExactDecimal liability = ExactDecimal::fromUnits(85, 2) * ExactDecimal::fromUnits(1, 2);
    EXPECT_TRUE(ExactDecimal::fromDouble(liability.toDouble()) == liability);
}

TEST(MoneyMath, QuotientsAreTheDoubleNearestToTheExactQuotient)
{
    struct Case {
        const char* name;
        ExactDecimal numerator;
        ExactDecimal divisor;
        double nearest;
    };
    // 0.9 / 0.01 is exactly 90. The divisors 10^-30 and 10^25 (built as 10^10 × 10^10 × 10^5)
    // check that quotients far from the operands' own magnitudes still come out as the nearest
    // double.
    const Case cases[] = {
        {"a whole quotient", ExactDecimal::fromUnits(9, 1), ExactDecimal::fromUnits(1, 2), 90},
        {"a third", ExactDecimal(4), ExactDecimal(3), 4.0 / 3.0},
        {"a sign", ExactDecimal(-1), ExactDecimal(3), -1.0 / 3.0},
        {"a tiny divisor", ExactDecimal(1), ExactDecimal::fromUnits(1, 30), 1e30},
        {"a huge divisor", ExactDecimal(7),
         ExactDecimal(10000000000) * ExactDecimal(10000000000) * ExactDecimal(100000), 7e-25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.numerator.dividedToDouble(c.divisor), c.nearest);
    }
    // Dividing by zero returns NaN instead of throwing.
    EXPECT_TRUE(std::isnan(ExactDecimal(1).dividedToDouble(ExactDecimal())));
}
