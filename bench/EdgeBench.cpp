// The "is my edge real?" figures of a listed journal and the risk replay.
#include "BenchJournal.h"
#include "analysis/EdgeBets.h"
#include "analysis/EdgeFigures.h"
#include "analysis/RiskReplay.h"

#include <benchmark/benchmark.h>

namespace
{

// Significance with its resampled interval, luck and calibration of every listed single.
void BM_EdgeAnalysis(benchmark::State& state)
{
    auto journal = OpenListedBenchJournal(static_cast<int>(state.range(0)));
    size_t singles = 0;
    for (auto _ : state) {
        const std::vector<EdgeBet> bets = CollectEdgeBets(journal->list->rows);
        singles = bets.size();
        benchmark::DoNotOptimize(ComputeEdgeFigures(bets));
    }
    state.counters["settled_singles"] = static_cast<double>(singles);
}

// range(0) paths of range(1) bets drawn from a spread of returns like a journal's, 2 % of the bank a bet.
void BM_MonteCarlo(benchmark::State& state)
{
    RiskInput in;
    for (int i = 0; i < 1000; ++i) {
        in.unitReturns.push_back(i % 21 < 10 ? 0.95 + (i % 7) * 0.1 : -1.0);
    }
    in.paths = static_cast<int>(state.range(0));
    in.betsPerPath = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimulateRisk(in).meanFinal);
    }
}

} // namespace

BENCHMARK(BM_EdgeAnalysis)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MonteCarlo)->Args({10000, 1000})->Unit(benchmark::kMillisecond)->MinTime(2);
