#include "ListFixture.h"

#include "analysis/ChartSeries.h"
#include "betlist/BetRows.h"
#include "core/Numbers.h"
#include "journal/Settlement.h"
#include "tools/GenerateBets.h"

namespace
{

class SettledFiguresTest : public ListFixture
{
protected:
    // The balance the bet-grouped chart ends at.
    double chartEnd(const BetList& list) const
    {
        const int points = ChartPointCount(list, ChartGrouping::Bet);
        const QVector<ChartPoint> last =
            ChartPoints(list, ChartGrouping::Bet, ChartValue::Balance, ctx.settings.Precision, points - 1, 1);
        return last.isEmpty() ? 0.0 : last.first().value;
    }
    // The profit the statistics panel reads, unrounded.
    static double statisticsProfit(const BetList& list)
    {
        return list.figures.panel.Returned - list.figures.panel.Turnover;
    }
};

TEST(BetCountsSettled, OneRuleForEveryType)
{
    struct Case {
        int type;
        LegTally tally;
        bool settled;
    };
    const Case cases[] = {
        {BetSingle, {1, 1, 0, false}, false},
        {BetSingle, {1, 0, 1, false}, true},  // decided, the pass has not booked it yet
        {BetExpress, {3, 2, 1, false}, true}, // a lost leg decides while others wait
        {BetExpress, {3, 1, 0, false}, false},
        {BetExpress, {3, 0, 0, true}, true},
        {BetSystem, {3, 0, 1, false}, false}, // a system counts by its booked payment
        {BetSystem, {3, 0, 1, true}, true},
        {BetSurebet, {2, 1, 0, false}, false}, // one leg decided and booked, one pending
        {BetSurebet, {2, 0, 1, true}, true},
        {BetBonus, {1, 0, 0, false}, false},
        {BetBonus, {1, 0, 0, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " pending " << c.tally.pending << " lost "
                                        << c.tally.lost << " booked " << c.tally.booked);
        EXPECT_EQ(BetCountsSettled(c.type, c.tally), c.settled);
    }
}

TEST_F(SettledFiguresTest, ALostExpressCountsItsStakeEverywhereAndPromisesNoProfit)
{
    const int express = makeMultiLeg(db, w, BetExpress, {1.5, 2.0, 3.0}, {0, OutcomePending, 1.5}, 10);
    SettleBets(db); // a pending leg keeps the express unbooked
    const BetList& list = refresh();
    ASSERT_EQ(list.rows.count(), 1);
    EXPECT_EQ(list.rows.bet(0).id, express);
    EXPECT_EQ(cell(0, BetCol::Payment), "");
    EXPECT_EQ(cell(0, BetCol::PotentialProfit), "");
    EXPECT_EQ(list.panel.Panel4, "1");
    EXPECT_EQ(list.panel.Panel6, "0");
    EXPECT_EQ(list.panel.Panel8, "-10");
    EXPECT_DOUBLE_EQ(chartEnd(list), -10);
    EXPECT_DOUBLE_EQ(list.stats.series[SeriesDay].entries.at(0).profit, -10);
}

TEST_F(SettledFiguresTest, AHalfDecidedSurebetShowsNoResultAndAddsNothingYet)
{
    const int other = makeBookmaker(db, QStringLiteral("Other"));
    const int otherAccount = makeAccount(db, other);
    const int surebet = makeSurebet(
        db, w, {{w.bookie, w.account, 2.1, 10, 0}, {other, otherAccount, 2.5, 15, OutcomePending}});
    // The pending leg was placed for a profile of its own.
    const int own = makeProfile(db, QStringLiteral("Arbitrage"));
    db.exec(QStringLiteral("update bets set id_profile_bet=:1 where id_bet=:2 and param3_bet=1"),
            {own, surebet});
    SettleBets(db); // books the lost leg alone
    const BetList& list = refresh();
    ASSERT_EQ(list.rows.count(), 1);
    EXPECT_TRUE(cell(0, BetCol::Payment).startsWith("-10|=|"));
    EXPECT_EQ(cell(0, BetCol::Total), "");
    EXPECT_EQ(cell(0, BetCol::MainPendingStake), "15"); // the pending leg's stake alone
    // Each leg's stake goes to its own profile.
    const QVector<BreakdownEntry>& profiles = list.stats.breakdowns[BreakdownProfile].entries;
    ASSERT_EQ(profiles.size(), 2);
    EXPECT_EQ(profiles[0].name, "Main");
    EXPECT_DOUBLE_EQ(profiles[0].stake, 10);
    EXPECT_EQ(profiles[1].name, "Arbitrage");
    EXPECT_DOUBLE_EQ(profiles[1].stake, 15);
    EXPECT_EQ(list.panel.Panel4, "0");
    EXPECT_EQ(list.panel.Panel6, "1");
    EXPECT_EQ(list.panel.Panel8, "0");
    EXPECT_DOUBLE_EQ(chartEnd(list), 0);
    EXPECT_DOUBLE_EQ(list.stats.series[SeriesDay].entries.at(0).profit, 0);
}

TEST_F(SettledFiguresTest, TheChartsLastBalanceIsTheStatisticsProfitOnGeneratedJournals)
{
    for (const quint32 seed : {20240301u, 7u}) {
        SCOPED_TRACE(seed);
        TestContext fresh;
        GenerateOptions options;
        options.bets = 1500;
        options.seed = seed;
        options.lastDay = today;
        options.years = 2;
        options.pendingShare = 0.2; // many open expresses with a lost leg and half-decided surebets
        GenerateBets(fresh.db(), options);
        fresh.ctx().rates.reload(fresh.db());
        ASSERT_TRUE(RefreshBetList(fresh.ctx(), today, {}).ok);
        const BetList& list = *fresh.ctx().list;
        ASSERT_EQ(list.rows.count(), 1500);
        const int precision = fresh.ctx().settings.Precision;
        const double profit = statisticsProfit(list);
        EXPECT_NEAR(chartEnd(list), RoundToPrecision(profit, precision), 0.0051);
        // The day series ends at the same balance.
        EXPECT_NEAR(list.stats.series[SeriesDay].entries.first().balance, profit, 0.0051);
        // The panel's text is the chart's figure.
        EXPECT_EQ(QString(list.panel.Panel8).remove(QLatin1Char(',')).remove(QLatin1Char('+')),
                  RoundedText(chartEnd(list), precision));
    }
}

} // namespace
