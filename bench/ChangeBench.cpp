// One change to one bet and everything the main window does until the list, the statistics
// and the money summary show it (painting aside): the change through the call the window
// makes, the settlement pass after it, the list brought up to date in place for the bets
// announced, the row geometry read anew and the money summary. Beside BM_RefreshBetList.
#include "BenchJournal.h"

#include "betlist/RefreshBetList.h"
#include "betlist/RowGeometry.h"
#include "db/Database.h"
#include "journal/BetBookkeeping.h"
#include "journal/BetDraft.h"
#include "journal/BetRecord.h"
#include "journal/BetSaver.h"
#include "journal/Settlement.h"
#include "money/MoneySummary.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <map>

namespace
{

// The journal the change benchmarks write to: a copy of the generated one, made once per run,
// with its list read as the window holds it.
BenchJournal& changeJournal(int bets)
{
    // Kept until the process ends: closed by a static destructor, the connection would outlive
    // the database driver it belongs to.
    static auto* journals = new std::map<int, std::unique_ptr<BenchJournal>>;
    std::unique_ptr<BenchJournal>& j = (*journals)[bets];
    if (!j) {
        const QString work =
            QDir(QDir::tempPath()).filePath(QStringLiteral("quorvex_bench_changes_%1.db").arg(bets));
        QFile::remove(work);
        if (!QFile::copy(BenchJournalPath(bets), work)) {
            qFatal("Cannot copy the journal to %s", qPrintable(work));
        }
        j = OpenBenchJournalAt(work);
        ListReading read = ReadBetList(j->source(), 0, BenchToday);
        if (!read.ok()) {
            qFatal("%s", qPrintable(read.error));
        }
        j->list = std::move(read.list);
    }
    return *j;
}

// What the window does after a change was announced for `betIds`.
void follow(BenchJournal& j, const QList<int>& betIds, int selectBetId, benchmark::State& state)
{
    if (betIds.isEmpty()) {
        return;
    }
    const ListUpdate update = UpdateBetList(j.source(), *j.list, betIds, selectBetId, BenchToday);
    if (!update.updated) {
        state.SkipWithError("the list was not updated in place");
        return;
    }
    // The view keeps its geometry between changes.
    static RowGeometry geometry;
    geometry.reset(j.list->rows, j.settings.GridLayout);
    benchmark::DoNotOptimize(geometry.totalHeight());
    benchmark::DoNotOptimize(ComputeMoneySummary(j.db, j.rates, j.settings.MainCurrency, BenchToday).total());
}

// The settlement pass over the bets a change announced, followed by the window.
void settle(BenchJournal& j, const QList<int>& changed, benchmark::State& state)
{
    follow(j, SettleBets(j.db, changed).bookedBets, 0, state);
}

// Ids of stored rows matching `where`, one per bet, newest bets first.
QList<int> betsWhere(Database& db, const QString& where, int count)
{
    QList<int> ids;
    QSqlQuery q = db.exec(QStringLiteral("select distinct id_bet from bets where ") + where +
                              QStringLiteral(" order by id_bet desc limit :1"),
                          {count});
    while (q.next()) {
        ids << toInt(q.value(0));
    }
    return ids;
}

void report(benchmark::State& state, BenchJournal& j)
{
    state.counters["bets"] = j.list->rows.count();
}

void BM_SaveOneBet(benchmark::State& state)
{
    BenchJournal& j = changeJournal(static_cast<int>(state.range(0)));
    const QList<int> likes = betsWhere(j.db, QStringLiteral("id_type_bet=1 and param2_bet=0"), 1);
    const BetRecord like = ReadBet(j.db, likes.value(0)).value(0);
    int n = 0;
    for (auto _ : state) {
        BetDraft d;
        d.type = BetSingle;
        d.date = BenchToday.addDays(-(n++ % 300));
        d.profile = DraftRef::byId(like.profileId);
        d.money.bookie = DraftRef::byId(like.bookieId);
        d.money.account = DraftRef::byId(like.accountId);
        d.money.stake = 10;
        DraftLeg leg;
        leg.event.sport = DraftRef::byId(like.sportId);
        leg.event.champ = DraftRef::byId(like.champId);
        leg.event.base = DraftRef::byId(like.baseId);
        leg.event.team1 = DraftRef::byId(like.team1Id);
        leg.event.team2 = DraftRef::byId(like.team2Id);
        leg.odds = DraftOdds::value(1.9);
        d.legs << leg;
        const DraftResult saved = SaveBetDraft(j.db, d);
        follow(j, {saved.betId}, saved.betId, state);
        settle(j, {saved.betId}, state);
    }
    report(state, j);
}

void BM_SettleOneBet(benchmark::State& state)
{
    BenchJournal& j = changeJournal(static_cast<int>(state.range(0)));
    // One bet per event: an outcome set on one decides every open bet of its event, and the
    // singles the save benchmark left share theirs.
    const QList<int> pending = betsWhere(
        j.db,
        QStringLiteral("id_bet in (select max(id_bet) from bets where id_type_bet=1 and outcome_bet=-1 "
                       "group by id_sport_bet, id_team1_bet, id_team2_bet, id_tour_bet, id_champ_bet, "
                       "id_bookie_bet, id_base_bet)"),
        static_cast<int>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const int betId = pending.value(n++ % pending.size());
        QList<int> written;
        ApplyEventOutcome(j.db, betId, 0, QString(), QStringLiteral("2:1"), 1, &written);
        if (written.isEmpty()) {
            state.SkipWithError("no outcome was written");
            return;
        }
        follow(j, written, 0, state);
        settle(j, written, state);
    }
    report(state, j);
}

void BM_DeleteOneBet(benchmark::State& state)
{
    BenchJournal& j = changeJournal(static_cast<int>(state.range(0)));
    // Bets from the middle of the journal: their rows lie among the others.
    const int middle = toInt(j.db.scalar(QStringLiteral("select max(id_bet) / 2 from bets")));
    const QList<int> bets =
        betsWhere(j.db, QStringLiteral("id_bet < %1").arg(middle), static_cast<int>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const int betId = bets.value(n++);
        DeleteSelectedBet(j.db, betId);
        follow(j, {betId}, 0, state);
    }
    report(state, j);
}

void BM_EditOneExpress(benchmark::State& state)
{
    BenchJournal& j = changeJournal(static_cast<int>(state.range(0)));
    const QList<int> expresses =
        betsWhere(j.db, QStringLiteral("id_type_bet=2"), static_cast<int>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const int betId = expresses.value(n++ % expresses.size());
        QList<BetRecord> rows = ReadBet(j.db, betId);
        for (BetRecord& r : rows) {
            r.stake += 1;
            r.calc = false;
            r.payment = QVariant();
        }
        SaveCombinationRows(j.db, rows, betId);
        follow(j, {betId}, betId, state);
        settle(j, {betId}, state);
    }
    report(state, j);
}

} // namespace

BENCHMARK(BM_SaveOneBet)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SettleOneBet)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DeleteOneBet)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_EditOneExpress)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);

namespace
{
const bool millionChangesRegistered = [] {
    if (qEnvironmentVariableIsSet("QUORVEX_BENCH_MILLION")) {
        for (const auto& [name, fn] :
             {std::pair{"BM_SaveOneBet", BM_SaveOneBet}, std::pair{"BM_SettleOneBet", BM_SettleOneBet},
              std::pair{"BM_DeleteOneBet", BM_DeleteOneBet},
              std::pair{"BM_EditOneExpress", BM_EditOneExpress}}) {
            benchmark::RegisterBenchmark(name, fn)
                ->Arg(1000000)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
        }
    }
    return true;
}();
} // namespace
