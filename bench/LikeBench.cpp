// The program's own like against long names with several wildcards: the time must grow with the
// name's length times the pattern's, never faster.
#include "db/SqliteFunctions.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace
{

void BM_UnicodeLikeNoMatch(benchmark::State& state)
{
    const QString name(static_cast<int>(state.range(0)), QLatin1Char('a'));
    const QString pattern = QStringLiteral("%a%a%a%b");
    for (auto _ : state) {
        benchmark::DoNotOptimize(unicodeLike(pattern, name));
    }
    state.SetComplexityN(state.range(0));
}

void BM_UnicodeLikeFoundInside(benchmark::State& state)
{
    const QString name = QString(static_cast<int>(state.range(0)), QChar(0x0436)) + QStringLiteral("Футбол");
    const QString pattern = QStringLiteral("%ж%ФУТ%");
    for (auto _ : state) {
        benchmark::DoNotOptimize(unicodeLike(pattern, name));
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_UnicodeLikeNoMatch)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(BM_UnicodeLikeFoundInside)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
