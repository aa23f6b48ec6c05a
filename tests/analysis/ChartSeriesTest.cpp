// The balance chart's points, pages and information panel, from a list as the refresh reads it.
#include "analysis/ChartSeries.h"
#include "betlist/ListFixture.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to the list fixture: tests write bets with single() and pass the list from
// refresh() to the chart functions.
class ChartSeriesTest : public ListFixture
{
};

// Joins only the Text steps of an info panel with '|', ignoring colours and other step kinds, so a
// whole panel compares as one string.
QString texts(const QVector<InfoStep>& steps)
{
    QStringList all;
    for (const InfoStep& s : steps) {
        if (s.kind == InfoStep::Text) {
            all << s.text;
        }
    }
    return all.join(QLatin1Char('|'));
}
} // namespace

// Three undated bets fall on one day; such a list gives no points by day but one per bet.
TEST_F(ChartSeriesTest, OneDayListIsEmptyByDayButOnePointPerBetByBet)
{
    single(2, 10, 2, 10);
    single(2, 10, 0, -10);
    single(3, 10, 3, 20);
    const BetList& list = refresh();
    EXPECT_EQ(ChartPointCount(list, ChartGrouping::Day), 0);
    ASSERT_EQ(ChartPointCount(list, ChartGrouping::Bet), 3);
    const QVector<ChartPoint> points = ChartPoints(list, ChartGrouping::Bet, ChartValue::Balance, 0, 0, 3);
    ASSERT_EQ(points.size(), 3);
    // Oldest first, labelled by number; the balance runs on.
    EXPECT_EQ(points[0].value, 10);
    // The balance runs 10, then 10 − 10 = 0, then 0 + 20 = 20.
    EXPECT_EQ(points[1].value, 0);
    EXPECT_EQ(points[2].value, 20);
    EXPECT_EQ(points[2].label, QStringLiteral("3"));
}

// A pending bet still gets its own point by bet, with a profit of 0.
TEST_F(ChartSeriesTest, PendingBetCountsZeroInProfitByBet)
{
    single(2, 10, 2, 10, QDate(2024, 3, 1));
    single(2, 10, OutcomePending, 0, QDate(2024, 3, 2));
    const BetList& list = refresh();
    const QVector<ChartPoint> profit = ChartPoints(list, ChartGrouping::Bet, ChartValue::Profit, 0, 0, 2);
    ASSERT_EQ(profit.size(), 2);
    EXPECT_EQ(profit[0].value, 10);
    EXPECT_EQ(profit[1].value, 0);
}

TEST_F(ChartSeriesTest, DaysRunFromTheOldestWithBalanceProfitAndTurnover)
{
    single(2, 10, 2, 10, QDate(2024, 3, 1));
    single(2, 20, 0, -20, QDate(2024, 3, 2));
    single(2, 30, 2, 30, QDate(2024, 3, 2));
    single(2, 5, 0, -5, QDate(2024, 3, 4));
    const BetList& list = refresh();
    ASSERT_EQ(ChartPointCount(list, ChartGrouping::Day), 3);
    const QVector<ChartPoint> balance = ChartPoints(list, ChartGrouping::Day, ChartValue::Balance, 0, 0, 3);
    const QVector<ChartPoint> profit = ChartPoints(list, ChartGrouping::Day, ChartValue::Profit, 0, 0, 3);
    EXPECT_EQ(balance[0].label, QStringLiteral("01.03.2024"));
    EXPECT_EQ(balance[2].label, QStringLiteral("04.03.2024"));
    // Middle day: −20 and +30 give profit +10, turnover 50 and balance 10 + 10 = 20; the last
    // day's −5 leaves 15.
    EXPECT_EQ(balance[1].value, 20);
    EXPECT_EQ(balance[2].value, 15);
    EXPECT_EQ(profit[1].value, 10);
    EXPECT_EQ(profit[1].turnover, 50);
    // Only the asked points are built.
    EXPECT_EQ(ChartPoints(list, ChartGrouping::Day, ChartValue::Balance, 0, 2, 100).size(), 1);
    // Point 2 is the newest day; a click there finds its newest bet at the top of the list.
    EXPECT_EQ(ChartPeriod(list, ChartGrouping::Day, 2)->key, QDate(2024, 3, 4));
    // Rows run newest first, the middle day's two bets sitting at rows 1 and 2, so its point maps
    // to row 1.
    EXPECT_EQ(ChartRowOfPoint(list, ChartGrouping::Day, 1), 1);
    EXPECT_EQ(ChartPeriod(list, ChartGrouping::Day, 3), nullptr);
    // Bet point 0 is the oldest bet, in the bottom row, 3.
    EXPECT_EQ(ChartBetRow(list, 0), 3);
}

