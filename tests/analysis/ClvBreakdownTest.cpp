#include "analysis/ClvBreakdown.h"

#include "betlist/ListFixture.h"
#include "journal/ClosingOdds.h"

namespace
{
// Four settled singles with a close at two bookmakers and in two sports, over three days, and
// two bets that have no say: a pending one with a close and a settled one without.
class ClvBreakdownTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        pinnacle = makeBookmaker(db, QStringLiteral("pinnacle"));
        pinnacleAccount = makeAccount(db, pinnacle);
        tennis = makeSport(db, QStringLiteral("Tennis"));
        const QDate march1(2024, 3, 1), march2(2024, 3, 2), march5(2024, 3, 5);
        // Bookie, football: +5 %, won 11.
        closed(w.bookie, w.account, w.sport, 2.10, 10, true, march1, 2.00);
        // Bookie, tennis: 1.4 against 1.5 is −6.67 %, lost 30.
        closed(w.bookie, w.account, tennis, 1.40, 30, false, march2, 1.50);
        // pinnacle, football: +10 %, lost 20.
        closed(pinnacle, pinnacleAccount, w.sport, 3.30, 20, false, march2, 3.00);
        // pinnacle, football: at the close, won 8.
        closed(pinnacle, pinnacleAccount, w.sport, 1.80, 10, true, march5, 1.80);
        const int pending = single(2.5, 10, OutcomePending, 0, march5);
        EXPECT_EQ(SetClosingOdds(db, {pending, 0, 2.0, QString(), march5}), ClosingOddsRefusal::None);
        single(2.0, 50, 2.0, 50, march5);
        refresh();
        bets = CollectListedClvBets(ctx.list->rows, ReadClosingOdds(db));
    }

    void closed(int bookie, int account, int sport, double odds, double stake, bool won, const QDate& day,
                double close)
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        BetRecord b = row(id, BetSingle, odds, stake, won ? odds : 0, won ? stake * (odds - 1) : -stake, day);
        b.bookieId = bookie;
        b.accountId = account;
        b.sportId = sport;
        InsertBetRecord(db, b);
        ASSERT_EQ(SetClosingOdds(db, {id, 0, close, QString(), day}), ClosingOddsRefusal::None);
    }

    int pinnacle = 0, pinnacleAccount = 0, tennis = 0;
    QList<ListedClvBet> bets;
};

struct Expected {
    const char* name;
    int bets;
    double meanClv;
};

void ExpectGroups(const QList<ClvGroup>& groups, const std::vector<Expected>& expected)
{
    ASSERT_EQ(groups.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(groups[qsizetype(i)].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(groups[qsizetype(i)].bets, expected[i].bets);
        EXPECT_NEAR(groups[qsizetype(i)].meanClv, expected[i].meanClv, 1e-12);
    }
}
} // namespace

TEST_F(ClvBreakdownTest, GroupsByBookmakerSportAndOddsBandWeighingByStake)
{
    ASSERT_EQ(bets.size(), 4);
    const ClvBreakdowns b = BreakDownClv(ctx.list->rows, bets, DefaultOddsK1, DefaultOddsK2);
    // Names sort without regard to case: "Bookie" before "pinnacle".
    ExpectGroups(b.byBookmaker, {{"Bookie", 2, (10 * 0.05 - 30 * (1 - 1.4 / 1.5)) / 40},
                                 {"pinnacle", 2, (20 * 0.10 + 0) / 30}});
    ExpectGroups(b.bySport,
                 {{"Football", 3, (10 * 0.05 + 20 * 0.10 + 0) / 40}, {"Tennis", 1, 1.4 / 1.5 - 1}});
    ExpectGroups({b.byOddsBand.begin(), b.byOddsBand.end()},
                 {{"< 1.5", 1, 1.4 / 1.5 - 1}, {"1.5–2", 1, 0}, {"> 2", 2, (10 * 0.05 + 20 * 0.10) / 30}});
    EXPECT_NEAR(b.byBookmaker[0].beatShare, 0.5, 1e-12);

    // The band limits are the ones given: 1.8 is above a K2 of 1.79, and nothing is below 1.
    const ClvBreakdowns moved = BreakDownClv(ctx.list->rows, bets, 1, 1.79);
    ExpectGroups({moved.byOddsBand.begin(), moved.byOddsBand.end()},
                 {{"< 1", 0, 0}, {"1–1.79", 1, 1.4 / 1.5 - 1}, {"> 1.79", 3, (10 * 0.05 + 20 * 0.10) / 40}});
}

TEST_F(ClvBreakdownTest, TheRunningProfitsGoDayByDayOldestFirst)
{
    const QList<ClvDayTotals> series = CumulativeClvProfit(ctx.list->rows, bets);
    struct Day {
        QDate date;
        int bets;
        double implied, actual;
    };
    // The close implies stake × value per bet; the actual profit is what each bet made.
    const Day days[] = {
        {QDate(2024, 3, 1), 1, 0.5, 11},
        {QDate(2024, 3, 2), 3, 0.5 - 2 + 2, 11 - 30 - 20},
        {QDate(2024, 3, 5), 4, 0.5, 11 - 50 + 8},
    };
    ASSERT_EQ(series.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(days[i].date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(series[i].date, days[i].date);
        EXPECT_EQ(series[i].bets, days[i].bets);
        EXPECT_NEAR(series[i].impliedProfit, days[i].implied, 1e-9);
        EXPECT_NEAR(series[i].actualProfit, days[i].actual, 1e-9);
    }
    // The last point is the whole list's figures, made by the one rule.
    const ClvFigures whole = SummariseClv(CollectClvBets(ctx.list->rows, ReadClosingOdds(db)));
    EXPECT_NEAR(series.last().impliedProfit, whole.impliedProfit, 1e-9);
    EXPECT_NEAR(series.last().actualProfit, whole.actualProfit, 1e-9);
}

TEST_F(ClvBreakdownTest, AListWithoutClosesHasNoGroupsAndNoSeries)
{
    const ClvBreakdowns b = BreakDownClv(ctx.list->rows, {}, DefaultOddsK1, DefaultOddsK2);
    EXPECT_TRUE(b.byBookmaker.isEmpty());
    EXPECT_TRUE(b.bySport.isEmpty());
    for (const ClvGroup& band : b.byOddsBand) {
        EXPECT_EQ(band.bets, 0);
    }
    EXPECT_TRUE(CumulativeClvProfit(ctx.list->rows, {}).isEmpty());
}
