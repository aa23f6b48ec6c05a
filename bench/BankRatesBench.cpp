#include "db/Database.h"
#include "db/Schema.h"
#include "money/BankRates.h"
#include "money/Rates.h"
#include "tools/GenerateBankRates.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace
{
// Seventeen years of every day's rates of all 18 currencies as the bank's series files
// (about 110,000 rate rows), written once.
struct RateHistoryFiles {
    QTemporaryDir dir;
    QDate first{2008, 1, 2};
    QDate last{2024, 12, 31};
    QStringList paths = WriteBankRateHistory(dir.path(), first, last, 17);

    static RateHistoryFiles& instance()
    {
        static RateHistoryFiles files;
        return files;
    }
};

// Reads, checks and stores the whole history into a fresh journal in one transaction, the
// cursor reloaded; afterwards a million conversions on random days show the lookup still
// takes logarithmic time (ns per conversion in the counter).
void BM_ImportRateHistory(benchmark::State& state)
{
    RateHistoryFiles& files = RateHistoryFiles::instance();
    const QDate today(2025, 1, 1);
    RatesCursor rates;
    int days = 0;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db;
        db.create(dir.filePath(QStringLiteral("bench%1.db").arg(iteration++)));
        Schema::createFresh(db);
        state.ResumeTiming();
        const BankRatesImport result = ImportRatesFiles(db, rates, files.paths, today);
        days = result.days;
        if (result.refusal != BankRatesRefusal::None || result.unreadable) {
            state.SkipWithError("the generated history was refused");
            return;
        }
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
    state.counters["blocks"] = days;
    state.counters["rows"] = days * 18.0;

    std::mt19937 random(5);
    std::uniform_int_distribution<int> dayPick(0, static_cast<int>(files.first.daysTo(files.last)));
    constexpr int Conversions = 1000000;
    std::vector<QDate> dates;
    dates.reserve(Conversions);
    for (int i = 0; i < Conversions; ++i) {
        dates.push_back(files.first.addDays(dayPick(random)));
    }
    const QString from = QStringLiteral("EUR");
    const QString to = QStringLiteral("USD");
    QElapsedTimer timer;
    timer.start();
    double sum = 0;
    for (const QDate& d : dates) {
        sum += rates.convert(from, d, 100, to).value_or(0);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["convert_ns"] = static_cast<double>(timer.nsecsElapsed()) / Conversions;
}
BENCHMARK(BM_ImportRateHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
