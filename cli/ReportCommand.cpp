// report: the marked bets of a view as a PDF, HTML or spreadsheet report. Only the full program
// runs it: the PDF writer lays text out with Qt Gui's fonts.
#include "betlist/BetList.h"
#include "betlist/ListedRecords.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliSelection.h"
#include "export/BetReport.h"
#include "export/ReportWriters.h"

#include <algorithm>

// Reads the selection with ReadCliList, which also accepts the format and out options. A
// non-negative return from it is already an exit code and ends the command. The format must be
// pdf, html or xlsx and --out must be given, or the command ends with the usage code. The listed
// rows are built into a BetReport in the journal's language, main currency and odds type, with the
// PDF flag set only for PDF. WriteReport then writes it, and a failed write prints its error and
// exits failed.
int RunReport(const QStringList& words)
{
    CliJournal j;
    CliArgs args;
    if (const int failed = ReadCliList(words, j, args, {QStringLiteral("format"), QStringLiteral("out")});
        failed >= 0) {
        return failed;
    }
    const QString format = args.value(QStringLiteral("format"));
    const QString out = args.value(QStringLiteral("out"));
    const std::pair<const char*, ReportFormat> formats[] = {
        {"pdf", ReportFormat::Pdf}, {"html", ReportFormat::Html}, {"xlsx", ReportFormat::Xlsx}};
    const auto known = std::find_if(std::begin(formats), std::end(formats),
                                    [&](const auto& f) { return format == QLatin1String(f.first); });
    if (known == std::end(formats) || out.isEmpty()) {
        PrintError(QStringLiteral("usage: report --format pdf|html|xlsx --out FILE"));
        return ExitUsage;
    }
    const BetReport report = BuildBetReport(ReadListedBets(j.list->rows), j.lang, j.settings.MainCurrency,
                                            known->second == ReportFormat::Pdf, j.settings.OddsType);
    const ReportWriteResult result = WriteReport(known->second, report, out);
    if (!result.ok()) {
        PrintError(QStringLiteral("the report could not be written to %1: %2").arg(out, result.error));
        return ExitFailed;
    }
    return ExitOk;
}
