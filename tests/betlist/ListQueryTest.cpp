/*
 * Builds bets through the fixture's helpers, sets view flags and filter fragments on the context,
 * then refreshes the list and compares the listed bet ids and cell texts with the expected ones.
 * Other tests check the SQL text that view settings produce, whether the join statement's rows
 * match the legs the list shows, that a refused filter or a failing database leaves the context's
 * list object unchanged, that unreadable values count as zero, and that presets load by a bound
 * name.
 */
#include "ListFixture.h"

#include "betlist/ListQuery.h"
#include "betlist/RefreshBetList.h"
#include "betlist/ViewSettings.h"

#include <QSqlQuery>

namespace
{

// Adds the ids of one bet per kind of outcome, filled in by makeOutcomes.
class ListQueryTest : public ListFixture
{
protected:
    // Bet ids, all zero until makeOutcomes runs.
    int won = 0, lost = 0, returned = 0, pending = 0, halfWon = 0, bonus = 0;

    // Five singles at odds 2.0 and stake 10: won (outcome 2, payment 10), lost (0, -10), returned
    // (1, 0), pending and half won (1.5, 5), plus a bonus row of 25 at odds 1.
    void makeOutcomes()
    {
        won = single(2.0, 10, 2.0, 10);
        lost = single(2.0, 10, 0, -10);
        returned = single(2.0, 10, 1, 0);
        pending = single(2.0, 10, OutcomePending, 0);
        halfWon = single(2.0, 10, 1.5, 5);
        // The bonus takes its own id and goes through row() because single() always inserts the
        // BetSingle type.
        bonus = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        InsertBetRecord(db, row(bonus, BetBonus, 1, 25, 1, 25));
    }
};

TEST_F(ListQueryTest, SettledOutcomesFilterAsTheViewAsks)
{
    makeOutcomes();
    // Sets the five view flags and lists the bets, sorted so the check ignores the list's
    // newest-first order.
    auto ids = [&](bool calc, bool noCalc, bool win, bool los, bool ret) {
        ctx.view.Calc = calc;
        ctx.view.NoCalc = noCalc;
        ctx.view.Win = win;
        ctx.view.Los = los;
        ctx.view.Ret = ret;
        QList<int> got = listedIds();
        std::sort(got.begin(), got.end());
        return got;
    };
    const QList<int> settled = {won, lost, returned, halfWon, bonus};
    EXPECT_EQ(ids(true, false, true, true, true), settled);
    // With none of Win, Los and Ret set, the settled view lists every settled bet, just as it does
    // with all three set.
    EXPECT_EQ(ids(true, false, false, false, false), settled);
    // Neither settled nor pending bets are asked for, so nothing is listed.
    EXPECT_EQ(ids(false, false, true, true, true), QList<int>());
    EXPECT_EQ(ids(false, true, true, true, true), QList<int>({pending}));
    // A bonus credit (outcome 1, positive payment) is neither a win nor a return.
    EXPECT_EQ(ids(true, false, true, false, false), QList<int>({won, halfWon}));
    // Ret alone keeps only outcome 1 with payment 0, so the bonus credit of 25 is left out.
    EXPECT_EQ(ids(true, false, false, false, true), QList<int>({returned}));
    EXPECT_EQ(ids(true, false, false, true, true), QList<int>({lost, returned}));
}

TEST_F(ListQueryTest, AnExpressWithOneMatchingLegIsListedWhole)
{
    const int tennis = makeSport(db, QStringLiteral("Tennis"));
    // A pending football single, which the tennis filter must drop.
    single(2.0, 10, OutcomePending, 0);
    const int express = multi(BetExpress, {1.5, 2.0, 1.8}, {OutcomePending, OutcomePending, OutcomePending},
                              30, 0, 0, {w.sport, tennis, w.sport});
    // The sport filter is an SQL fragment appended to the list query.
    ctx.filters.FilterSport = QStringLiteral(" and id_sport_bet in (%1)").arg(tennis);
    EXPECT_EQ(listedIds(), QList<int>({express}));
    // The Legs cell counts all three legs, not only the one that matched.
    EXPECT_EQ(cell(0, BetCol::Legs), "3");
    // Each leg's sport is followed by the separator "|=|", in leg order.
    EXPECT_EQ(cell(0, BetCol::Sport), "Football|=|Tennis|=|Football|=|");
}

TEST_F(ListQueryTest, DaysSevenListsTodayAndTheSixDaysBefore)
{
    // With today at 2024-03-10, the period runs from 03-04 to 03-10, so the bet dated 03-03 falls
    // outside it.
    const int todays = single(2.0, 10, OutcomePending, 0, today);
    const int sixAgo = single(2.0, 10, OutcomePending, 0, today.addDays(-6));
    single(2.0, 10, OutcomePending, 0, today.addDays(-7));
    ctx.view.Days = 7;
    EXPECT_EQ(listedIds(), QList<int>({todays, sixAgo}));
}

TEST_F(ListQueryTest, ListsNewestFirstAndMatchesTheJoinStatement)
{
    // Rows the join drops (a missing profile, a missing first team) and keeps (no round, no
    // second team), and a leg that alone passes the odds range.
    const int noSecondTeam = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    // Kept by the join even though the second team and the round are cleared.
    BetRecord b = row(noSecondTeam, BetSingle, 2.0, 10, OutcomePending, 0, QDate(2024, 3, 2));
    b.team2Id = 0;
    b.tourId = 0;
    InsertBetRecord(db, b);
    const int orphan = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    b = row(orphan, BetSingle, 2.0, 10, OutcomePending, 0, QDate(2024, 3, 3));
    // A profile id with no profile row makes the join drop this bet.
    b.profileId = 999;
    InsertBetRecord(db, b);
    // Odds 1.2, 5.0 and 1.3. Under KMin 4 only the second leg is in range, yet the bet is listed
    // with its other joined legs.
    const int express = multi(BetExpress, {1.2, 5.0, 1.3}, {2.0, 1, 0}, 10, -10);
    // Leg 2 gets a first team that does not exist, so the join drops that leg only.
    db.exec(QStringLiteral("update bets set id_team1_bet=999 where id_bet=:1 and param3_bet=2"), {express});
    const int latest = single(1.5, 10, 1.5, 5, QDate(2024, 3, 3));
    ctx.view.KMin = 4;
    ctx.view.KMax = 100;

    // The join statement's rows, written as id/leg in query order, are the expected list.
    QSqlQuery q = db.exec(BetListJoinStatement(ctx.view, ctx.filters), ListParameters(ctx.view, today));
    QStringList expected;
    while (q.next()) {
        expected << q.value(QStringLiteral("id_bet")).toString() + QLatin1Char('/') +
                        q.value(QStringLiteral("param3_bet")).toString();
    }
    const BetListStore& rows = refresh().rows;
    QStringList got;
    // Expands each listed bet into legs 0 to legs-1, so it matches the join rows only if the
    // dropped leg is the last one.
    for (int r = 0; r < rows.count(); ++r) {
        for (int k = 0; k < rows.bet(r).legs; ++k) {
            got << QString::number(rows.bet(r).id) + QLatin1Char('/') + QString::number(k);
        }
    }
    EXPECT_EQ(got, expected);
    // Only the express passes the odds range, and only with legs 0 and 1. The orphan and the
    // singles at 2.0 and 1.5 are left out.
    EXPECT_EQ(got, QStringList({QStringLiteral("%1/0").arg(express), QStringLiteral("%1/1").arg(express)}));

    ctx.view.KMin = 1;
    EXPECT_EQ(listedIds(), QList<int>({latest, noSecondTeam, express}));
    // Without a second team, the description ends at the first team with no " - ".
    EXPECT_EQ(cell(1, BetCol::Description), "Football >> Premier League >> Arsenal");
    EXPECT_EQ(cell(1, BetCol::Team2), "");
}

TEST_F(ListQueryTest, HiddenListsKeepOnlyTheirIds)
{
    ViewSettings v;
    v.HiddenProfiles = QStringLiteral("3, 7");
    v.HiddenSports = QStringLiteral("1,2) or (1=1");
    v.HiddenBookies = QStringLiteral("x");
    // Only whole-number entries survive. "1,2) or (1=1" keeps just 1, and "x" leaves no bookie
    // clause at all.
    EXPECT_EQ(ViewCondition(v), " and id_profile_bet not in (3,7) and id_sport_bet not in (1)");
}

TEST_F(ListQueryTest, ConditionTextsFollowTheView)
{
    ViewSettings v;
    v.Los = false;
    v.NoCalc = false;
    v.System = false;
    v.Trade = false;
    v.Live = 2;
    v.Exchange = 3;
    // Each setting that narrows the view adds its own " and" clause, in a fixed order.
    EXPECT_EQ(ViewCondition(v),
              " and ((outcome_bet>1 and payment_bet>0) or (outcome_bet=1 and payment_bet=0))"
              " and outcome_bet<>-1 and id_type_bet<>3 and id_type_bet<>5 and live_bet=0"
              " and param2_bet=2");
}

TEST_F(ListQueryTest, AFilterWithTextIsRefusedAndTheListStays)
{
    single(2.0, 10, OutcomePending, 0);
    BetList* before = &refresh();
    // A quoted text inside a filter fragment makes the refresh refuse the filter.
    ctx.filters.FilterTeam1 =
        QStringLiteral(" and id_team1_bet in (select id_team from teams where name_team='x')");
    const RefreshResult r = RefreshBetList(ctx, today, {});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // The context still holds the very same list object, so nothing was replaced.
    EXPECT_EQ(ctx.list.get(), before);
    // The either-side form of a team filter is accepted.
    ctx.filters.FilterTeam1 = QStringLiteral(" and (id_team1_bet in (1,2) or id_team2_bet in (1,2))");
    EXPECT_TRUE(RefreshBetList(ctx, today, {}).ok);
}

TEST_F(ListQueryTest, ADatabaseErrorKeepsThePreviousList)
{
    single(2.0, 10, OutcomePending, 0);
    BetList* before = &refresh();
    // With the table gone, the read fails with an error that names it. The earlier list and its
    // one row stay.
    db.exec(QStringLiteral("drop table bets"));
    const RefreshResult r = RefreshBetList(ctx, today, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("bets"))) << r.error.toStdString();
    EXPECT_EQ(ctx.list.get(), before);
    EXPECT_EQ(before->rows.count(), 1);
}

