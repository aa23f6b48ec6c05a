/*
 * Tests the conversions between odds text and stored odds, the exchange commission fold and
 * unfold, outcome codes and markers, and combination counting. The parameterized BetCodesTest
 * suite runs each test once with '.' and once with ',' as decimal separator. SetUp sets the
 * separator and TearDown restores '.' for the tests that follow, and expected texts are written
 * with '.' and passed through dec. Round trips chain ParseOdds, FoldCommission, TypedOddsText and
 * FormatOdds and compare doubles exactly where a stored value must not drift.
 */
#include "journal/BetCodes.h"

#include "core/Numbers.h"
#include "journal/BetRecord.h"

#include <gtest/gtest.h>

namespace
{
// Runs each test under both decimal separators and restores the default one.
class BetCodesTest : public ::testing::TestWithParam<QChar>
{
protected:
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    void TearDown() override { SetDecimalSeparator(QLatin1Char('.')); }
    // A decimal text with the separator in force.
    static QString dec(const char* text)
    {
        // Swaps each '.' for the separator in force, so one expected text serves both runs; texts
        // without '.' come back unchanged.
        return QString::fromLatin1(text).replace(QLatin1Char('.'), DecimalSeparator());
    }
};

struct ParseCase {
    const char* text;
    int format;
    double expected;
};

TEST_P(BetCodesTest, ParsesOddsInEveryFormat)
{
    // Decimal input takes either ',' or '.' whatever the separator and trims blanks, and
    // unreadable text gives -1. In American form, -125 becomes 1 + 100/125 = 1.8, and +150 or 150
    // becomes 1 + 150/100 = 2.5. Fractional input adds 1 to the fraction, so 4/5 gives 1.8, the
    // mixed 1 1/2 gives 2.5, a whole 3 gives 4 and a decimal 2,5 gives 3.5. An unknown format code
    // such as 7 gives 0.
    const ParseCase cases[] = {
        {"1,85", OddsDecimal, 1.85},    {"1.85", OddsDecimal, 1.85},
        {" 2.5 ", OddsDecimal, 2.5},    {"abc", OddsDecimal, -1},
        {"", OddsDecimal, -1},          {"1.8.5", OddsDecimal, -1},
        {"-125", OddsAmerican, 1.8},    {"+150", OddsAmerican, 2.5},
        {"150", OddsAmerican, 2.5},     {"100", OddsAmerican, 2.0},
        {"x150", OddsAmerican, -1},     {"4/5", OddsFractional, 1.8},
        {"1 1/2", OddsFractional, 2.5}, {"3", OddsFractional, 4.0},
        {"2,5", OddsFractional, 3.5},   {"1.85", 7, 0},
    };
    for (const ParseCase& c : cases) {
        EXPECT_DOUBLE_EQ(ParseOdds(QString::fromUtf8(c.text), c.format), c.expected)
            << c.text << " in format " << c.format;
    }
}

TEST_P(BetCodesTest, MalformedFractionalOddsRaise)
{
    // Fractional text that does not parse throws OddsError, where the other forms return -1; this
    // includes the empty string and a zero denominator.
    for (const char* text : {"abc", "4/x", "a 1/2", "1 x/2", "1/0", "", "/"}) {
        EXPECT_THROW(ParseOdds(QString::fromLatin1(text), OddsFractional), OddsError) << text;
    }
}

struct FormatCase {
    double odds;
    int format;
    const char* expected; // with "." for the separator in force
};

TEST_P(BetCodesTest, FormatsOddsInEveryFormat)
{
    // Decimal odds show at most three decimals with trailing zeros dropped. American odds of 2 or
    // more show + and (odds - 1) × 100, below 2 they show -100/(odds - 1), so 1.5 gives -200, and
    // odds of 1 show plain 1. Fractional odds show odds - 1 as a reduced fraction: 1.909 comes out
    // as 10/11, 1.234 as 0.234 = 117/500 and 101 as 100/1.
    const FormatCase cases[] = {
        {1.85, OddsDecimal, "1.85"},     {2.0, OddsDecimal, "2"},
        {1.2345, OddsDecimal, "1.235"},  {1.8, OddsAmerican, "-125"},
        {2.5, OddsAmerican, "+150"},     {1.0, OddsAmerican, "1"},
        {2.0, OddsAmerican, "+100"},     {1.5, OddsAmerican, "-200"},
        {1.8, OddsFractional, "4/5"},    {2.5, OddsFractional, "3/2"},
        {4.0, OddsFractional, "3/1"},    {1.909, OddsFractional, "10/11"},
        {1.85, OddsFractional, "17/20"}, {2.37, OddsFractional, "137/100"},
        {1.333, OddsFractional, "1/3"},  {1.234, OddsFractional, "117/500"},
        {101, OddsFractional, "100/1"},  {1.0, OddsFractional, "1"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatOdds(c.odds, c.format), dec(c.expected)) << c.odds << " in format " << c.format;
    }
}

TEST_P(BetCodesTest, FractionalOddsShownReadBackToTheOddsAtThreeDecimals)
{
    // Each of these odds printed as a fraction must contain '/' and parse back within 0.0005, half
    // a unit in the third decimal.
    for (double odds : {1.01, 1.05, 1.1, 1.25, 1.444, 1.5, 1.66, 1.727, 1.95, 2.1, 3.75, 6.5, 11.0, 34.0}) {
        SCOPED_TRACE(odds);
        const QString shown = FormatOdds(odds, OddsFractional);
        EXPECT_TRUE(shown.contains(QLatin1Char('/')));
        EXPECT_NEAR(ParseOdds(shown, OddsFractional), odds, 0.0005);
    }
    // Cells keep decimal odds exactly as stored; other formats convert, and no number stays.
    EXPECT_EQ(OddsCellText(dec("1.2345"), OddsDecimal), dec("1.2345"));
    EXPECT_EQ(OddsCellText(dec("1.8"), OddsFractional), QStringLiteral("4/5"));
    EXPECT_EQ(OddsCellText(dec("1.8"), OddsAmerican), QStringLiteral("-125"));
    // An empty cell stays empty, and text that is not a number, like x, is returned as it stands.
    EXPECT_EQ(OddsCellText(QString(), OddsFractional), QString());
    EXPECT_EQ(OddsCellText(QStringLiteral("x"), OddsFractional), QStringLiteral("x"));
}

TEST_P(BetCodesTest, AmericanOddsSurviveTheRoundTrip)
{
    // Each American text, parsed and formatted again, must come back character for character, sign
    // included.
    for (const char* text : {"-125", "+150", "+100", "-200", "+333"}) {
        EXPECT_EQ(FormatOdds(ParseOdds(QString::fromLatin1(text), OddsAmerican), OddsAmerican),
                  QString::fromLatin1(text));
    }
}

struct TypedOddsCase {
    const char* typed; // as typed, with "." for the separator in force
    int format;
    int side;
    double commission;
};

// A stored bet reopened shows its odds as typed, and saving them unchanged stores the same value:
// typed text → parse → fold is stored; stored → unfold → text gives the typed text back.
TEST_P(BetCodesTest, StoredOddsShowAsTypedAndFoldBackToTheStoredValue)
{
    // TypedOddsText must give back the typed text even for fractional odds typed as decimal
    // fractions like 0.005. Re-folding what it shows must store the identical double, so the
    // comparison below is exact, not within a tolerance; the stake of 10 only feeds the fold.
    const TypedOddsCase cases[] = {
        {"25.005", OddsDecimal, SideLay, 5},   {"49.99", OddsDecimal, SideLay, 5},
        {"6.4", OddsDecimal, SideLay, 5},      {"3.7", OddsDecimal, SideLay, 2},
        {"1.01", OddsDecimal, SideLay, 0},     {"1000", OddsDecimal, SideLay, 5},
        {"1.85", OddsDecimal, SideNone, 0},    {"1.005", OddsDecimal, SideNone, 0},
        {"2.37", OddsDecimal, SideBack, 5},    {"13.5", OddsDecimal, SideBack, 6.5},
        {"+950", OddsAmerican, SideLay, 5},    {"-125", OddsAmerican, SideLay, 5},
        {"+333", OddsAmerican, SideBack, 2},   {"-110", OddsAmerican, SideNone, 0},
        {"+100", OddsAmerican, SideNone, 0},   {"0.005", OddsFractional, SideNone, 0},
        {"0.005", OddsFractional, SideLay, 5}, {"2.75", OddsFractional, SideBack, 5},
        {"12", OddsFractional, SideLay, 3},    {"1.23456789", OddsDecimal, SideLay, 5},
    };
    for (const TypedOddsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " format " << c.format << " side " << c.side);
        const QString typed = dec(c.typed);
        const double stored = FoldCommission(c.side, ParseOdds(typed, c.format), 10, c.commission).odds;
        const QString shown = TypedOddsText(stored, c.side, c.commission, c.format);
        EXPECT_EQ(shown, typed);
        EXPECT_EQ(FoldCommission(c.side, ParseOdds(shown, c.format), 10, c.commission).odds, stored);
    }
}

