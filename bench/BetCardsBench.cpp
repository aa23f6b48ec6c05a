// The bet list with 100,000 listed bets: reading the row heights after a refresh, finding the
// rows in sight, computing one screen of cards and unfolding a row must stay well under a
// frame so that scrolling and repainting stay smooth.

#include "core/LangTexts.h"
#include "core/Settings.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardDrawList.h"
#include "betlist/RowFolding.h"
#include "betlist/RowGeometry.h"
#include "core/StoredCodes.h"
#include "tests/support/FakeBetRows.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int ListedBets = 100000;

// Each value is followed by the separator, the last one included. For example, {"1.5", "2.1"}
// gives "1.5", separator, "2.1", separator.
QString Joined(const QStringList& values)
{
    QString text;
    for (const QString& v : values) {
        text += v + LegSeparator();
    }
    return text;
}

// Only the event, odds, probability and score vary between legs; the outcome, bookie, account,
// currency, stake and payment are the same for all of them.
LegRecord Leg(const QString& sport, const QString& champ, const QString& team1, const QString& team2,
              const QString& market, double odds, double prob, const QString& score)
{
    LegRecord l;
    l.sport = sport;
    l.champ = champ;
    l.team1 = team1;
    l.team2 = team2;
    l.market = market;
    l.odds = odds;
    l.prob = prob;
    l.score = score;
    l.outcome = Outcome::Win;
    l.bookie = QStringLiteral("Pinnacle");
    l.account = QStringLiteral("Main account");
    l.currency = QStringLiteral("EUR");
    l.stake = 10;
    l.payment = 8.5;
    return l;
}

// A long list mixing singles and three-leg expresses, as the list holds it.
const FakeBetRows& LongList()
{
    // The lambda runs once, on the first call, so all three benchmarks share one list of 100,000
    // rows built outside their timing.
    static FakeBetRows rows = [] {
        FakeBetRows r;
        for (int i = 0; i < ListedBets; ++i) {
            // The list starts with BetCol::Count empty strings, so any column not set below stays
            // empty.
            QStringList c(BetCol::Count);
            // Every fourth row, i = 0, 4, 8 and so on, is an express, giving 25,000 expresses and
            // 75,000 singles.
            const bool express = i % 4 == 0;
            // Ids run down from 100000 to 1, so the first row holds the highest id.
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
            // The record mirrors the text columns, and add() takes both of them together.
            ListedBetRecord b;
            b.id = ListedBets - i;
            b.type = express ? BetExpress : BetSingle;
            b.date = QDate(2024, 3, 1);
            b.profile = QStringLiteral("Main");
            b.colour = 32768;
            b.state = BetState::Won;
            if (express) {
                b.legs = {Leg("Football", "Premier League", "Arsenal", "Chelsea", "1X2", 1.5, 60, "2:0"),
                          Leg("Hockey", "KHL", "Ak Bars", "CSKA", "Total over 4.5", 2.1, 45, "5:1"),
                          Leg("Tennis", "ATP", "Nadal", "Federer", "Winner", 1.8, 50, "2:1")};
                // 1.5 × 2.1 × 1.8 = 5.67, matching the Total column.
                b.totalOdds = 5.67;
            } else {
                b.legs = {Leg("Football", "Premier League", "Arsenal", "Chelsea", "1X2", 1.85, 55, "2:1")};
                b.totalOdds = 1.85;
            }
            r.add(c, b);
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
        // The second argument is range(0), which is 1 or 3 from the registrations, and each
        // iteration recomputes the heights of every row.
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
        // Each step adds 7919 × 61 = 483059 modulo the scrollable height, so the view jumps around
        // the list while a full 800-pixel screen still fits below. This needs a total height
        // greater than 800.
        scroll = (scroll + 7919 * 61) % (geometry.totalHeight() - screen);
        int items = 0;
        // The loop runs from the first row in sight until a row starts below the screen or the
        // list ends.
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
    // The list is copied because ToggleFold changes rows, and the shared list must stay unchanged
    // for the other benchmarks.
    FakeBetRows rows = LongList();
    RowGeometry geometry;
    geometry.reset(rows, 3);
    for (auto _ : state) {
        // Row 0 is toggled on every iteration, so iterations alternate between folding and
        // unfolding it. The value ToggleFold returns becomes row 0's height, which moves every row
        // below it.
        geometry.setHeight(0, ToggleFold(rows, 0, 3));
        benchmark::DoNotOptimize(geometry.totalHeight());
    }
}
BENCHMARK(BM_UnfoldFirstRow)->Unit(benchmark::kMicrosecond);

} // namespace