TEST_F(ListQueryTest, ValuesThatAreNoNumbersOrDatesCountAsZero)
{
    const int good = single(2.0, 10, 2.0, 10);
    const int bad = single(2.0, 10, 2.0, 10);
    // The text values in stake and payment read as 0, so this bet adds nothing to the balance.
    db.exec(QStringLiteral("update bets set stake_bet='abc', payment_bet='x' where id_bet=:1"), {bad});
    const int undated = single(2.0, 10, 2.0, 10);
    db.exec(QStringLiteral("update bets set date_bet='someday' where id_bet=:1"), {undated});
    BetList* list = &refresh();
    ASSERT_EQ(list->rows.count(), 2); // the undated bet is outside every period
    EXPECT_EQ(list->rows.bet(0).id, bad);
    EXPECT_EQ(cell(0, BetCol::Stake), "0");
    EXPECT_EQ(cell(0, BetCol::Payment), "0");
    // The good bet's profit of 10 plus the bad bet's 0 gives 10.
    EXPECT_EQ(cell(0, BetCol::Balance), "10");
    EXPECT_EQ(list->rows.bet(1).id, good);

    // A type code the program does not know is shown like a single.
    db.exec(QStringLiteral("update bets set id_type_bet=9 where id_bet=:1"), {good});
    list = &refresh();
    // The unknown type code is shown as it is, and the description keeps both teams as a single's
    // does.
    EXPECT_EQ(cell(1, BetCol::Type), "9");
    EXPECT_EQ(cell(1, BetCol::Description), "Football >> Premier League >> Arsenal - Chelsea");
    EXPECT_EQ(cell(1, BetCol::Balance), "10");
    // The type is set back so the express part below starts from the same two listed bets.
    db.exec(QStringLiteral("update bets set id_type_bet=1 where id_bet=:1"), {good});

    // An undated leg of a listed express lands at the bottom on its own; it adds 0 and the
    // balance goes on from there.
    const int express = multi(BetExpress, {2.0, 2.0}, {2.0, 2.0}, 10, 30);
    db.exec(QStringLiteral("update bets set date_bet='someday' where id_bet=:1 and param3_bet=1"), {express});
    list = &refresh();
    ASSERT_EQ(list->rows.count(), 4);
    EXPECT_EQ(cell(3, BetCol::Date), "");
    EXPECT_EQ(cell(3, BetCol::Balance), "0");
    // The top balance is 10 from the good bet, plus 0 from the bad one, plus 30 from the express,
    // giving 40.
    EXPECT_EQ(cell(0, BetCol::Balance), "40");
}