TEST_P(BetCodesTest, OddsStoredWithNoiseShowAtTenDigits)
{
    // Odds written by another program with float noise still show as a person types them.
    EXPECT_EQ(TypedOddsText(1.8500000000001, SideNone, 0, OddsDecimal), dec("1.85"));
    // 10.4999999999999 is read as 10.5, so the American text is + (10.5 - 1) × 100 = +950.
    EXPECT_EQ(TypedOddsText(10.4999999999999, SideNone, 0, OddsAmerican), QStringLiteral("+950"));
    // TypedOdds returns the number directly: folding 6.4 as a lay at 5 and reading it back gives
    // 6.4.
    EXPECT_DOUBLE_EQ(TypedOdds(FoldCommission(SideLay, 6.4, 10, 5).odds, SideLay, 5), 6.4);
}

TEST_P(BetCodesTest, OddsConvertExactlyFromAndToTheAmericanForm)
{
    // Odds of 2 after the commission is taken back are exactly 2: "+100", never "-100".
    EXPECT_EQ(TypedOddsText(FoldCommission(SideBack, 2.0, 10, 10).odds, SideBack, 10, OddsAmerican),
              QStringLiteral("+100"));
    // 1 + (1.9 - 1)/0.9 must be exactly 2.0, with no rounding residue.
    EXPECT_EQ(UnfoldCommission(SideBack, 1.9, 10, 10).odds, 2.0);
    // Each typed form is the double nearest to its exact value.
    EXPECT_EQ(ParseOdds(QStringLiteral("+133"), OddsAmerican), 2.33);
    EXPECT_EQ(ParseOdds(QStringLiteral("+7"), OddsAmerican), 1.07);
    // -300 means 1 + 100/300, compared with the double 4.0/3.0, as is the fraction 1/3 below.
    EXPECT_EQ(ParseOdds(QStringLiteral("-300"), OddsAmerican), 4.0 / 3.0);
    EXPECT_EQ(ParseOdds(QStringLiteral("1/3"), OddsFractional), 4.0 / 3.0);
    EXPECT_EQ(ParseOdds(dec("0.07"), OddsFractional), 1.07);
    // -100/0.07 = -1428.5714…, cut to three decimals and written with the separator in force.
    EXPECT_EQ(FormatOdds(1.07, OddsAmerican), dec("-1428.571"));
    EXPECT_EQ(FormatOdds(2.33, OddsAmerican), QStringLiteral("+133"));
}

