/*
 * Checks how listed bets turn into the statistics panel's figures, hints and extremes, the summary
 * texts, the breakdowns by sport, bookmaker and profile, and the day, week, month and year series.
 * The text and arithmetic functions FillPanelFigures, PotentialProfit, SystemPotentialProfit,
 * BreakdownGridRows and SortBreakdownRows are called directly; the fixture tests insert bets
 * through the ListFixture helpers, refresh the list and read panel, summary, figures and stats
 * from the result. List rows come newest first, so row 0 is the latest bet.
 */
#include "ListFixture.h"

#include "betlist/PotentialProfit.h"
#include "betlist/StatTexts.h"

namespace
{

// Adds nothing to ListFixture; it gives the fixture tests below their own suite name.
class StatisticsTest : public ListFixture
{
};

TEST(PanelFigures, AmountsRoundAndSignAsThePanelShowsThem)
{
    struct Case {
        double turnover, returned;
        int precision;
        const char *panel7, *panel8, *panel9;
    };
    // Precision is a power of ten: -2 rounds to hundredths, 0 to whole units. Panel7 is the
    // turnover, Panel8 the signed profit and Panel9 the ROI. In the fourth case the profit is
    // -234.5, which rounds half to even to -234, and the ROI is -234.5 / 1234.5 * 100 ≈ -18.995,
    // shown as -19. In the last case the profit -0.0004 rounds to zero at thousandths and shows
    // neither a sign nor a minus.
    const Case cases[] = {
        {0, 0, 0, "0", "0", "0"},                  // no settled bet: no "+"
        {100, 100.004, -2, "100", "0", "0"},       // 0.004 at hundredths is "0", no "+"
        {100, 100.006, -2, "100", "+.01", "0.01"}, // decimals only as needed
        {1234.5, 1000, 0, "1,234", "-234", "-19"}, // half to even, thousands separated
        {20, 30.5, -1, "20", "+10.5", "52.5"},
        {1000, 999.9996, -3, "1,000", "0", "0"},
    };
    for (const Case& c : cases) {
        ListCounters counters;
        counters.Turnover = c.turnover;
        counters.Returned = c.returned;
        StatPanelTexts t;
        FillPanelFigures(t, 3, counters, c.precision);
        EXPECT_EQ(t.Panel7, c.panel7) << c.turnover << " " << c.returned;
        EXPECT_EQ(t.Panel8, c.panel8) << c.turnover << " " << c.returned;
        EXPECT_EQ(t.Panel9, c.panel9) << c.turnover << " " << c.returned;
    }
}

TEST(PanelFigures, HintsGiveSharesOfTheSettledBets)
{
    ListCounters c;
    c.WinCount = 1;
    c.LossCount = 2;
    c.PendingCount = 1;
    StatPanelTexts t;
    FillPanelFigures(t, 4, c, 0);
    EXPECT_EQ(t.Panel3Hint, "33.3%");
    EXPECT_EQ(t.Panel4Hint, "66.7%");
    EXPECT_EQ(t.Panel5Hint, "0%");
    // With 1 as the second argument the win share hint is empty.
    FillPanelFigures(t, 1, c, 0);
    EXPECT_EQ(t.Panel3Hint, "");
}

TEST(PotentialProfit, CountsEveryCombinationOfASystem)
{
    struct Case {
        std::vector<SystemLeg> legs;
        int k;
        double expected;
    };
    // A leg is {settled coefficient, odds}, where -1 marks an undecided leg that counts at its
    // odds and 0 a lost leg. The stake is spread evenly over the combinations of k legs: three
    // legs at k = 2 give three combinations of 10 each, so 30 + 36 + 27 - 30. In the third case
    // only the pair 2.0 × 1 survives, 20 - 30 = -10. Four legs at k = 3 give four combinations of
    // 10 returning 80 each. With fewer legs than k there is no combination and the result is 0.
    const Case cases[] = {
        {{{-1, 2.0}, {-1, 1.5}, {-1, 1.8}}, 2, 10 * 3.0 + 10 * 3.6 + 10 * 2.7 - 30},
        {{{2.0, 2.0}, {1.5, 1.5}, {0, 1.8}}, 2, 0},
        {{{-1, 2.0}, {1, 1.5}, {0, 1.8}}, 2, -10},
        {{{-1, 2.0}, {-1, 2.0}, {-1, 2.0}, {-1, 2.0}}, 3, 4 * (10 * 8.0 - 10)},
        {{{-1, 2.0}, {-1, 2.0}}, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SystemPotentialProfit(c.legs.size() == 4 ? 40 : 30, c.legs, c.k, -2), c.expected);
    }
    // 10 × 0.333 = 3.33 at hundredths; 10 × 0.85 = 8.5 rounds half to even to 8 at whole units.
    EXPECT_DOUBLE_EQ(PotentialProfit(10, 1.333, -2), 3.33);
    EXPECT_DOUBLE_EQ(PotentialProfit(10, 1.85, 0), 8);
}

TEST_F(StatisticsTest, NoSettledBetShowsZeroWithoutPlus)
{
    // A lone pending single: listed and pending count 1, its 10 shows in Panel13, and turnover,
    // profit and ROI stay at zero with no plus sign.
    single(2.0, 10, OutcomePending, 0);
    const BetList& list = refresh();
    EXPECT_EQ(list.panel.Panel2, "1");
    EXPECT_EQ(list.panel.Panel6, "1");
    EXPECT_EQ(list.panel.Panel7, "0");
    EXPECT_EQ(list.panel.Panel8, "0");
    EXPECT_EQ(list.panel.Panel9, "0");
    EXPECT_EQ(list.panel.Panel13, "10");
    EXPECT_EQ(list.summary.SummaryProfit, "0 USD");
    EXPECT_EQ(list.summary.MarkedProfitText, "0 USD");
}

TEST_F(StatisticsTest, CountsWinsLossesReturnsAndTheProfit)
{
    // One win of 10, one loss of 10, one return and one pending 20: only the three settled bets
    // make the turnover 30, the profit nets to 0 and the win share is 1 of 3.
    single(2.0, 10, 2.0, 10);
    single(2.0, 10, 0, -10);
    single(2.0, 10, 1, 0);
    single(3.0, 20, OutcomePending, 0);
    const BetList& list = refresh();
    EXPECT_EQ(list.panel.Panel3, "1");
    EXPECT_EQ(list.panel.Panel4, "1");
    EXPECT_EQ(list.panel.Panel5, "1");
    EXPECT_EQ(list.panel.Panel6, "1");
    EXPECT_EQ(list.panel.Panel7, "30");
    EXPECT_EQ(list.panel.Panel8, "0");
    EXPECT_EQ(list.panel.Panel13, "20");
    EXPECT_EQ(list.panel.Panel3Hint, "33.3%");
    EXPECT_EQ(list.summary.SummaryTurnover, "30 USD");
    EXPECT_EQ(list.summary.SummaryRoi, "0%");
    EXPECT_EQ(list.summary.SummaryPending, "20 USD");
}

TEST_F(StatisticsTest, WithNoLostSingleTheLowestLostOddsReadNone)
{
    // No lost single exists, so the lowest lost odds read "none" with an empty hint, while the
    // highest won odds, 2.5, carry the bet's event as hint.
    single(1.8, 10, 1.8, 8);
    single(2.5, 10, 2.5, 15);
    single(1.5, 10, OutcomePending, 0);
    const BetList& list = refresh();
    EXPECT_EQ(list.panel.MinKLabel, "Min lost odds none");
    EXPECT_EQ(list.panel.MinKHint, "");
    EXPECT_EQ(list.panel.MaxKLabel, "Max won odds 2.5");
    EXPECT_EQ(list.panel.MaxKHint, "Football >> Premier League >> Arsenal - Chelsea");
}

TEST_F(StatisticsTest, BalanceExtremesAndDrawdown)
{
    // Three days: lose 10, lose 10, win 10.
    single(2.0, 10, 0, -10, QDate(2024, 3, 1));
    single(2.0, 10, 0, -10, QDate(2024, 3, 2));
    single(2.0, 10, 2.0, 10, QDate(2024, 3, 3));
    const BetList& list = refresh();
    // Oldest first: -10, -20, -10; the balance never rises above 0.
    EXPECT_EQ(cell(2, BetCol::Balance), "-10");
    // The balance starts at 0 before the first bet, so the maximum is 0 on the first day and the
    // drawdown runs from that 0 down to -20 on the second.
    EXPECT_EQ(cell(1, BetCol::Balance), "-20");
    EXPECT_EQ(cell(0, BetCol::Balance), "-10");
    EXPECT_EQ(list.panel.MaxBalLabel, "Max balance 0 USD");
    EXPECT_EQ(list.panel.MaxBalHint, "2024-03-01");
    EXPECT_EQ(list.panel.MinBalLabel, "Min balance -20 USD");
    EXPECT_EQ(list.panel.MinBalHint, "2024-03-02");
    EXPECT_EQ(list.panel.ProsadkaLabel, "Drawdown 20 USD");
    EXPECT_EQ(list.panel.ProsadkaHint, "2024-03-01-2024-03-02");
    EXPECT_EQ(list.panel.MaxWinLabel, "Biggest win 10 USD");
    EXPECT_EQ(list.panel.MaxWinHint, cell(0, BetCol::Hint));
    EXPECT_EQ(list.panel.MaxLosLabel, "Biggest loss -10 USD");
    // Both losses are -10; the older bet, row 2, is the one reported.
    EXPECT_EQ(list.panel.MaxLosHint, cell(2, BetCol::Hint)); // ties keep the older bet
}

TEST_F(StatisticsTest, CombinationsEnterTheSportBreakdownOnlyWithOneSport)
{
    const int tennis = makeSport(db, QStringLiteral("Tennis"));
    // The first express has both legs in football; the second mixes football and tennis and so
    // stays out of the sport breakdown.
    multi(BetExpress, {1.5, 2.0}, {2.0, 1.5}, 10, 20);
    multi(BetExpress, {1.5, 2.0}, {0, 2.0}, 20, -20, 0, {w.sport, tennis});
    const BetList& list = refresh();
    const QVector<BreakdownEntry>& sports = list.stats.breakdowns[BreakdownSport].entries;
    ASSERT_EQ(sports.size(), 1);
    EXPECT_EQ(sports[0].name, "Football");
    EXPECT_DOUBLE_EQ(sports[0].stake, 10);
    EXPECT_DOUBLE_EQ(sports[0].payment, 20);
    // Both share the championship and every other name.
    EXPECT_EQ(list.stats.breakdowns[BreakdownChamp].entries.size(), 1);
    // Breakdowns other than sport take both bets: the bookmaker's stake is 10 + 20 = 30, and the
    // profile's payment nets 20 and -20 to 0.
    EXPECT_DOUBLE_EQ(list.stats.breakdowns[BreakdownBookie].entries[0].stake, 30);
    EXPECT_DOUBLE_EQ(list.stats.breakdowns[BreakdownProfile].entries[0].payment, 0);

    // The first row is a header with the caption for the given id, then one row per entry with
    // turnover, profit and ROI as texts.
    const QVector<QStringList> rows =
        BreakdownGridRows(list.stats.breakdowns[BreakdownBookie], 23, ctx.lang, 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({ctx.lang[23], "Turnover", "Profit", "ROI"}));
    EXPECT_EQ(rows[1], QStringList({"Bookie", "30", "0", "0"}));
}

TEST_F(StatisticsTest, ComboLineBreakCountsOnlyTheMatchingLegsOfAnExpress)
{
    const int tennis = makeSport(db, QStringLiteral("Tennis"));
    // A 30 stake over three legs where only the middle tennis leg won at 2.0; the filter then
    // keeps that leg alone.
    multi(BetExpress, {1.5, 2.0, 1.8}, {0, 2.0, 1.8}, 30, -30, 0, {w.sport, tennis, w.sport});
    ctx.filters.FilterSport = QStringLiteral(" and id_sport_bet in (%1)").arg(tennis);
    ctx.filters.ListText[FilterTagSport] = QStringLiteral("tenn");
    ctx.settings.ComboLineBreak = true;
    const BetList* list = &refresh();
    // With the line break on, the matching leg counts as its own bet: a third of 30 is 10, and it
    // won at 2.0, so +10 and one win with no loss.
    EXPECT_EQ(list->panel.Panel7, "10");  // one third of the stake
    EXPECT_EQ(list->panel.Panel8, "+10"); // its leg won at 2.0
    EXPECT_EQ(list->panel.Panel3, "1");
    EXPECT_EQ(list->panel.Panel4, "0");
    // The marked figures count the bet whole.
    EXPECT_EQ(list->summary.MarkedTurnoverText, "30 USD");
    // Marked figures ignore the line break: the whole express, 30 staked and lost.
    EXPECT_EQ(list->summary.MarkedProfitText, "-30 USD");

    // Without the line break the express counts once, whole.
    ctx.settings.ComboLineBreak = false;
    // Off again, the lost express counts whole as one loss of 30.
    list = &refresh();
    EXPECT_EQ(list->panel.Panel7, "30");
    EXPECT_EQ(list->panel.Panel8, "-30");
    EXPECT_EQ(list->panel.Panel4, "1");

    // The "all" entry sets no list: every leg matches and the bet counts whole.
    ctx.settings.ComboLineBreak = true;
    // Setting the sport list text to this caption leaves every leg matching, so the express counts
    // whole even with the line break on.
    ctx.filters.ListText[FilterTagSport] = ctx.lang[34];
    list = &refresh();
    EXPECT_EQ(list->panel.Panel7, "30");
}

TEST_F(StatisticsTest, TeamListsMatchEitherSide)
{
    const int other = makeTeam(db, w.sport, QStringLiteral("Everton"));
    // Both records share one express id; record b becomes the second leg with a different home
    // team and no away team.
    const int express = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    BetRecord a = row(express, BetExpress, 2.0, 20, 2.0, 20);
    BetRecord b = row(express, BetExpress, 2.0, 20, 2.0, 20);
    b.leg = 1;
    b.team1Id = other;
    b.team2Id = 0;
    InsertBetRecord(db, a);
    InsertBetRecord(db, b);
    ctx.filters.ListText[FilterTagTeam2] = QStringLiteral("arsenal");
    const BetList* list = &refresh();
    // Only one of the two legs matches, so half of the 20 stake, 10, is counted.
    EXPECT_EQ(list->panel.Panel7, "10");
    ctx.filters.ListText[FilterTagTeam1] = QStringLiteral("everton");
    list = &refresh();
    // The home-team list adds the second leg, and the whole 20 is counted.
    EXPECT_EQ(list->panel.Panel7, "20");
}

TEST_F(StatisticsTest, TogglingAMarkRecountsOnlyTheMarkedFigures)
{
    single(2.0, 10, 2.0, 10);
    single(2.0, 10, 0, -10);
    refresh();
    // Row 0 is the newer, lost bet; its mark turns off, so the marked figures keep only the win:
    // 10 staked, +10, ROI 100%.
    ToggleExportMark(ctx, 0);
    const BetList& list = *ctx.list;
    EXPECT_EQ(cell(0, BetCol::Mark), "0");
    // The panel's own turnover still counts both bets; only the marked figures are recounted.
    EXPECT_EQ(list.panel.Panel7, "20");
    EXPECT_EQ(list.summary.MarkedTurnoverValue, "10");
    EXPECT_EQ(list.summary.MarkedProfitText, "+10 USD");
    EXPECT_EQ(list.summary.MarkedRoiText, "100%");
    EXPECT_EQ(list.figures.marked.WinCount, 1);
    EXPECT_EQ(list.figures.marked.LossCount, 0);
}

TEST_F(StatisticsTest, PeriodSeriesGroupByDayWeekMonthAndYear)
{
    // 2024-02-28 is a Wednesday and 2024-03-03 the Sunday of the same week, so both fall in the
    // week keyed by Monday 2024-02-26; Monday 2024-03-04 starts a new week.
    single(2.0, 10, 2.0, 10, QDate(2024, 2, 28)); // Wednesday
    single(2.0, 10, 0, -10, QDate(2024, 3, 3));   // Sunday of the same week
    single(2.0, 10, OutcomePending, 0, QDate(2024, 3, 4));
    const BetList& list = refresh();
    const auto& weeks = list.stats.series[SeriesWeek].entries;
    // Entries come newest first, and a week's balance is the running total up to its end: 10 - 10
    // = 0.
    ASSERT_EQ(weeks.size(), 2);
    EXPECT_EQ(weeks[0].key, QDate(2024, 3, 4));
    EXPECT_EQ(weeks[1].key, QDate(2024, 2, 26));
    EXPECT_EQ(weeks[1].count, 2);
    EXPECT_EQ(weeks[1].wins, 1);
    EXPECT_EQ(weeks[1].losses, 1);
    EXPECT_EQ(weeks[0].pending, 1);
    EXPECT_DOUBLE_EQ(weeks[1].balance, 0);
    const auto& months = list.stats.series[SeriesMonth].entries;
    ASSERT_EQ(months.size(), 2);
    // March's profit is -10 and ends the running balance at 0, while February ends it at 10.
    EXPECT_EQ(months[0].key, QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(months[0].profit, -10);
    EXPECT_DOUBLE_EQ(months[0].balance, 0);
    EXPECT_DOUBLE_EQ(months[1].balance, 10);
    EXPECT_EQ(list.stats.series[SeriesYear].entries.size(), 1);
    EXPECT_EQ(list.stats.series[SeriesDay].entries.size(), 3);
}

TEST(BreakdownRows, SortByNameOrLargestValueFirst)
{
    QVector<QStringList> rows = {{"Name", "T", "P", "R"},
                                 {"beta", "10", "1", "10"},
                                 {"Alpha", "5", "2", "40"},
                                 {"gamma", "20", "-1", "-5"}};
    // Column 0 sorts by name without regard to case, so "Alpha" comes before "beta".
    SortBreakdownRows(rows, 0);
    EXPECT_EQ(rows[1][0], "Alpha");
    EXPECT_EQ(rows[2][0], "beta");
    // A numeric column sorts largest first: turnover 20 (gamma) first, 5 (Alpha) last.
    SortBreakdownRows(rows, 1);
    EXPECT_EQ(rows[1][0], "gamma");
    EXPECT_EQ(rows[3][0], "Alpha");
    // By ROI, Alpha's 40 leads; the header row stays at the top whatever the column.
    SortBreakdownRows(rows, 3);
    EXPECT_EQ(rows[1][0], "Alpha");
    EXPECT_EQ(rows[0][0], "Name");
}

} // namespace
