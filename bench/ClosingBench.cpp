// Closing odds: a results file matched against the journal, and the closing-line figures of the
// listed bets beside the edge figures.
#include "BenchJournal.h"
#include "analysis/ClosingLine.h"
#include "analysis/ClvBets.h"
#include "core/StoredCodes.h"
#include "db/RawQuery.h"
#include "journal/ClosingImport.h"
#include "journal/ClosingOdds.h"

#include <benchmark/benchmark.h>

namespace
{
// A results file of one row per event the journal's bets were placed on (up to `rows`), then
// rows of the same teams on days without bets, priced as a sharp bookmaker closes.
QByteArray ResultsFileOf(Database& db, int rows)
{
    QByteArray file = "Date,HomeTeam,AwayTeam,PSCH,PSCD,PSCA,PC>2.5,PC<2.5\n";
    RawQuery q(
        db,
        QStringLiteral("select distinct date_bet, t1.name_team, t2.name_team from bets "
                       "join teams t1 on t1.id_team=id_team1_bet join teams t2 on t2.id_team=id_team2_bet"),
        {});
    int written = 0;
    QList<QByteArray> events;
    while (q.next() && written < rows) {
        const QDate day = q.date(0);
        const QByteArray teams = q.bytes(1) + ',' + q.bytes(2);
        events.append(teams);
        file +=
            day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ',' + teams + ",2.1,3.4,3.6,1.9,1.95\n";
        ++written;
    }
    for (int k = 0; written < rows && !events.isEmpty(); ++k, ++written) {
        const QDate day = QDate(2000, 1, 1).addDays(k % 3000);
        file += day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ',' + events.at(k % events.size()) +
                ",2.1,3.4,3.6,1.9,1.95\n";
    }
    return file;
}

// range(0) rows read and matched against the journal of as many bets, as the dry run does.
void BM_ClosingImport(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    auto journal = OpenBenchJournal(size);
    const QByteArray file = ResultsFileOf(journal->db, size);
    const ClosingColumns columns = FootballResultsColumns(ClosingPick::Sharp);
    const MarketOutcomes markets = MarketOutcomes::defaults();
    size_t matched = 0;
    for (auto _ : state) {
        const ClosingFile read = ReadClosingOddsFile(file, columns, BenchToday);
        const ClosingImportPlan plan = PlanClosingImport(journal->db, read.rows, markets);
        matched = static_cast<size_t>(plan.matches.size());
        benchmark::DoNotOptimize(plan.unmatched.size());
    }
    state.counters["matched"] = static_cast<double>(matched);
}

// The closing-line figures of the listed settled singles, each closed a little below its odds.
void BM_ClvFigures(benchmark::State& state)
{
    auto journal = OpenListedBenchJournal(static_cast<int>(state.range(0)));
    QList<ClosingOdds> closes;
    const BetListStore& rows = journal->list->rows;
    for (int row = 0; row < rows.count(); ++row) {
        const ListedBet& b = rows.bet(row);
        if (b.type == BetSingle) {
            closes.append(
                {b.id, 0, std::max(1.01, rows.legOf(b, 0).odds * (row % 3 == 0 ? 1.04 : 0.97)), {}, {}});
        }
    }
    std::sort(closes.begin(), closes.end(),
              [](const ClosingOdds& a, const ClosingOdds& b) { return a.betId < b.betId; });
    int counted = 0;
    for (auto _ : state) {
        const ClvFigures f = SummariseClv(CollectClvBets(rows, closes));
        counted = f.bets;
        benchmark::DoNotOptimize(f.meanClv);
    }
    state.counters["bets"] = counted;
}
} // namespace

BENCHMARK(BM_ClosingImport)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ClvFigures)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