TEST(ChartPaging, PagesOfTheSeries)
{
    struct Case {
        int points, perPage;
        bool all;
        int page;
        int pages, shownPage, first, count;
        bool on;
    };
    // Per these cases: 250 points at 100 a page give 3 pages, page 3 starts at 200 with 50, and a
    // page past the end or page 0 shows the last; showing all, a size of 0 or less, or one page's
    // worth turns paging off.
    const Case cases[] = {
        {250, 100, false, 1, 3, 1, 0, 100, true},  {250, 100, false, 3, 3, 3, 200, 50, true},
        {250, 100, false, 7, 3, 3, 200, 50, true}, {250, 100, true, 2, 1, 1, 0, 250, false},
        {100, 100, false, 1, 1, 1, 0, 100, false}, {101, 100, false, 0, 2, 2, 100, 1, true},
        {250, 0, false, 1, 1, 1, 0, 250, false},   {250, -5, false, 1, 1, 1, 0, 250, false},
        {0, 100, false, 1, 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        const ChartPaging p = PageChart(c.points, c.perPage, c.all, c.page);
        SCOPED_TRACE(testing::Message() << c.points << "/" << c.perPage << " page " << c.page);
        EXPECT_EQ(p.pages, c.pages);
        EXPECT_EQ(p.page, c.shownPage);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(p.on(), c.on);
    }
    // The label joins the shown page, the given word and the page count.
    EXPECT_EQ(ChartPageLabel(PageChart(250, 100, false, 1), QStringLiteral("of")), QStringLiteral("1 of 3"));
}

TEST(ChartPaging, PointsPerPageAndMarks)
{
    // Empty, non-numeric or decimal text falls back to 100; surrounding spaces are accepted.
    EXPECT_EQ(PointsPerPageFromText(QStringLiteral("abc")), 100);
    EXPECT_EQ(PointsPerPageFromText(QString()), 100);
    EXPECT_EQ(PointsPerPageFromText(QStringLiteral("1.5")), 100);
    EXPECT_EQ(PointsPerPageFromText(QStringLiteral(" 40 ")), 40);
    // Only (100, 100) forces marks off here; lowering either argument by one keeps them.
    EXPECT_TRUE(ChartMarksForcedOff(100, 100));
    EXPECT_FALSE(ChartMarksForcedOff(99, 250));
    EXPECT_FALSE(ChartMarksForcedOff(100, 99));
}

TEST(ChartInfo, ResultsRowCutsTheShare)
{
    // Three wins of seven is 42.86 %, shown as 42: the share is cut, not rounded, and no bets give
    // 0 %.
    EXPECT_EQ(PeriodResultsText(3, 2, 1, 7), QStringLiteral("+3 -2 =1 (42%)"));
    EXPECT_EQ(PeriodResultsText(0, 0, 0, 0), QStringLiteral("+0 -0 =0 (0%)"));
}

// Seven bets share the second day: three wins of 10, two losses, a return and a pending bet.
// Turnover counts all seven as 70, profit is 30 − 20 = +10, and the one earlier bet makes this day
// point 1.
TEST_F(ChartSeriesTest, DayPanelShowsTheDaysFigures)
{
    const QDate day(2024, 3, 2);
    for (int i = 0; i < 3; ++i) {
        single(2, 10, 2, 10, day);
    }
    single(2, 10, 0, -10, day);
    single(2, 10, 0, -10, day);
    single(2, 10, 1, 0, day);
    single(2, 10, OutcomePending, 0, day);
    single(2, 10, 2, 10, QDate(2024, 3, 1));
    ctx.lang.set(713, QStringLiteral("Bets:"));
    ctx.lang.set(714, QStringLiteral("Results:"));
    ctx.lang.set(715, QStringLiteral("Turnover:"));
    ctx.lang.set(716, QStringLiteral("Profit:"));
    ctx.lang.set(750, QStringLiteral("Loss:"));
    const BetList& list = refresh();
    const PeriodEntry* entry = ChartPeriod(list, ChartGrouping::Day, 1);
    ASSERT_NE(entry, nullptr);
    const QVector<InfoStep> steps = PeriodInfoSteps(*entry, ChartGrouping::Day, ctx.lang, ctx.settings, 250);
    EXPECT_EQ(texts(steps),
              QStringLiteral("02.03.2024|Bets:|7|Results:|+3 -2 =1 (42%)|Turnover:|70 USD|Profit:|+10 USD"));
    EXPECT_EQ(steps.last().colour, ctx.settings.WinColor);
    // The hint joins its parts with '@'; the 20 USD equals the two losses of 10.
    EXPECT_EQ(DayHint(*entry, ctx.lang, ctx.settings),
              QStringLiteral("02.03.2024@") + ctx.lang[752] +
                  QStringLiteral(" 20 USD@Profit: 10 USD@Turnover: 70 USD"));
}

// A single of 10 at 2.5 that made 15; entry 746 joins stake and odds, and a row index past the one
// row gives no steps.
TEST_F(ChartSeriesTest, BetPanelShowsTheBet)
{
    single(2.5, 10, 2.5, 15);
    ctx.lang.set(746, QStringLiteral("@"));
    const BetList& list = refresh();
    const QString shown = texts(BetInfoSteps(list.rows, 0, ctx.lang, ctx.settings, 250));
    EXPECT_TRUE(shown.contains(QStringLiteral("15 USD"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("10 USD @ 2.5"))) << shown.toStdString();
    EXPECT_TRUE(BetInfoSteps(list.rows, 5, ctx.lang, ctx.settings, 250).isEmpty());
}
