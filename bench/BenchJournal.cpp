/*
 * Builds and opens the generated journals the benchmarks share. BenchJournalPath generates a
 * journal of a given size into the temporary folder once and reuses it in later runs.
 * OpenBenchJournalAt opens a journal for writing and loads the English texts, the rates and the
 * "Default" view into a BenchJournal. OpenListedBenchJournal and RefreshBenchList read the bet
 * list as of BenchToday on top of that. Setup failures stop the program with qFatal; only
 * RefreshBenchList returns its error text instead. The memory helpers read and reset figures under
 * /proc/self.
 */
#include "BenchJournal.h"

#include "betlist/RefreshBetList.h"
#include "db/OpenJournal.h"
#include "money/MoneySummary.h"
#include "tools/GenerateBets.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <string>

QString BenchJournalPath(int bets)
{
    // The name depends only on the bet count: 100000 gives quorvex_bench_100000.db. Any existing
    // file with that name is reused whatever it holds.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("quorvex_bench_%1.db").arg(bets));
    if (!QFileInfo::exists(path)) {
        // Written under another name first, so an interrupted run leaves no half journal.
        const QString part = path + QStringLiteral(".part");
        // A part file left by an earlier interrupted run is removed before generating again.
        QFile::remove(part);
        GenerateOptions options;
        options.bets = bets;
        options.lastDay = BenchToday;
        QString error;
        // If generation succeeds but the rename fails, the error text is empty and the message
        // names the path instead.
        if (!GenerateDatabase(part, options, &error) || !QFile::rename(part, path)) {
            qFatal("%s", qPrintable(error.isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : error));
        }
    }
    return path;
}

std::unique_ptr<BenchJournal> OpenBenchJournal(int bets)
{
    return OpenBenchJournalAt(BenchJournalPath(bets));
}

std::unique_ptr<BenchJournal> OpenBenchJournalAt(const QString& path)
{
    auto ctx = std::make_unique<BenchJournal>();
    if (!OpenJournal(ctx->db, ctx->lock, path, JournalAccess::Write).ok()) {
        qFatal("Cannot open %s", qPrintable(path));
    }
    // The English texts, as the program reads them; their words appear in rows and reports.
    ctx->lang.load(QStringLiteral(QUORVEX_ENGLISH_TEXTS));
    ctx->rates.reload(ctx->db);
    // When no "Default" view is stored, the view keeps its default-constructed settings.
    if (std::optional<ViewSettings> view = LoadViewSettings(ctx->db, QStringLiteral("Default"))) {
        ctx->view = *view;
    }
    return ctx;
}

std::unique_ptr<BenchJournal> OpenListedBenchJournal(int bets)
{
    auto ctx = OpenBenchJournal(bets);
    ListReading result = ReadBetList(ctx->source(), 0, BenchToday);
    if (!result.ok()) {
        qFatal("%s", qPrintable(result.error));
    }
    ctx->list = std::move(result.list);
    return ctx;
}

QString RefreshBenchList(BenchJournal& ctx)
{
    // The journal's hold on the old list is dropped before the new list is read, as the window
    // does it.
    ctx.list.reset();
    ListReading result = ReadBetList(ctx.source(), 0, BenchToday);
    ctx.list = std::move(result.list);
    // DoNotOptimize keeps the money summary from being discarded as unused work.
    benchmark::DoNotOptimize(
        ComputeMoneySummary(ctx.db, ctx.rates, ctx.settings.MainCurrency, BenchToday).total());
    return result.error;
}

long ProcessStatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        // rfind at position 0 tests whether the line starts with the prefix. For "VmRSS:   123456
        // kB", stol skips the blanks and stops at " kB", giving 123456. A key that is not found
        // gives 0.
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    // Writing "5" to clear_refs is the Linux request that resets the process's peak resident size.
    clear << "5";
}

std::unique_ptr<Database> OpenWorkingCopy(const QString& seeded, const QString& work)
{
    // The old file is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(work);
    QFile::copy(seeded, work);
    auto db = std::make_unique<Database>();
    db->open(work);
    return db;
}
