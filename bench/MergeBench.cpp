// Merging the busiest sport of a generated journal into another, with the folds of its
// same-named markets.
#include "BenchJournal.h"
#include "db/Database.h"
#include "refdata/RefMerge.h"
#include "tools/GenerateBets.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

void BM_MergeSports(benchmark::State& state)
{
    const QString seeded = BenchJournalPath(int(state.range(0)));
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work.db"));
    qint64 moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenWorkingCopy(seeded, work);
        // The sport with the most bet rows goes into the one with the fewest.
        QSqlQuery q = db->exec(QStringLiteral("select id_sport, (select count(*) from bets where "
                                              "id_sport_bet=id_sport) as n from sports order by n desc"));
        int source = 0, target = 0;
        while (q.next()) {
            if (source == 0) {
                source = toInt(q.value(0));
                moved = q.value(1).toLongLong();
            }
            target = toInt(q.value(0));
        }
        state.ResumeTiming();

        if (MergeEntry(*db, Vocabulary::Sports, source, target) != MergeRefusal::None) {
            state.SkipWithError("the merge was refused");
        }

        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["rows_moved"] = double(moved);
}

} // namespace

BENCHMARK(BM_MergeSports)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
