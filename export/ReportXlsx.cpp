#include "export/BetReport.h"
#include "export/ReportTicker.h"
#include "export/ReportWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace
{
// A cell holds at most this many characters.
constexpr int MaxCellChars = 32767;

QString libraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}
} // namespace

ReportWriteResult WriteXlsxReport(const BetReport& report, const QString& fileName,
                                  const ReportProgress& progress)
{
    // The workbook is written beside the chosen name and renamed over it once complete.
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".quorvex-XXXXXX.xlsx")));
    if (!temporary.open()) {
        return {ReportWriteResult::Failed, temporary.errorString()};
    }
    const QByteArray path = QFile::encodeName(temporary.fileName());
    temporary.close();

    // Rows go to the file as they are written, so memory stays at the report's text.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) {
        return {ReportWriteResult::Failed, QStringLiteral("The workbook could not be created.")};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Quorvex");
    worksheet_set_column(sheet, 0, 0, 160, nullptr);
    ReportTicker ticker(progress, report.lines.size());
    lxw_row_t row = 0;
    size_t done = 0;
    lxw_error error = LXW_NO_ERROR;
    for (const ReportLine& line : report.lines) {
        if (!line.text.isEmpty()) {
            const QByteArray text = line.text.left(MaxCellChars).toUtf8();
            error = worksheet_write_string(sheet, row++, 0, text.constData(), nullptr);
            if (error != LXW_NO_ERROR) {
                break;
            }
        }
        if (!ticker.step(++done)) {
            workbook_close(workbook);
            return {ReportWriteResult::Cancelled, QString()};
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) {
        error = closed;
    }
    if (error != LXW_NO_ERROR) {
        return {ReportWriteResult::Failed, libraryError(error)};
    }
    if (std::rename(path.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return {ReportWriteResult::Failed, QStringLiteral("The workbook could not be moved to its place.")};
    }
    temporary.setAutoRemove(false);
    return {};
}
