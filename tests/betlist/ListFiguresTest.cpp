// The figures-only reading of the list (what `quorvex-cli stats` reads) against the whole
// reading the window shows: every counter and extreme must be the same.
#include "ListFixture.h"

#include "analysis/FilterLists.h"
#include "betlist/RefreshBetList.h"
#include "tools/GenerateBets.h"

#include <QFile>
#include <limits>

namespace
{

void expectSameCounters(const ListCounters& figures, const ListCounters& whole)
{
    EXPECT_EQ(figures.WinCount, whole.WinCount);
    EXPECT_EQ(figures.LossCount, whole.LossCount);
    EXPECT_EQ(figures.ReturnCount, whole.ReturnCount);
    EXPECT_EQ(figures.PendingCount, whole.PendingCount);
    EXPECT_DOUBLE_EQ(figures.Turnover, whole.Turnover);
    EXPECT_DOUBLE_EQ(figures.Returned, whole.Returned);
    EXPECT_DOUBLE_EQ(figures.PendingStake, whole.PendingStake);
}

void expectSameExtremes(const ListExtremes& figures, const ListExtremes& whole)
{
    EXPECT_DOUBLE_EQ(figures.MaxWin, whole.MaxWin);
    EXPECT_DOUBLE_EQ(figures.MaxLoss, whole.MaxLoss);
    EXPECT_EQ(figures.maxWinRow, whole.maxWinRow);
    EXPECT_EQ(figures.maxLossRow, whole.maxLossRow);
    EXPECT_DOUBLE_EQ(figures.MaxWonOdds, whole.MaxWonOdds);
    EXPECT_DOUBLE_EQ(figures.MinLostOdds, whole.MinLostOdds);
    EXPECT_EQ(figures.maxWonOddsRow, whole.maxWonOddsRow);
    EXPECT_EQ(figures.minLostOddsRow, whole.minLostOddsRow);
    EXPECT_DOUBLE_EQ(figures.MaxBalance, whole.MaxBalance);
    EXPECT_DOUBLE_EQ(figures.MinBalance, whole.MinBalance);
    EXPECT_EQ(figures.MaxBalanceDate, whole.MaxBalanceDate);
    EXPECT_EQ(figures.MinBalanceDate, whole.MinBalanceDate);
    EXPECT_DOUBLE_EQ(figures.Drawdown, whole.Drawdown);
    EXPECT_EQ(figures.DrawdownFrom, whole.DrawdownFrom);
    EXPECT_EQ(figures.DrawdownTo, whole.DrawdownTo);
}

// The first leg of a combination whose legs differ in `name`: its name, for a filter-bar list
// that matches some legs of the bet but not all.
QString nameOfSomeLegs(const BetList& list, const QString& (BetListStore::*name)(const ListedLeg&) const)
{
    for (int row = 0; row < list.rows.count(); ++row) {
        const ListedBet& b = list.rows.bet(row);
        for (int k = 1; k < b.legs; ++k) {
            const QString& first = (list.rows.*name)(list.rows.leg(row, 0));
            if (!first.isEmpty() && (list.rows.*name)(list.rows.leg(row, k)) != first) {
                return first;
            }
        }
    }
    return {};
}

const QDate Today(2024, 3, 10);

// The figures read on this connection alone, and read in runs shared with a side connection.
const struct {
    const char* what;
    int twoReadersFromRows;
} Readings[] = {{"one connection", std::numeric_limits<int>::max()}, {"two connections", 1}};

void expectSameFigures(const ListReading& figures, const ListReading& whole)
{
    ASSERT_TRUE(figures.ok()) << figures.error.toStdString();
    EXPECT_EQ(figures.list->rows.count(), whole.list->rows.count());
    expectSameCounters(figures.list->figures.panel, whole.list->figures.panel);
    expectSameCounters(figures.list->figures.marked, whole.list->figures.marked);
    expectSameExtremes(figures.list->stats.extremes, whole.list->stats.extremes);
    EXPECT_EQ(figures.list->missingRates, whole.list->missingRates);
}

// Generated journals hold every kind of bet: singles, expresses and systems with pending and
// lost legs, half-decided surebets, bonus credits, exchange bets, several currencies.
void generateJournal(TestContext& t, int bets, int years)
{
    GenerateOptions options;
    options.bets = bets;
    options.lastDay = Today;
    options.years = years;
    options.pendingShare = 0.2;
    GenerateBets(t.db(), options);
    t.ctx().rates.reload(t.db());
    t.ctx().lang.set(34, QStringLiteral("(all)"));
}

TEST(ListFigures, AreTheWholeListsFiguresUnderEverySelection)
{
    const QDate today = Today;
    TestContext t;
    AppContext& ctx = t.ctx();
    generateJournal(t, 1500, 2);

    ListReading all = ReadBetList(ctx.listSource(), 0, today);
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    const QString sport = nameOfSomeLegs(*all.list, &BetListStore::sportName);
    const QString team = nameOfSomeLegs(*all.list, &BetListStore::team2Name);
    const QString tour = nameOfSomeLegs(*all.list, &BetListStore::tourName);
    ASSERT_FALSE(sport.isEmpty());
    ASSERT_FALSE(team.isEmpty());
    ASSERT_FALSE(tour.isEmpty());

    struct Case {
        const char* what;
        int tag; // a filter-bar list, 0 for none
        QString text;
        bool comboLineBreak;
        int days;
    };
    const Case cases[] = {
        {"everything", 0, {}, false, 100000},
        {"the last 60 days", 0, {}, false, 60},
        {"a sport, combinations by their matching legs", FilterTagSport, sport, true, 100000},
        {"a sport, combinations whole", FilterTagSport, sport, false, 100000},
        {"a second team, by legs", FilterTagTeam2, team, true, 100000},
        {"a round, by legs", FilterTagTour, tour, true, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.filters = FilterFragments();
        if (c.tag != 0) {
            ApplyFilterText(t.db(), ctx.filters, c.tag, c.text, ctx.lang[34], false);
        }
        ctx.settings.ComboLineBreak = c.comboLineBreak;
        ctx.view.Days = c.days;

        const ListReading whole = ReadBetList(ctx.listSource(), 0, today);
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        ASSERT_GT(whole.list->rows.count(), 0);
        for (const auto& reading : Readings) {
            SCOPED_TRACE(reading.what);
            expectSameFigures(ReadListFigures(ctx.listSource(), today, reading.twoReadersFromRows), whole);
        }
    }
}

TEST(ListFigures, AreReadOnOneConnectionWhenASecondCannotOpenTheFile)
{
    TestContext t;
    AppContext& ctx = t.ctx();
    generateJournal(t, 600, 1);
    ctx.view.Days = 100000;
    const ListReading whole = ReadBetList(ctx.listSource(), 0, Today);
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
    // The open connection reads on; a new one finds no file.
    ASSERT_TRUE(QFile::remove(t.db().path()));
    expectSameFigures(ReadListFigures(ctx.listSource(), Today, 1), whole);
}

// The figures' bets, bet by bet, against the whole read's.
void expectSameRows(const BetList& figures, const BetList& whole)
{
    for (int row = 0; row < whole.rows.count(); ++row) {
        const ListedBet& w = whole.rows.bet(row);
        const ListedBet& f = figures.rows.bet(row);
        ASSERT_EQ(f.id, w.id) << "row " << row;
        ASSERT_EQ(f.legs, w.legs) << "row " << row;
        EXPECT_DOUBLE_EQ(f.profit, w.profit) << "row " << row;
        EXPECT_DOUBLE_EQ(f.balance, w.balance) << "row " << row;
        // The figures keep every leg of a surebet and what they read of the first of any other bet.
        EXPECT_DOUBLE_EQ(figures.rows.firstLegOdds(f), whole.rows.firstLegOdds(w)) << "row " << row;
        EXPECT_EQ(figures.rows.hasPayment(f), whole.rows.hasPayment(w)) << "row " << row;
        for (int k = 1; w.type == BetSurebet && k < w.legs; ++k) {
            EXPECT_DOUBLE_EQ(figures.rows.leg(row, k).odds, whole.rows.leg(row, k).odds);
        }
    }
}

// The table's rows written again in another order: the figures must not depend on where the
// program happened to put a bet's rows.
void rewriteRows(Database& db, const char* order)
{
    db.exec(QStringLiteral("create temp table moved as select * from bets order by ") + QLatin1String(order));
    db.exec(QStringLiteral("delete from bets"));
    db.exec(QStringLiteral("insert into bets select * from moved"));
    db.exec(QStringLiteral("drop table moved"));
}

TEST(ListFigures, DoNotDependOnTheOrderOfTheTablesRows)
{
    const QDate today = Today;
    TestContext t;
    AppContext& ctx = t.ctx();
    generateJournal(t, 800, 1);
    ctx.view.Days = 100000;
    // Two won singles under one id, as an old journal may hold: two bets of one date and id,
    // told apart by their leg number and payment.
    t.db().exec(QStringLiteral("insert into bets select * from bets where rowid=(select min(rowid) from bets "
                               "where id_type_bet=1 and calc_bet=1 and payment_bet>0)"));
    ASSERT_EQ(t.db()
                  .exec(QStringLiteral("update bets set param3_bet=param3_bet+1, payment_bet=payment_bet+5 "
                                       "where rowid=(select max(rowid) from bets)"))
                  .numRowsAffected(),
              1);

    const struct {
        const char* what;
        const char* order;
    } cases[] = {
        {"as written, the second bet under one id last", "rowid"},
        {"the first leg of an express last",
         "rowid=(select min(rowid) from bets where id_type_bet=2), rowid"},
        {"by id, each bet's rows together", "id_bet, rowid"},
        {"newest bets and their last legs first, each bet's rows together", "id_bet desc, param3_bet desc"},
        {"a bet's rows apart", "param3_bet, rowid desc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rewriteRows(t.db(), c.order);
        const ListReading whole = ReadBetList(ctx.listSource(), 0, today);
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        for (const auto& reading : Readings) {
            SCOPED_TRACE(reading.what);
            const ListReading figures = ReadListFigures(ctx.listSource(), today, reading.twoReadersFromRows);
            expectSameFigures(figures, whole);
            expectSameRows(*figures.list, *whole.list);
        }
    }
    // Rowids the program never gives, as another tool may leave them: read in one run.
    for (const char* rowid : {"9223372036854775807", "-5"}) {
        SCOPED_TRACE(rowid);
        t.db().exec(QStringLiteral("update bets set rowid=%1 where rowid=(select max(rowid) from bets)")
                        .arg(QLatin1String(rowid)));
        const ListReading whole = ReadBetList(ctx.listSource(), 0, today);
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        expectSameFigures(ReadListFigures(ctx.listSource(), today, 1), whole);
    }
}

} // namespace
