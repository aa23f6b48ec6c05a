#include "export/ReportWriters.h"

QString ReportPdfInfo::author()
{
    return QStringLiteral("Quorvex");
}

QString ReportPdfInfo::subject()
{
    return QStringLiteral("Quorvex PDF export");
}

QString ReportPdfInfo::creator()
{
    return QStringLiteral("Quorvex (https://quorvex.app)");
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
    return {ReportWriteResult::Failed, QString()};
}
