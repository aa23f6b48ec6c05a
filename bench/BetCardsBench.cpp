// The bet list with 100,000 listed bets: reading the row heights after a refresh, finding the
// rows in sight, computing one screen of cards and unfolding a row must stay well under a
// frame so that scrolling and repainting stay smooth.

#include "core/LangTexts.h"
#include "core/Settings.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardDrawList.h"
#include "betlist/RowFolding.h"
#include "betlist/RowGeometry.h"
#include "tests/support/FakeBetRows.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int ListedBets = 100000;

QString Joined(const QStringList& values)
{
    QString text;
    for (const QString& v : values) {
        text += v + LegSeparator();
    }
    return text;
}

// A long list mixing singles and three-leg expresses, as the list query fills it.
const FakeBetRows& LongList()
{
    static FakeBetRows rows = [] {
        FakeBetRows r;
        for (int i = 0; i < ListedBets; ++i) {
            QStringList c(BetCol::Count);
            const bool express = i % 4 == 0;
            c[BetCol::Id] = QString::number(ListedBets - i);
            c[BetCol::Type] = express ? QStringLiteral("2") : QStringLiteral("1");
            c[BetCol::Legs] = express ? QStringLiteral("3") : QStringLiteral("1");
            c[BetCol::Colour] = QStringLiteral("32768");
            c[BetCol::Profile] = QStringLiteral("Main");
            c[BetCol::Date] = QStringLiteral("2024-03-01");
            c[BetCol::Bookie] = QStringLiteral("Pinnacle");
            c[BetCol::Account] = QStringLiteral("Main account");
            c[BetCol::Currency] = QStringLiteral("EUR");
            c[BetCol::Stake] = QStringLiteral("10");
            c[BetCol::Payment] = QStringLiteral("8.5");
            c[BetCol::Folded] = QStringLiteral("0");
            if (express) {
                c[BetCol::Description] =
                    Joined({"1. Football >> Arsenal - Chelsea", "2. Hockey >> Ak Bars - CSKA",
                            "3. Tennis >> Nadal - Federer"});
                c[BetCol::Odds] = Joined({"1.5", "2.1", "1.8"});
                c[BetCol::Prob] = Joined({"60", "45", "50"});
                c[BetCol::Outcome] = Joined({"1.5", "2.1", "1.8"});
                c[BetCol::Result] = Joined({"2:0", "5:1", "2:1"});
                c[BetCol::Base] = Joined({"1X2", "Total over 4.5", "Winner"});
                c[BetCol::Total] = QStringLiteral("5.67");
            } else {
                c[BetCol::Description] = QStringLiteral("Football >> Premier League >> Arsenal - Chelsea");
                c[BetCol::Odds] = QStringLiteral("1.85");
                c[BetCol::Prob] = QStringLiteral("55");
                c[BetCol::Outcome] = QStringLiteral("1.85");
                c[BetCol::Result] = QStringLiteral("2:1");
                c[BetCol::Base] = QStringLiteral("1X2");
            }
            r.add(c);
        }
        return r;
    }();
    return rows;
}

void BM_RowHeightsAfterRefresh(benchmark::State& state)
{
    const FakeBetRows& rows = LongList();
    RowGeometry geometry;
    for (auto _ : state) {
        geometry.reset(rows, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(geometry.totalHeight());
    }
}
BENCHMARK(BM_RowHeightsAfterRefresh)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// One repaint deep in the list: find the first row in sight, compute the cards of a screen.
void BM_ScreenOfCards(benchmark::State& state)
{
    const FakeBetRows& rows = LongList();
    RowGeometry geometry;
    geometry.reset(rows, 1);
    const Settings settings;
    const LangTexts lang;
    const CardDrawList painter(settings, lang, 1,
                               [](int, int, const QString& t) { return 6 * int(t.size()); });
    const int screen = 800;
    int scroll = 0;
    for (auto _ : state) {
        scroll = (scroll + 7919 * 61) % (geometry.totalHeight() - screen);
        int items = 0;
        for (int row = geometry.rowAt(scroll); row < geometry.count() && geometry.top(row) < scroll + screen;
             ++row) {
            items += static_cast<int>(painter.build(rows, row, false).size());
        }
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ScreenOfCards)->Unit(benchmark::kMicrosecond);

// Unfolding the first row moves every row below it.
void BM_UnfoldFirstRow(benchmark::State& state)
{
    FakeBetRows rows = LongList();
    RowGeometry geometry;
    geometry.reset(rows, 3);
    for (auto _ : state) {
        geometry.setHeight(0, ToggleFold(rows, 0, 3));
        benchmark::DoNotOptimize(geometry.totalHeight());
    }
}
BENCHMARK(BM_UnfoldFirstRow)->Unit(benchmark::kMicrosecond);

} // namespace
