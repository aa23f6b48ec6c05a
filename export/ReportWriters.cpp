/*
 * Supplies the fixed document-information strings for reports and sends a report to the writer of
 * its format.
 */
#include "export/ReportWriters.h"

QString ReportPdfInfo::author()
{
    return QStringLiteral("Pellago");
}

QString ReportPdfInfo::subject()
{
    return QStringLiteral("Pellago PDF export");
}

QString ReportPdfInfo::creator()
{
    return QStringLiteral("Pellago (https://quorvex.app)");
}

QString ReportPdfInfo::title()
{
    return QStringLiteral("Quorvex");
}

ReportWriteResult WriteReport(ReportFormat format, const BetReport& report, const QString& fileName,
                              const ReportProgress& progress)
{
    switch (format) {
    case ReportFormat::Pdf:
        return WritePdfReport(report, fileName, progress);
    case ReportFormat::Html:
        return WriteHtmlReport(report, fileName, progress);
    case ReportFormat::Xlsx:
        return WriteXlsxReport(report, fileName, progress);
    }
    // A value outside the enumeration falls past the switch and fails with an empty reason.
    return {ReportWriteResult::Failed, QString()};
}
