/*
 * Times writing a generated journal of range(0) bets to a CSV backup, and reading that backup back
 * into the same journal. Export opens the shared generated journal read-only and rewrites one file
 * in a temporary folder on each iteration. Import replaces tables, so it works on a copy of that
 * journal and exports it once before timing; every iteration then imports the same file. Import
 * also reports the resident memory peak: the size is read before the first import and the peak
 * right after it.
 */
#include "BenchJournal.h"
#include "db/Database.h"
#include "db/OpenJournal.h"
#include "options/Backup.h"
#include "tools/GenerateBets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace
{
// Writes the whole journal of range(0) bets to a backup file.
void BM_BackupExport(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db;
    JournalLock lock;
    // Reading is enough because export only reads; if the journal cannot be opened, the benchmark
    // is skipped rather than timed.
    if (!OpenJournal(db, lock, BenchJournalPath(int(state.range(0))), JournalAccess::Read).ok()) {
        state.SkipWithError("cannot open the journal");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("Quorvex.csv"));
    int rows = 0;
    for (auto _ : state) {
        const BackupExportResult r = ExportBackup(db, file);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        rows = r.rows;
    }
    state.counters["rows"] = rows;
    // The size of the file the last export left, in MiB.
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

// Replaces the tables of a copy of the journal with its own backup, in one transaction.
void BM_BackupImport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work.db"));
    const QString file = dir.filePath(QStringLiteral("Quorvex.csv"));
    // The copy takes the import's writes, so the generated journal stays as other benchmarks
    // expect it.
    QFile::copy(BenchJournalPath(int(state.range(0))), work);
    Database db;
    JournalLock lock;
    // The backup is exported before timing, so each iteration imports the same file.
    if (!OpenJournal(db, lock, work, JournalAccess::Write).ok() || !ExportBackup(db, file).ok) {
        state.SkipWithError("cannot prepare the backup");
        return;
    }
    const long before = ProcessStatusKb("VmRSS");
    // Resetting lowers VmHWM to the current size, so the peak read later shows only the imports.
    ResetPeakMemory();
    long peakKb = -1;
    int rows = 0;
    for (auto _ : state) {
        const BackupImportResult r = ImportBackup(db, file);
        if (r.refusal != BackupRefusal::None) {
            state.SkipWithError(qPrintable(r.detail));
            return;
        }
        rows = r.rows;
        // Only the first import's peak is taken, because the peak is not reset between iterations.
        // For example, VmRSS 200000 before and VmHWM 350000 afterwards give 150000 kB, reported as
        // about 146.5 MB.
        if (peakKb < 0) {
            peakKb = ProcessStatusKb("VmHWM") - before;
        }
    }
    const double fileMb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["rows"] = rows;
    state.counters["file_MB"] = fileMb;
    state.counters["import_peak_MB"] = double(peakKb) / 1024.0;
}

} // namespace

// Each benchmark runs exactly three timed iterations on a journal of 100,000 bets.
BENCHMARK(BM_BackupExport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BackupImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
