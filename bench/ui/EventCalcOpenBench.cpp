// Opening the event calculator on many pending events: the window builds no widget per row, so
// showing it and scrolling to its end must not grow with the rows (reading them is
// BM_EventCalculatorRows).
#include "calc/TCalcForm.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace
{

PendingEventRows manyEvents(int count)
{
    PendingEventRows rows;
    for (int i = 0; i < count; ++i) {
        PendingEvent e;
        e.betId = i + 1;
        e.sport = QStringLiteral("Football");
        e.date = QDate(2024, 3, 1).addDays(i % 300);
        e.team1 = QStringLiteral("Home %1").arg(i);
        e.team2 = QStringLiteral("Away %1").arg(i);
        e.market = QStringLiteral("1X2");
        e.bookmaker = QStringLiteral("Bookie %1").arg(i % 7);
        e.side = i % 3;
        rows.append(e);
    }
    return rows;
}

void BM_EventCalculatorOpen(benchmark::State& state)
{
    const PendingEventRows rows = manyEvents(int(state.range(0)));
    TestContext t;
    for (auto _ : state) {
        TCalcForm form(t.ctx(), rows);
        form.show();
        QApplication::processEvents();
        QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_EventCalculatorOpen)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
