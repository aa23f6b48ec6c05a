/*
 * Runs one report export from start to finish. ReportFileKindOf gives the extension and filter for
 * the save dialog, and ExportReport asks for the file name, builds the report from the list's
 * marked bets and passes it to WriteReport together with a progress callback. Afterwards a failure
 * is shown as an error, and a successful file is opened with the desktop and announced.
 */
#include "export/ExportReport.h"

#include "shell/AppContext.h"
#include "shell/SavedFileNotice.h"
#include "betlist/BetList.h"
#include "betlist/ListedRecords.h"
#include "core/Prompter.h"
#include "export/BetReport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QUrl>

namespace
{
// The progress window appears only for reports that take longer than this.
constexpr int ProgressDelayMs = 400;

// The language text used as the save dialog's caption for each format. A value outside the enum
// falls back to the PDF caption.
int captionIndex(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf:
        return 622;
    case ReportFormat::Html:
        return 621;
    case ReportFormat::Xlsx:
        return 620;
    }
    return 622;
}
} // namespace

ReportFileKind ReportFileKindOf(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf:
        return {QStringLiteral("pdf"), QStringLiteral("Adobe Acrobat files (*.pdf)")};
    case ReportFormat::Html:
        return {QStringLiteral("html"), QStringLiteral("Web Page (*.html)")};
    case ReportFormat::Xlsx:
        return {QStringLiteral("xlsx"), QStringLiteral("Microsoft Excel files (*.xlsx)")};
    }
    // A value outside the enum gets an empty extension and filter.
    return {};
}

ReportWriteResult::Status ExportReport(AppContext& ctx, ReportFormat format, QWidget* parent)
{
    const ReportFileKind kind = ReportFileKindOf(format);
    const QString offered =
        QDir(ctx.paths.userFilesDir).filePath(QStringLiteral("Quorvex.") + kind.extension);
    QString fileName = ctx.prompter->saveFile(ctx.text(captionIndex(format)), offered, kind.filter);
    if (fileName.isEmpty()) {
        return ReportWriteResult::Cancelled;
    }
    // Only a name with no suffix at all gets the format's extension, so "bets.txt" stays as typed.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QLatin1Char('.') + kind.extension;
    }
    BetReport report;
    // Without a list the report stays empty and is still written.
    if (ctx.list) {
        report = BuildBetReport(ReadListedBets(ctx.list->rows), ctx.lang, ctx.settings.MainCurrency,
                                format == ReportFormat::Pdf, ctx.settings.OddsType);
    }
    QProgressDialog progress(ctx.text(944), ctx.text(2), 0, 100, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    // Without auto-close, reaching 100 does not hide the window early; the reset below closes it.
    progress.setAutoClose(false);
    // The callback reports whether to go on, returning false once Cancel has been pressed.
    const ReportWriteResult result = WriteReport(format, report, fileName, [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    });
    progress.reset();
    if (result.status == ReportWriteResult::Failed) {
        ctx.prompter->error(ctx.text(943) + QLatin1Char('\n') + QDir::toNativeSeparators(fileName) +
                            QLatin1Char('\n') + result.error);
    } else if (result.ok()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
        TellFileSaved(ctx, fileName);
    }
    return result.status;
}
