/*
 * Checks the number-text helpers: RoundedText, the pattern-driven FormatNumber, ShortestText and
 * the two parsers. All of them follow a process-wide decimal separator, read through
 * DecimalSeparator and changed through SetDecimalSeparator.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

namespace
{
// Restores the separator when a test ends, so a changed separator cannot leak into later tests.
// The old member is initialised before the constructor body changes the separator.
struct SeparatorGuard {
    QChar old = DecimalSeparator();
    explicit SeparatorGuard(QChar c) { SetDecimalSeparator(c); }
    ~SeparatorGuard() { SetDecimalSeparator(old); }
};
} // namespace

TEST(Numbers, RoundsToPrecisionHalfToEven)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // A negative precision counts decimal places, and a positive one rounds to powers of ten, so
    // 123456.789 at 2 gives 123500. Ties go to even: 2.5 gives 2, 3.5 gives 4, and 0.125, which is
    // exact in binary, gives 0.12.
    const Case cases[] = {
        {123456.789, -3, "123456.789"},
        {123456.789, -2, "123456.79"},
        {123456.789, 0, "123457"},
        {123456.789, 2, "123500"},
        {123456.789, 3, "123000"},
        {0.004, -2, "0"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-2.5, 0, "-2"},
        {0.125, -2, "0.12"},
        {1.333 * 10, -2, "13.33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundedText(c.value, c.precision), c.text) << c.value << " at " << c.precision;
    }
}

TEST(Numbers, FormatsWithPatterns)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // '#' prints a digit only when needed and '0' always prints one. So 0 with '########.##'
    // prints nothing, and 0.5 prints '.5'. A leading '+' or '-' appears as written, a comma turns
    // on thousands grouping, and −0.001 shown as '0' loses its sign.
    const Case cases[] = {
        {1.85, "0.###", "1.85"},
        {2.0, "0.###", "2"},
        {1.23456, "0.###", "1.235"},
        {0, "########.##", ""},
        {0.5, "########.##", ".5"},
        {-12.345, "#######0.##", "-12.35"},
        {0.03912, "####0.#####", "0.03912"},
        {54.5454, "#0.##", "54.55"},
        {150, "+0.###", "+150"},
        {125, "-0.###", "-125"},
        {2.675, "0.00", "2.68"},
        {-0.001, "0.##", "0"},
        {1234567.891, ",.##", "1,234,567.89"},
        {12.5, "###.###", "12.5"},
        {5, "0.##", "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
    }
}

TEST(Numbers, UsesTheDecimalSeparatorInForce)
{
    SeparatorGuard guard(QLatin1Char(','));
    EXPECT_EQ(FormatNumber(1.85, "0.###"), "1,85");
    EXPECT_EQ(FormatNumber(1234567.891, ",.##"), "1.234.567,89"); // groups never look like the point
    EXPECT_EQ(ShortestText(0.1 + 0.2), "0,3");
    double v = 0;
    EXPECT_TRUE(ParseTypedNumber("1.85", &v));
    EXPECT_DOUBLE_EQ(v, 1.85);
    // The typed-number parser accepts either '.' or ',', whichever separator is in force.
    EXPECT_TRUE(ParseTypedNumber("1,85", &v));
    EXPECT_DOUBLE_EQ(v, 1.85);
    EXPECT_FALSE(ParseNumber("1.85", &v)); // the standard conversion knows only the separator in force
    EXPECT_FALSE(ParseTypedNumber("abc", &v));
    EXPECT_FALSE(ParseTypedNumber("", &v));
}

TEST(Numbers, ShortestTextHasAtMostFifteenDigits)
{
    EXPECT_EQ(ShortestText(0.1 + 0.2), "0.3");
    EXPECT_EQ(ShortestText(100.0), "100");
    EXPECT_EQ(ShortestText(-0.0), "0");
    EXPECT_EQ(ShortestText(1.0 / 3.0), "0.333333333333333");
}
