// A list brought up to date in place after each change must show what reading it whole shows:
// a long random run of saves, edits, outcomes, returns to pending, deletes and event applies on
// a generated journal, compared after every step with a fresh read.
#include "analysis/FilterLists.h"
#include "betlist/BetList.h"
#include "betlist/RefreshBetList.h"
#include "db/Database.h"
#include "journal/BetBookkeeping.h"
#include "journal/BetDraft.h"
#include "journal/BetRecord.h"
#include "journal/BetSaver.h"
#include "journal/Settlement.h"
#include "support/TestDatabase.h"
#include "tools/GenerateBets.h"

#include "shell/AppContext.h"

#include <QMap>
#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace
{

// A fixed day used both for generating the journal and for every read, so the view's period never
// shifts during a run.
const QDate Today(2024, 6, 30);

// Money matches to within half a cent: 10.004 equals 10.0, but 10.006 does not.
bool sameCents(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

// Uses a predicate assertion so a failure prints both amounts.
#define EXPECT_CENTS(a, b) EXPECT_PRED2(sameCents, a, b)

// Counts must match exactly. The money sums only need to agree to the cent.
void expectSameCounters(const ListCounters& kept, const ListCounters& read)
{
    EXPECT_EQ(kept.WinCount, read.WinCount);
    EXPECT_EQ(kept.LossCount, read.LossCount);
    EXPECT_EQ(kept.ReturnCount, read.ReturnCount);
    EXPECT_EQ(kept.PendingCount, read.PendingCount);
    EXPECT_CENTS(kept.Turnover, read.Turnover);
    EXPECT_CENTS(kept.Returned, read.Returned);
    EXPECT_CENTS(kept.PendingStake, read.PendingStake);
}

void expectSameSeries(const PeriodSeries& kept, const PeriodSeries& read)
{
    // Stops comparing this series when the entry counts differ, because pairing by index would be
    // meaningless.
    ASSERT_EQ(kept.entries.size(), read.entries.size());
    for (int i = 0; i < kept.entries.size(); ++i) {
        const PeriodEntry& k = kept.entries[i];
        const PeriodEntry& r = read.entries[i];
        SCOPED_TRACE(r.key.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(k.key, r.key);
        EXPECT_EQ(k.count, r.count);
        EXPECT_EQ(k.wins, r.wins);
        EXPECT_EQ(k.losses, r.losses);
        EXPECT_EQ(k.returns, r.returns);
        EXPECT_EQ(k.pending, r.pending);
        EXPECT_CENTS(k.profit, r.profit);
        EXPECT_CENTS(k.stake, r.stake);
        EXPECT_CENTS(k.balance, r.balance);
    }
}

// A breakdown by name: the grids sort their rows, so the order of the entries does not count.
QMap<QString, BreakdownEntry> byName(const Breakdown& breakdown)
{
    QMap<QString, BreakdownEntry> names;
    for (const BreakdownEntry& e : breakdown.entries) {
        // A repeated name keeps only its last entry, since insert replaces it.
        names.insert(e.name, e);
    }
    return names;
}

void expectSameBreakdown(const Breakdown& kept, const Breakdown& read)
{
    const QMap<QString, BreakdownEntry> k = byName(kept);
    const QMap<QString, BreakdownEntry> r = byName(read);
    // Both breakdowns must hold the same names before their figures are compared.
    ASSERT_EQ(k.keys(), r.keys());
    for (auto it = r.begin(); it != r.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(k[it.key()].bets, it->bets);
        EXPECT_CENTS(k[it.key()].payment, it->payment);
        EXPECT_CENTS(k[it.key()].stake, it->stake);
    }
}

void expectSameExtremes(const ListExtremes& k, const ListExtremes& r)
{
    EXPECT_CENTS(k.MaxWin, r.MaxWin);
    EXPECT_CENTS(k.MaxLoss, r.MaxLoss);
    EXPECT_EQ(k.maxWinRow, r.maxWinRow);
    EXPECT_EQ(k.maxLossRow, r.maxLossRow);
    // Odds, rows and dates are compared exactly. Amounts are compared to the cent.
    EXPECT_EQ(k.MaxWonOdds, r.MaxWonOdds);
    EXPECT_EQ(k.MinLostOdds, r.MinLostOdds);
    EXPECT_EQ(k.maxWonOddsRow, r.maxWonOddsRow);
    EXPECT_EQ(k.minLostOddsRow, r.minLostOddsRow);
    EXPECT_CENTS(k.MaxBalance, r.MaxBalance);
    EXPECT_CENTS(k.MinBalance, r.MinBalance);
    EXPECT_EQ(k.MaxBalanceDate, r.MaxBalanceDate);
    EXPECT_EQ(k.MinBalanceDate, r.MinBalanceDate);
    EXPECT_CENTS(k.Drawdown, r.Drawdown);
    EXPECT_EQ(k.DrawdownFrom, r.DrawdownFrom);
    EXPECT_EQ(k.DrawdownTo, r.DrawdownTo);
}

// Everything the window shows of a list: rows, their texts, the statistics and the panel.
void expectSameList(const BetList& kept, const BetList& read, bool texts)
{
    ASSERT_EQ(kept.rows.count(), read.rows.count());
    for (int row = 0; row < read.rows.count(); ++row) {
        const ListedBet& k = kept.rows.bet(row);
        const ListedBet& r = read.rows.bet(row);
        SCOPED_TRACE("row " + std::to_string(row) + ", bet " + std::to_string(r.id));
        // A row with a different id stops the whole comparison, because every later row would
        // differ as well.
        ASSERT_EQ(k.id, r.id);
        EXPECT_EQ(k.type, r.type);
        EXPECT_EQ(k.legs, r.legs);
        EXPECT_EQ(k.day, r.day);
        EXPECT_EQ(k.flags, r.flags);
        EXPECT_EQ(kept.rows.record(row).colour, read.rows.record(row).colour);
        EXPECT_CENTS(k.mainStake, r.mainStake);
        EXPECT_CENTS(k.mainReturned, r.mainReturned);
        EXPECT_CENTS(k.profit, r.profit);
        EXPECT_CENTS(k.balance, r.balance);
        // Cell texts are compared only when the caller asks, since this is the costly part.
        if (texts) {
            for (const int column :
                 {BetCol::Description, BetCol::Odds, BetCol::Payment, BetCol::Result, BetCol::Account,
                  BetCol::Total, BetCol::Balance, BetCol::Hint, BetCol::MainPendingStake}) {
                EXPECT_EQ(kept.rows.text(row, column), read.rows.text(row, column)) << "column " << column;
            }
        }
    }
    // Compares both counter sets, then the statistics, then the layout and panel texts.
    expectSameCounters(kept.figures.panel, read.figures.panel);
    expectSameCounters(kept.figures.marked, read.figures.marked);
    expectSameExtremes(kept.stats.extremes, read.stats.extremes);
    for (size_t p = 0; p < read.stats.series.size(); ++p) {
        SCOPED_TRACE("series " + std::to_string(p));
        expectSameSeries(kept.stats.series[p], read.stats.series[p]);
    }
    for (size_t b = 0; b < read.stats.breakdowns.size(); ++b) {
        SCOPED_TRACE("breakdown " + std::to_string(b));
        expectSameBreakdown(kept.stats.breakdowns[b], read.stats.breakdowns[b]);
    }
    EXPECT_EQ(kept.gridHeight, read.gridHeight);
    EXPECT_EQ(kept.missingRates, read.missingRates);
    EXPECT_EQ(kept.panel.Panel2, read.panel.Panel2);
    EXPECT_EQ(kept.panel.Panel7, read.panel.Panel7);
    EXPECT_EQ(kept.panel.Panel8, read.panel.Panel8);
    EXPECT_EQ(kept.panel.Panel13, read.panel.Panel13);
    EXPECT_EQ(kept.panel.ProsadkaLabel, read.panel.ProsadkaLabel);
    EXPECT_EQ(kept.panel.MaxKLabel, read.panel.MaxKLabel);
    EXPECT_EQ(kept.summary.SummaryProfit, read.summary.SummaryProfit);
}

// The changes a user makes, through the calls the windows make, on a generated journal.
class JournalChanges
{
public:
    // Applies random user changes to the database through the same save, settle and delete calls
    // the windows use.
    explicit JournalChanges(Database& db) : m_db(db) {}

    // One random change; the bets it touched (the settlement pass after it adds its own).
    QList<int> step()
    {
        // Weights out of 10: new single 2, express 1, edit 1, one outcome 2, three outcomes 1,
        // back to pending 1, delete 2.
        const int kind = pick(0, 9);
        QList<int> changed;
        if (kind <= 1) {
            changed = saveSingle();
        } else if (kind == 2) {
            changed = saveExpress();
        } else if (kind == 3) {
            changed = edit();
        } else if (kind <= 5) {
            changed = setOutcome(1);
        } else if (kind == 6) {
            changed = setOutcome(3);
        } else if (kind == 7) {
            changed = toPending();
        } else {
            changed = remove();
        }
        // A settlement pass runs after every change. The bets it books join the changed ids with
        // no duplicates, so the first id is still the one the change touched.
        const SettlementResult settled = SettleBets(m_db);
        for (const int id : settled.bookedBets) {
            if (!changed.contains(id)) {
                changed << id;
            }
        }
        return changed;
    }

private:
    // Both bounds are included.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }

    // A random stored row matching `where`, as (bet, leg); none when no row does.
    std::optional<std::pair<int, int>> someRow(const QString& where)
    {
        // Counting first lets the offset pick evenly among the rows matching `where`, ordered by
        // bet and leg.
        const int rows = toInt(m_db.scalar(QStringLiteral("select count(*) from bets where ") + where));
        if (rows == 0) {
            return std::nullopt;
        }
        QSqlQuery q = m_db.exec(QStringLiteral("select id_bet, param3_bet from bets where ") + where +
                                    QStringLiteral(" order by id_bet, param3_bet limit 1 offset :1"),
                                {pick(0, rows - 1)});
        q.next();
        return std::make_pair(toInt(q.value(0)), toInt(q.value(1)));
    }

    // The event, odds and money of a stored single, for a new bet like it.
    std::optional<BetRecord> someSingle()
    {
        // Only rows of type 1 with param2_bet 0 serve as models.
        const auto row = someRow(QStringLiteral("id_type_bet=1 and param2_bet=0"));
        if (!row) {
            return std::nullopt;
        }
        // The first row of the bet read back, or a default record if none came back.
        return ReadBet(m_db, row->first).value(0);
    }

    DraftLeg legLike(const BetRecord& r, bool newTeam)
    {
        DraftLeg leg;
        leg.event.sport = DraftRef::byId(r.sportId);
        leg.event.champ = DraftRef::byId(r.champId);
        leg.event.base = DraftRef::byId(r.baseId);
        // A new first team is named with a rising counter, so no two new teams share a name.
        leg.event.team1 = newTeam ? DraftRef::byName(QStringLiteral("Newcomers %1").arg(++m_newTeams))
                                  : DraftRef::byId(r.team1Id);
        leg.event.team2 = DraftRef::byId(r.team2Id);
        // Odds from 1.20 to 4.20 in steps of 0.01. For example, a pick of 150 gives 2.70.
        leg.odds = DraftOdds::value(1.2 + pick(0, 300) / 100.0);
        leg.outcomeChoice = pick(0, 5);
        return leg;
    }

    BetDraft draftLike(const BetRecord& r, int type)
    {
        BetDraft d;
        d.type = type;
        // Up to 400 days before Today, so some new bets fall before the one-year journal.
        d.date = Today.addDays(-pick(0, 400));
        d.profile = DraftRef::byId(r.profileId);
        d.money.bookie = DraftRef::byId(r.bookieId);
        d.money.account = DraftRef::byId(r.accountId);
        d.money.stake = pick(1, 500);
        return d;
    }

    QList<int> saved(const BetDraft& d)
    {
        const DraftResult result = SaveBetDraft(m_db, d);
        EXPECT_EQ(result.refusal, DraftRefusal::None);
        // The new bet's id, or nothing when the save gave no id.
        return result.betId > 0 ? QList<int>{result.betId} : QList<int>{};
    }

    QList<int> saveSingle()
    {
        const std::optional<BetRecord> like = someSingle();
        if (!like) {
            return {};
        }
        BetDraft d = draftLike(*like, BetSingle);
        // One new single in ten brings a new first team.
        d.legs << legLike(*like, pick(0, 9) == 0);
        return saved(d);
    }

    QList<int> saveExpress()
    {
        const std::optional<BetRecord> like = someSingle();
        if (!like) {
            return {};
        }
        BetDraft d = draftLike(*like, BetExpress);
        const int legs = pick(2, 3);
        for (int k = 0; k < legs; ++k) {
            const std::optional<BetRecord> other = someSingle();
            // Each leg copies another random single, or the model itself when none is found.
            d.legs << legLike(other ? *other : *like, false);
        }
        return saved(d);
    }

    // A stored bet saved again with another stake and date, as the dialog's edit does.
    QList<int> edit()
    {
        // Bets of type 5 are never edited here.
        const auto row = someRow(QStringLiteral("id_type_bet<>5"));
        if (!row) {
            return {};
        }
        QList<BetRecord> rows = ReadBet(m_db, row->first);
        // Every row gets the same date, shifted from the first row by up to 20 days, and the same
        // whole stake.
        const QDate date = rows.first().date.addDays(pick(-20, 20));
        const double stake = pick(1, 400);
        for (BetRecord& r : rows) {
            r.date = date;
            r.stake = stake;
            // Clearing calc and payment leaves the bet for the next settlement pass to book again.
            r.calc = false;
            r.payment = QVariant();
        }
        // Singles and combinations go through their own save calls, each given the id to save
        // over.
        if (rows.first().type == BetSingle) {
            SaveSingleBet(m_db, rows.first(), row->first);
        } else {
            SaveCombinationRows(m_db, rows, row->first);
        }
        return {row->first};
    }

    // A pending row decided (its event's other open rows with it), or several at once.
    QList<int> setOutcome(int rows)
    {
        QList<EventOutcome> outcomes;
        for (int k = 0; k < rows; ++k) {
            // Picks among pending, unbooked rows. The same row can be picked twice, and with none
            // left, no outcome is sent.
            if (const auto row = someRow(QStringLiteral("outcome_bet=-1 and calc_bet=0"))) {
                outcomes << EventOutcome{row->first, row->second, QString(), QStringLiteral("2:1"),
                                         pick(1, 5)};
            }
        }
        QList<int> written;
        ApplyEventOutcomes(m_db, outcomes, &written);
        return written;
    }

    QList<int> toPending()
    {
        const auto row = someRow(QStringLiteral("calc_bet=1 and id_type_bet<>5"));
        // A failed return to pending counts as no change.
        if (!row || !PutBetBackToPending(m_db, row->first, -1)) {
            return {};
        }
        return {row->first};
    }

    QList<int> remove()
    {
        // "1=1" lets any stored row be chosen, and its whole bet is deleted.
        const auto row = someRow(QStringLiteral("1=1"));
        if (!row || !DeleteSelectedBet(m_db, row->first)) {
            return {};
        }
        return {row->first};
    }

    Database& m_db;
    // A fixed seed makes every run make the same changes.
    std::mt19937 m_random{20241214};
    int m_newTeams = 0;
};

// One view under test: a label, the number of random steps, and the two switches below.
struct ViewCase {
    const char* what;
    int steps;
    bool settledOnly; // bets enter and leave the view as they settle or go back to pending
    bool sportFilter; // a filter-bar sport, combinations counted by their matching legs
};

class ListKeptInPlace : public ::testing::TestWithParam<ViewCase>
{
};

TEST_P(ListKeptInPlace, EveryChangeKeptInPlaceEqualsAFreshRead)
{
    const ViewCase& c = GetParam();
    TestContext t;
    AppContext& ctx = t.ctx();
    GenerateOptions options;
    // 600 bets over one year ending on Today, 30 percent of them left pending.
    options.bets = 600;
    options.lastDay = Today;
    options.years = 1;
    options.pendingShare = 0.3;
    GenerateBets(t.db(), options);
    // Some surebets have a leg in a profile of its own, which the profile breakdown follows.
    t.db().exec(QStringLiteral("update bets set id_profile_bet=(select max(id_profile) from profiles) "
                               "where id_type_bet=4 and param3_bet=1 and id_bet % 2 = 0"));
    // Thousands of small transactions: the run waits for no disk.
    t.db().exec(QStringLiteral("pragma synchronous=off"));
    ctx.rates.reload(t.db());
    ctx.lang.set(34, QStringLiteral("(all)"));
    // Hiding pending bets makes bets enter and leave the list as they are settled or put back.
    if (c.settledOnly) {
        ctx.view.NoCalc = false;
    }
    if (c.sportFilter) {
        // The sport with the most bet rows is applied through the filter bar's own call.
        const QString sport = t.db()
                                  .scalar(QStringLiteral("select name_sport from sports, bets "
                                                         "where id_sport=id_sport_bet group by id_sport "
                                                         "order by count(*) desc limit 1"))
                                  .toString();
        ApplyFilterText(t.db(), ctx.filters, FilterTagSport, sport, ctx.lang[34], false);
        ctx.settings.ComboLineBreak = true;
    }

    // Read once. From here on, this list is only updated in place.
    ListReading kept = ReadBetList(ctx.listSource(), 0, Today);
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    JournalChanges changes(t.db());
    int updated = 0;
    for (int step = 0; step < c.steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const QList<int> changed = changes.step();
        // A step that changed nothing has no ids to apply and no bet to select.
        if (changed.isEmpty()) {
            continue;
        }
        // The first changed id is the bet to select, both in place and in the fresh read.
        const ListUpdate update =
            UpdateBetList(ctx.listSource(), *kept.list, changed, changed.first(), Today);
        ASSERT_TRUE(update.updated) << update.error.toStdString();
        ++updated;
        const ListReading read = ReadBetList(ctx.listSource(), changed.first(), Today);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(update.selectedRow, read.selection.row);
        // Cell texts are compared on steps 0, 25, 50 and so on.
        expectSameList(*kept.list, *read.list, step % 25 == 0);
        // Stops at the first failing step, since a list that has diverged would fail every later
        // step too.
        if (HasFailure()) {
            return;
        }
    }
    // More than half the steps must have been applied in place, for example over 750 of 1500.
    EXPECT_GT(updated, c.steps / 2);
}

INSTANTIATE_TEST_SUITE_P(Views, ListKeptInPlace,
                         ::testing::Values(ViewCase{"everything", 1500, false, false},
                                           ViewCase{"settled bets of one sport, by legs", 600, true, true}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             // Test names must be plain identifiers, so fixed names are used
                             // instead of the labels, which contain spaces.
                             return info.index == 0 ? std::string("Everything")
                                                    : std::string("SettledOfOneSport");
                         });

// Whatever the list cannot follow in place it leaves for a whole read: no ids ("any bet"),
// more bets than a change brings, or a day the view's period no longer ends on.
TEST(ListUpdateRefusal, ListsReadWholeWhatTheyCannotFollowInPlace)
{
    TestContext t;
    AppContext& ctx = t.ctx();
    GenerateOptions options;
    options.bets = 50;
    options.lastDay = Today;
    options.years = 1;
    GenerateBets(t.db(), options);
    ctx.rates.reload(t.db());
    ListReading kept = ReadBetList(ctx.listSource(), 0, Today);
    ASSERT_TRUE(kept.ok());
    QList<int> many;
    // One id more than MaxBetsUpdatedInPlace allows.
    for (int id = 1; id <= MaxBetsUpdatedInPlace + 1; ++id) {
        many << id;
    }
    // Refused: no ids, too many ids, and a day after the one the kept list was read for. A single
    // id on Today is accepted.
    EXPECT_FALSE(UpdateBetList(ctx.listSource(), *kept.list, {}, 0, Today).updated);
    EXPECT_FALSE(UpdateBetList(ctx.listSource(), *kept.list, many, 0, Today).updated);
    EXPECT_FALSE(UpdateBetList(ctx.listSource(), *kept.list, {1}, 0, Today.addDays(1)).updated);
    EXPECT_TRUE(UpdateBetList(ctx.listSource(), *kept.list, {1}, 0, Today).updated);
}

} // namespace
