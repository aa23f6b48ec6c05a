// The odds bands of the breakdown panel: the limits as typed and the sums per band.
#include "analysis/OddsBands.h"
#include "betlist/ListFixture.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

TEST(OddsLimits, RefusesWhatIsNoNumberOrOutOfOrder)
{
    struct Case {
        const char* k1;
        const char* k2;
        OddsLimitsRefusal refusal;
    };
    const Case cases[] = {
        {"1,5", "2", OddsLimitsRefusal::None},        {"1.5", "2,25", OddsLimitsRefusal::None},
        {"abc", "2", OddsLimitsRefusal::K1NotNumber}, {"", "2", OddsLimitsRefusal::K1NotNumber},
        {"1.5", "x", OddsLimitsRefusal::K2NotNumber}, {"2", "1,5", OddsLimitsRefusal::K1NotBelowK2},
        {"2", "2", OddsLimitsRefusal::K1NotBelowK2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadOddsLimits(QString::fromLatin1(c.k1), QString::fromLatin1(c.k2)).refusal, c.refusal)
            << c.k1 << " / " << c.k2;
    }
    const OddsLimits ok = ReadOddsLimits(QStringLiteral("1,5"), QStringLiteral("2"));
    EXPECT_EQ(ok.k1, 1.5);
    EXPECT_EQ(ok.k2, 2);
}

TEST(OddsLimits, EdgesBelongToTheMiddleBand)
{
    EXPECT_EQ(BandOf(1.49, 1.5, 2), BandBelowK1);
    EXPECT_EQ(BandOf(1.5, 1.5, 2), BandK1ToK2);
    EXPECT_EQ(BandOf(2, 1.5, 2), BandK1ToK2);
    EXPECT_EQ(BandOf(2.01, 1.5, 2), BandAboveK2);
}

class OddsBandsTest : public ListFixture
{
};

TEST_F(OddsBandsTest, SumsSettledSinglesAndExpressesByBand)
{
    single(1.5, 10, 1.5, 5);            // exactly K1: middle
    single(1.2, 20, 0, -20);            // below
    single(3, 30, 3, 60);               // above
    single(1.8, 40, OutcomePending, 0); // pending: out
    // 1.25 x 1.6 is 2 to four decimals: exactly K2, the middle band.
    multi(BetExpress, {1.25, 1.6}, {1.25, 1.6}, 10, 10);
    // A system bet is never in a band.
    multi(BetSystem, {1.1, 1.1, 1.1}, {1.1, 1.1, 1.1}, 100, 10, 2);
    refresh();
    const OddsBandSums sums = SumOddsBands(ctx.list->rows, 1.5, 2);
    EXPECT_DOUBLE_EQ(sums.turnover[BandBelowK1], 20);
    EXPECT_DOUBLE_EQ(sums.turnover[BandK1ToK2], 20);
    EXPECT_DOUBLE_EQ(sums.turnover[BandAboveK2], 30);
    EXPECT_DOUBLE_EQ(sums.profit[BandBelowK1], -20);
    EXPECT_DOUBLE_EQ(sums.profit[BandK1ToK2], 15);
    EXPECT_DOUBLE_EQ(sums.profit[BandAboveK2], 60);
}
