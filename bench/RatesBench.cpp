/*
 * Times two operations on rate blocks: reloading five years of them into a RatesCursor, and
 * converting a million amounts through that cursor. RatesWorld builds the temporary rates database
 * on first use, and both benchmarks share it, so that setup runs outside their timed loops. The
 * second benchmark reloads its own cursor once and prepares every date and symbol before timing
 * begins, which leaves only the convert calls inside the loop.
 */
#include "db/Database.h"
#include "db/Schema.h"
#include "money/Rates.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace
{
// Five years of daily rate blocks (weekends left out, as the rate files have them) in a
// temporary database, built once for every benchmark of this file.
struct RatesWorld {
    QTemporaryDir dir;
    Database db;
    QDate first{2015, 1, 1};
    QDate last{2019, 12, 31};

    RatesWorld()
    {
        db.create(dir.filePath(QStringLiteral("bench.db")));
        Schema::createFresh(db);
        // A fixed seed makes every run write the same rates. Each rate is the currency's rate2008
        // figure scaled by a drift between 0.98 and 1.02.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> drift(0.98, 1.02);
        Transaction tx = db.transaction();
        QSqlQuery insert(db.handle());
        insert.prepare(QStringLiteral("insert into kurs values (1,:1,:2,:3)"));
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            if (day.dayOfWeek() > 5) {
                continue;
            }
            for (const Schema::SeedCurrency& c : Schema::seedCurrencies()) {
                bindPositional(insert, {day, c.id, c.rate2008 * drift(random)});
                insert.exec();
            }
        }
        tx.commit();
    }

    static RatesWorld& instance()
    {
        static RatesWorld world;
        return world;
    }
};

void BM_ReloadFiveYearsOfRates(benchmark::State& state)
{
    RatesWorld& world = RatesWorld::instance();
    RatesCursor rates;
    for (auto _ : state) {
        rates.reload(world.db);
        benchmark::DoNotOptimize(rates.blockCount());
    }
    state.counters["blocks"] = rates.blockCount();
}
BENCHMARK(BM_ReloadFiveYearsOfRates)->Unit(benchmark::kMillisecond);

void BM_MillionConversions(benchmark::State& state)
{
    RatesWorld& world = RatesWorld::instance();
    RatesCursor rates;
    rates.reload(world.db);
    const auto& seed = Schema::seedCurrencies();
    // Dates from before the first block to after the last, weekends included.
    std::mt19937 random(11);
    // The span first.daysTo(last) is 1825 days, so offsets run from -30 to 1855. The drawn dates
    // therefore reach up to 30 days beyond each end of the stored blocks.
    std::uniform_int_distribution<int> dayPick(-30, world.first.daysTo(world.last) + 30);
    std::uniform_int_distribution<int> currencyPick(0, seed.size() - 1);
    constexpr int Count = 1000000;
    std::vector<QDate> days;
    std::vector<QString> symbols;
    days.reserve(Count);
    symbols.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        days.push_back(world.first.addDays(dayPick(random)));
        symbols.push_back(QString::fromLatin1(seed[currencyPick(random)].symbol));
    }
    const QString main = QStringLiteral("USD");
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < Count; ++i) {
            // A conversion with no value adds 0 to the sum. The sum is passed to DoNotOptimize so
            // the calls cannot be dropped.
            sum += rates.convert(symbols[static_cast<size_t>(i)], days[static_cast<size_t>(i)], 100, main)
                       .value_or(0);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Reports conversions per second, since each iteration makes Count of them.
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_MillionConversions)->Unit(benchmark::kMillisecond);
} // namespace
