// The balance chart's refill on a generated journal: one page of points with its series objects.
#include "analysis/ChartSeries.h"
#include "bench/BenchJournal.h"
#include "betlist/BetList.h"
#include "betlist/FilterFragments.h"
#include "betlist/ListSource.h"
#include "betlist/RefreshBetList.h"
#include "betlist/ViewSettings.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/OpenJournal.h"
#include "money/Rates.h"

#include <QBarSet>
#include <QLineSeries>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// The list of a generated journal under the "Default" view, read once per run.
std::shared_ptr<BetList> readJournal(int bets)
{
    Database db;
    JournalLock lock;
    if (!OpenJournal(db, lock, BenchJournalPath(bets), JournalAccess::Read).ok()) {
        qFatal("Cannot open the journal of %d bets", bets);
    }
    Settings settings;
    LangTexts lang;
    RatesCursor rates;
    rates.reload(db);
    ViewSettings view;
    if (std::optional<ViewSettings> stored = LoadViewSettings(db, QStringLiteral("Default"))) {
        view = *stored;
    }
    FilterFragments filters;
    ListReading reading = ReadBetList({db, settings, lang, rates, view, filters}, 0, QDate(2024, 12, 31));
    if (!reading.ok()) {
        qFatal("%s", qPrintable(reading.error));
    }
    return std::move(reading.list);
}

// Bet grouping, 100 points per page, on the page a user last looked at (the newest): the
// paging, the page's points and the line and bar series filled with them.
void BM_RefillChart(benchmark::State& state)
{
    const std::shared_ptr<BetList> list = readJournal(static_cast<int>(state.range(0)));
    int shown = 0;
    for (auto _ : state) {
        const int points = ChartPointCount(*list, ChartGrouping::Bet);
        const ChartPaging paging = PageChart(points, 100, false, 1 << 30);
        const QVector<ChartPoint> page =
            ChartPoints(*list, ChartGrouping::Bet, ChartValue::Balance, 0, paging.first, paging.count);
        QLineSeries line;
        QBarSet bars(QString{});
        QList<QPointF> values;
        QList<qreal> turnover;
        values.reserve(page.size());
        turnover.reserve(page.size());
        for (int i = 0; i < page.size(); ++i) {
            values.append(QPointF(i, page[i].value));
            turnover.append(page[i].turnover);
        }
        line.replace(values);
        bars.append(turnover);
        shown = static_cast<int>(line.count());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["bets"] = list->rows.count();
    state.counters["points"] = shown;
}
} // namespace

BENCHMARK(BM_RefillChart)->Arg(100000)->Unit(benchmark::kMicrosecond);

namespace
{
const bool millionRegistered = [] {
    if (qEnvironmentVariableIsSet("QUORVEX_BENCH_MILLION")) {
        benchmark::RegisterBenchmark("BM_RefillChart", BM_RefillChart)
            ->Arg(1000000)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace
