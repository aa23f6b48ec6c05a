#include "BenchJournal.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "journal/PendingEvents.h"
#include "journal/Settlement.h"
#include "tools/GenerateBets.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// Writes a journal of `bets` bets, every one of them pending, to `path`.
bool createPendingJournal(const QString& path, int bets)
{
    Database db;
    if (!db.create(path)) {
        return false;
    }
    Schema::createFresh(db);
    GenerateOptions options;
    options.bets = bets;
    options.lastDay = QDate(2024, 6, 30);
    options.pendingShare = 1;
    GenerateBets(db, options);
    return true;
}

// Collecting the event calculator's rows from a journal of range(0) bets, every one of them
// pending: singles, exchange bets, combinations and surebets, so the rows are at least as many
// as the bets.
void BM_EventCalculatorRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pending.db"));
    if (!createPendingJournal(path, int(state.range(0)))) {
        state.SkipWithError("cannot create the database");
        return;
    }
    Database db;
    db.open(path);
    int rows = 0;
    for (auto _ : state) {
        rows = ReadPendingEvents(db).count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// Pressing the event calculator's button on a journal of range(0) pending bets with every row
// decided (win, loss, return, half win, half loss in turn), then the one settlement pass that
// follows it, on a fresh copy of the journal each time.
void BM_EventCalculatorApply(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString seeded = dir.filePath(QStringLiteral("seeded.db"));
    if (!createPendingJournal(seeded, int(state.range(0)))) {
        state.SkipWithError("cannot create the database");
        return;
    }
    const QString work = dir.filePath(QStringLiteral("work.db"));
    int rows = 0;
    int written = 0;
    int booked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenWorkingCopy(seeded, work);
        const PendingEventRows events = ReadPendingEvents(*db);
        QList<EventChoice> choices;
        for (int i = 0; i < events.count(); ++i) {
            const PendingEvent& e = events.Item(i);
            choices.append({e.betId, e.leg, 1 + i % 5, e.note, QStringLiteral("2:1"), std::nullopt});
        }
        rows = events.count();
        state.ResumeTiming();

        written = ApplyEventChoices(*db, choices).written;
        booked = SettleBets(*db).booked;

        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["written"] = written;
    state.counters["booked"] = booked;
}

} // namespace

BENCHMARK(BM_EventCalculatorRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventCalculatorApply)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3);
