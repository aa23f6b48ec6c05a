// The bet list refresh against the raw list statements, on a generated journal.
#include "BenchJournal.h"
#include "analysis/FilterLists.h"
#include "betlist/BetList.h"
#include "betlist/FilterFragments.h"
#include "betlist/ListQuery.h"
#include "betlist/ListSource.h"
#include "betlist/ViewSettings.h"
#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/RawQuery.h"
#include "money/Rates.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{

// Steps through every row of a statement on the connection's own SQLite handle, reading nothing.
long stepThrough(Database& db, const QString& sql, const QVariantList& params)
{
    sqlite3* raw = SqliteHandle(db.handle());
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(raw, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        qFatal("%s", sqlite3_errmsg(raw));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.typeId() == QMetaType::QDate) {
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(stmt, i + 1, iso.constData(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        }
    }
    long rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

void BM_RefreshBetList(benchmark::State& state)
{
    auto ctx = OpenBenchJournal(static_cast<int>(state.range(0)));
    // The first refresh of the run grows the resident memory by its peak; later ones, also in
    // the benchmark's repeated calls of this function, reuse what the allocator kept, so only
    // that first reading is reported.
    static long firstPeakKb = -1;
    const long before = ProcessStatusKb("VmRSS");
    ResetPeakMemory();
    for (auto _ : state) {
        const QString error = RefreshBenchList(*ctx);
        if (firstPeakKb < 0) {
            firstPeakKb = ProcessStatusKb("VmHWM") - before;
        }
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(ctx->list->panel.Panel8);
    }
    const BetList& list = *ctx->list;
    const double bets = list.rows.count();
    state.counters["bets"] = bets;
    state.counters["store_bytes_per_bet"] = static_cast<double>(list.rows.memoryBytes()) / bets;
    state.counters["refresh_peak_MB"] = static_cast<double>(firstPeakKb) / 1024.0;
}

// Steps through the rows of a list statement over the "Default" view.
void stepStatement(benchmark::State& state, QString (*statement)(const ViewSettings&, const FilterFragments&))
{
    auto ctx = OpenBenchJournal(static_cast<int>(state.range(0)));
    const QString sql = statement(ctx->view, ctx->filters);
    const QVariantList params = ListParameters(ctx->view, BenchToday);
    long rows = 0;
    for (auto _ : state) {
        rows = stepThrough(ctx->db, sql, params);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The two-stage statement over the list join, as SQL alone would list the bets.
void BM_ListJoinQuery(benchmark::State& state)
{
    stepStatement(state, &BetListJoinStatement);
}

// The statement the refresh reads: one scan of `bets` with each row's match flag.
void BM_ListScanQuery(benchmark::State& state)
{
    stepStatement(state, [](const ViewSettings& view, const FilterFragments& filters) {
        return BetListScanStatement(view, filters);
    });
}

// One keystroke in the filter bar's sport list: the name lookup, the conditions, the refill of
// the lists the sport empties, and the list refresh with the money summary that follows.
void BM_FilterKeystroke(benchmark::State& state)
{
    auto ctx = OpenBenchJournal(static_cast<int>(state.range(0)));
    const QString all = QStringLiteral("(all)");
    const QString texts[] = {QStringLiteral("Foot"), QStringLiteral("Footb")};
    long keystrokes = 0;
    int listed = 0;
    for (auto _ : state) {
        const QString& text = texts[keystrokes++ % 2];
        const QList<int> emptied = ApplyFilterText(ctx->db, ctx->filters, FilterTagSport, text, all, false);
        for (int tag : emptied) {
            benchmark::DoNotOptimize(FilterListEntries(ctx->db, tag, ctx->filters, ctx->settings.TeamChamp));
        }
        const QString error = RefreshBenchList(*ctx);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        listed = ctx->list->rows.count();
    }
    state.counters["listed"] = listed;
}

} // namespace

// 100,000 bets is the target size. With QUORVEX_BENCH_MILLION set, the same runs at 1,000,000
// bets as well (the journal is generated once into the temporary folder, which takes minutes).
BENCHMARK(BM_RefreshBetList)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ListJoinQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ListScanQuery)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_FilterKeystroke)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3);

namespace
{
const bool millionRegistered = [] {
    if (qEnvironmentVariableIsSet("QUORVEX_BENCH_MILLION")) {
        benchmark::RegisterBenchmark("BM_RefreshBetList", BM_RefreshBetList)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_ListJoinQuery", BM_ListJoinQuery)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_ListScanQuery", BM_ListScanQuery)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return true;
}();
} // namespace
