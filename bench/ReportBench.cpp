// Building and writing the report of the listed bets of a generated journal, in each format.
#include "betlist/BetList.h"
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
// A journal of `bets` bets in the temporary folder, generated once under another name first.
QString reportJournal(int bets)
{
    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("quorvex_bench_report_%1.db").arg(bets));
    if (!QFileInfo::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        GenerateOptions options;
        options.bets = bets;
        options.lastDay = QDate(2024, 12, 31);
        QString error;
        if (!GenerateDatabase(part, options, &error) || !QFile::rename(part, path)) {
            qFatal("%s", qPrintable(error.isEmpty() ? QStringLiteral("Cannot write %1").arg(path) : error));
        }
    }
    return path;
}

// The listed bets of the journal's "Default" view over the whole period, as the program holds them.
struct ListedJournal {
    Database db;
    Settings settings;
    LangTexts lang;
    RatesCursor rates;
    ViewSettings view;
    FilterFragments filters;
    std::shared_ptr<BetList> list;
};

std::unique_ptr<ListedJournal> listJournal(int bets)
{
    auto j = std::make_unique<ListedJournal>();
    QString error;
    if (!j->db.open(reportJournal(bets), &error)) {
        qFatal("%s", qPrintable(error));
    }
    j->lang.load(QStringLiteral(QUORVEX_ENGLISH_TEXTS));
    j->rates.reload(j->db);
    if (std::optional<ViewSettings> view = LoadViewSettings(j->db, QStringLiteral("Default"))) {
        j->view = *view;
    }
    ListReading reading =
        ReadBetList({j->db, j->settings, j->lang, j->rates, j->view, j->filters}, 0, QDate(2024, 12, 31));
    if (!reading.ok()) {
        qFatal("%s", qPrintable(reading.error));
    }
    j->list = std::move(reading.list);
    return j;
}

long memoryKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return 0;
}

void resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void reportBench(benchmark::State& state, ReportFormat format)
{
    auto journal = listJournal(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.out"));
    const long before = memoryKb("VmRSS");
    resetPeakMemory();
    long peakKb = -1;
    double textBytes = 0;
    qint64 fileBytes = 0;
    for (auto _ : state) {
        const BetReport report = BuildBetReport(journal->list->rows, journal->lang,
                                                journal->settings.MainCurrency, format == ReportFormat::Pdf);
        const ReportWriteResult result = WriteReport(format, report, path);
        if (!result.ok()) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        if (peakKb < 0) {
            peakKb = memoryKb("VmHWM") - before;
            for (const ReportLine& l : report.lines) {
                textBytes += static_cast<double>(sizeof(ReportLine) + static_cast<size_t>(l.text.size()) * 2);
            }
            fileBytes = QFileInfo(path).size();
        }
    }
    state.counters["bets"] = journal->list->rows.count();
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