TEST_F(ListQueryTest, LoadsAPresetByItsBoundName)
{
    // The quotes and SQL in the name check that it is passed as a bound value and never spliced
    // into the query text.
    const QString name = QStringLiteral("My \"best\" view'; drop table bets; --");
    db.exec(QStringLiteral("insert into presets values "
                           "(:1,1,0,1,1,1,1,0,1,1,1,7,:2,:3,1.5,3,0,100,'1,2','','',1,2)"),
            {name, QDate(2024, 1, 1), QDate(2024, 2, 1)});
    const std::optional<ViewSettings> v = LoadViewSettings(db, name);
    ASSERT_TRUE(v.has_value());
    EXPECT_FALSE(v->Express);
    EXPECT_FALSE(v->NoCalc);
    EXPECT_EQ(v->Days, 7);
    EXPECT_EQ(v->Begin, QDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(v->KMin, 1.5);
    EXPECT_EQ(v->HiddenProfiles, "1,2");
    EXPECT_EQ(v->Live, 1);
    EXPECT_EQ(v->Exchange, 2);
    EXPECT_EQ(v->PresetName, name);
    // An unknown name gives no settings.
    EXPECT_FALSE(LoadViewSettings(db, QStringLiteral("nothing")).has_value());

    // The "(own settings)" text is passed along with the name. A stored preset yields its view and
    // an unknown name yields none.
    const std::optional<ViewSettings> configured = ConfiguredPresetView(db, name, ctx.lang[711]);
    ASSERT_TRUE(configured.has_value());
    EXPECT_EQ(configured->Days, 7);
    EXPECT_FALSE(ConfiguredPresetView(db, QStringLiteral("gone"), ctx.lang[711]).has_value());
}

} // namespace
