// Building and writing the report of the listed bets of a generated journal, in each format.
#include "BenchJournal.h"
#include "betlist/BetList.h"
#include "betlist/ListedRecords.h"
#include "betlist/FilterFragments.h"
#include "betlist/ListSource.h"
#include "betlist/RefreshBetList.h"
#include "betlist/ViewSettings.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "export/BetReport.h"
#include "export/ReportWriters.h"
#include "money/Rates.h"
#include "tools/GenerateBets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Shared by the three report benchmarks. Each iteration builds the report from the listed rows and
// writes it to the same path in the given format. Apart from the bet count, every measurement
// comes from the first successful iteration only. The last argument of BuildBetReport is true only
// for PDF.
void reportBench(benchmark::State& state, ReportFormat format)
{
    auto journal = OpenListedBenchJournal(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.out"));
    const long before = ProcessStatusKb("VmRSS");
    // Peak growth is measured against the resident size read just before ResetPeakMemory, so the
    // journal loaded above is not counted in it.
    ResetPeakMemory();
    long peakKb = -1;
    double textBytes = 0;
    qint64 fileBytes = 0;
    for (auto _ : state) {
        const BetReport report = BuildBetReport(ReadListedBets(journal->list->rows), journal->lang,
                                                journal->settings.MainCurrency, format == ReportFormat::Pdf);
        const ReportWriteResult result = WriteReport(format, report, path);
        // A failed build or write skips the benchmark and returns before any counter is set.
        if (!result.ok()) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        if (peakKb < 0) {
            peakKb = ProcessStatusKb("VmHWM") - before;
            for (const ReportLine& l : report.lines) {
                // Estimated as the line's own size plus two bytes per QString character. For
                // example, a 40-character line counts sizeof(ReportLine) + 80.
                textBytes += static_cast<double>(sizeof(ReportLine) + static_cast<size_t>(l.text.size()) * 2);
            }
            fileBytes = QFileInfo(path).size();
        }
    }
    state.counters["bets"] = journal->list->rows.count();
    // Byte counts are divided by 1024 twice to give mebibytes, while peakKb is already in
    // kilobytes and is divided only once.
    state.counters["report_text_MB"] = textBytes / (1024.0 * 1024.0);
    state.counters["peak_growth_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
}

// Targets at 10,000 listed bets: PDF within 5 s, HTML within 1 s, spreadsheet within 2 s.
void BM_ReportPdf(benchmark::State& state)
{
    reportBench(state, ReportFormat::Pdf);
}

void BM_ReportHtml(benchmark::State& state)
{
    reportBench(state, ReportFormat::Html);
}

void BM_ReportXlsx(benchmark::State& state)
{
    reportBench(state, ReportFormat::Xlsx);
}
} // namespace

BENCHMARK(BM_ReportPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportHtml)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportXlsx)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
