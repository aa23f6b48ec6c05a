#include "db/Database.h"
#include "db/Schema.h"
#include "journal/PendingEvents.h"
#include "tools/GenerateBets.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Collecting the event calculator's rows from a journal of range(0) bets, every one of them
// pending: singles, exchange bets, combinations and surebets, so the rows are at least as many
// as the bets.
void BM_EventCalculatorRows(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db;
    if (!db.create(dir.filePath(QStringLiteral("pending.db")))) {
        state.SkipWithError("cannot create the database");
        return;
    }
    Schema::createFresh(db);
    GenerateOptions options;
    options.bets = int(state.range(0));
    options.lastDay = QDate(2024, 6, 30);
    options.pendingShare = 1;
    GenerateBets(db, options);
    int rows = 0;
    for (auto _ : state) {
        rows = ReadPendingEvents(db).count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_EventCalculatorRows)->Arg(10000)->Unit(benchmark::kMillisecond);
