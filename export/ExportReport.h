#pragma once

#include "export/ReportWriters.h"

#include <QString>

struct AppContext;
class QWidget;

// The save dialog's offer for a report format: its extension and filter.
struct ReportFileKind {
    QString extension;
    QString filter;
};
ReportFileKind ReportFileKindOf(ReportFormat format);

// Exports the marked bets of the list as a report: asks the file name, builds the report (with
// separator lines for PDF only), writes it with a progress window that can cancel long reports,
// and opens the written file with the desktop. A failure is shown as an error. Returns how it
// ended (Cancelled also when no file was chosen).
ReportWriteResult::Status ExportReport(AppContext& ctx, ReportFormat format, QWidget* parent = nullptr);