INSTANTIATE_TEST_SUITE_P(Separators, BetCodesTest, ::testing::Values(QLatin1Char('.'), QLatin1Char(',')));

TEST(BetCodes, OutcomeValuesAndMarkers)
{
    // Choices 0 to 5 give the values -1, the odds, 0, 1, the half-way (1 + 1.9)/2 = 1.45 and 0.5.
    // OutcomeChoice must map each value back, and OutcomeMarker reads the odds and value texts,
    // with either separator.
    const double odds = 1.9;
    const struct {
        int choice;
        double value;
        const char* marker;
    } cases[] = {
        {0, -1, "(?)"}, {1, 1.9, "(+)"},     {2, 0, "(-)"},
        {3, 1, "(0)"},  {4, 1.45, "(+1/2)"}, {5, 0.5, "(-1/2)"},
    };
    for (const auto& c : cases) {
        const double value = OutcomeValue(c.choice, odds);
        EXPECT_DOUBLE_EQ(value, c.value) << c.choice;
        EXPECT_EQ(OutcomeChoice(value, odds), c.choice);
        EXPECT_EQ(OutcomeMarker(QStringLiteral("1.9"), ShortestText(value)), QString::fromLatin1(c.marker))
            << c.choice;
    }
    EXPECT_EQ(OutcomeMarker(QStringLiteral("1,9"), QStringLiteral("0,5")), QStringLiteral("(-1/2)"));
    EXPECT_EQ(OutcomeMarker(QStringLiteral("1.9"), QStringLiteral("1.45")), QStringLiteral("(+1/2)"));
}

