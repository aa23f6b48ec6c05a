/*
 * Times one settlement pass over range(0) decided, unbooked bets. Each iteration starts from a
 * fresh copy of a seeded database, so every pass finds the same bets to book. Copying the database
 * and closing it sit outside the timing.
 */
#include "BenchJournal.h"
#include "SettleData.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "journal/Settlement.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// One pass over a fresh copy of a database holding range(0) decided, unbooked bets.
void BM_SettleBets(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString seeded = dir.filePath(QStringLiteral("seeded.db"));
    {
        Database db;
        if (!db.create(seeded)) {
            state.SkipWithError("cannot create the database");
            return;
        }
        Schema::createFresh(db);
        InsertDecidedBets(db, int(state.range(0)));
    }
    const QString work = dir.filePath(QStringLiteral("work.db"));
    int booked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenWorkingCopy(seeded, work);
        state.ResumeTiming();

        booked = SettleBets(*db).booked;

        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["booked"] = booked;
}

} // namespace

BENCHMARK(BM_SettleBets)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
