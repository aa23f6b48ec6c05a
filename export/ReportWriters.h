#pragma once

#include <QString>
#include <functional>

struct BetReport;

// Told the share written so far (0..100); answering false cancels the writing.
using ReportProgress = std::function<bool(int percent)>;

// How writing a report ended. A report that was cancelled or failed leaves no file of its own
// under the chosen name (a file that was there before stays as it was).
struct ReportWriteResult {
    enum Status { Written, Cancelled, Failed };
    Status status = Written;
    QString error; // why it failed

    bool ok() const { return status == Written; }
};

enum class ReportFormat { Pdf, Html, Xlsx };

// The document information of PDF reports.
namespace ReportPdfInfo
{
QString author();
QString subject();
QString creator();
QString title();
} // namespace ReportPdfInfo

// Landscape A4 pages of "Courier New" 9 pt lines, fonts embedded, a thin line under each
// result line when the report has separator lines; a bet's block starts a new page when it
// does not fit on the current one.
ReportWriteResult WritePdfReport(const BetReport& report, const QString& fileName,
                                 const ReportProgress& progress = {});
// A UTF-8 page of fixed width with every line escaped as text.
ReportWriteResult WriteHtmlReport(const BetReport& report, const QString& fileName,
                                  const ReportProgress& progress = {});
// An .xlsx workbook of two sheets: the report's lines, one per row in the first column (empty
// lines dropped), then the bets by field with numbers as numbers and a totals row.
ReportWriteResult WriteXlsxReport(const BetReport& report, const QString& fileName,
                                  const ReportProgress& progress = {});
// The writer of the format.
ReportWriteResult WriteReport(ReportFormat format, const BetReport& report, const QString& fileName,
                              const ReportProgress& progress = {});