TEST(BetCodes, ExchangeCommissionFoldsAndUnfolds)
{
    // A back bet at 5% keeps its stake and folds the odds to 1 + (2.0 - 1) × 0.95 = 1.95.
    const OddsStake back = FoldCommission(SideBack, 2.0, 10, 5);
    EXPECT_DOUBLE_EQ(back.odds, 1.95);
    EXPECT_DOUBLE_EQ(back.stake, 10);
    const OddsStake backAgain = UnfoldCommission(SideBack, back.odds, back.stake, 5);
    EXPECT_DOUBLE_EQ(backAgain.odds, 2.0);
    EXPECT_DOUBLE_EQ(backAgain.stake, 10);

    // A lay at 3.0 for a backer stake of 10 is stored as the liability 10 × (3.0 - 1) = 20 at odds
    // 1 + 10 × 0.95 / 20 = 1.475.
    const OddsStake lay = FoldCommission(SideLay, 3.0, 10, 5);
    EXPECT_DOUBLE_EQ(lay.odds, 1.475);
    EXPECT_DOUBLE_EQ(lay.stake, 20);
    // A won lay pays the liability at the folded odds: the backer's stake less commission.
    EXPECT_DOUBLE_EQ(RoundToPrecision(lay.stake * (lay.odds - 1), -2), 9.5);
    const OddsStake layAgain = UnfoldCommission(SideLay, lay.odds, lay.stake, 5);
    EXPECT_DOUBLE_EQ(layAgain.odds, 3.0);
    EXPECT_DOUBLE_EQ(layAgain.stake, 10);

    const OddsStake plain = FoldCommission(SideNone, 1.8, 25, 5);
    EXPECT_DOUBLE_EQ(plain.odds, 1.8);
    EXPECT_DOUBLE_EQ(plain.stake, 25);
}

TEST(BetCodes, CountsCombinationsExactly)
{
    // Counts k of n, with none when k is above n or below 0. C(66, 33) still fits under the signed
    // 64-bit maximum of about 9.22e18.
    const struct {
        int n, k;
        qint64 count;
    } cases[] = {
        {4, 2, 6},
        {5, 3, 10},
        {3, 0, 1},
        {3, 3, 1},
        {3, 4, 0},
        {3, -1, 0},
        // Beyond 20 legs, where 64-bit factorials would overflow.
        {25, 3, 2300},
        {21, 10, 352716},
        {60, 30, 118264581564861424LL},
        {66, 33, 7219428434016265740LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountCombinations(c.n, c.k), c.count) << c.n << " " << c.k;
    }
    EXPECT_EQ(CountCombinations(QStringLiteral("4"), QStringLiteral("2")), 6);
    EXPECT_EQ(CountCombinations(QStringLiteral(" 5"), QStringLiteral("3 ")), 10);
}

TEST(BetCodes, RefusesSystemsBeyondASixtyFourBitCount)
{
    // C(67, 33) is about 1.42e19, past the signed 64-bit range, so the count throws instead of
    // wrapping.
    EXPECT_THROW(CountCombinations(67, 33), CombinationOverflow);
    EXPECT_THROW(CountCombinations(70, 35), CombinationOverflow);
    EXPECT_THROW(CountCombinations(QStringLiteral("100"), QStringLiteral("50")), CombinationOverflow);
}

TEST(BetCodes, FactorialFitsSixtyFourBitsUpToTwenty)
{
    EXPECT_EQ(Factorial(-2), 1);
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(5), 120);
    // 20! is the largest factorial under the signed 64-bit limit, so 21! throws
    // CombinationOverflow.
    EXPECT_EQ(Factorial(20), 2432902008176640000LL);
    EXPECT_THROW(Factorial(21), CombinationOverflow);
}
} // namespace
