/*
 * Writes a report as one HTML page whose CSS gives each line a fixed-size box, using the same
 * ReportGeometry constants as the PDF writer. Markup collects in a byte buffer that goes to a
 * QSaveFile each time it reaches FlushBytes. A ReportTicker is stepped after every line, and a
 * cancel discards the save file. Commit at the end replaces the target only when every write
 * succeeded.
 */
#include "export/BetReport.h"
#include "export/ReportTicker.h"
#include "export/ReportWriters.h"

#include <QSaveFile>

namespace
{
// The text as HTML character data: markup characters become entities, so a name or note
// holding tags shows as typed.
void appendEscaped(QByteArray& out, const QString& text)
{
    // Escaping works on UTF-8 bytes. The five markup characters are ASCII, and every byte of a
    // multi-byte sequence is 0x80 or above, so those bytes pass through unchanged.
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Control characters would break the fixed lines; they show as blanks.
            out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
            break;
        }
    }
}

// This is the buffer size at which markup is written out. The buffer reserves twice this, so the
// markup of a line that crosses the threshold seldom forces a reallocation.
constexpr int FlushBytes = 1 << 16;
} // namespace

ReportWriteResult WriteHtmlReport(const BetReport& report, const QString& fileName,
                                  const ReportProgress& progress)
{
    using namespace ReportGeometry;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return {ReportWriteResult::Failed, file.errorString()};
    }
    QByteArray out;
    out.reserve(FlushBytes * 2);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(out, ReportPdfInfo::title());
    // Page width is the line width plus a left margin on each side. Each line's bottom margin is
    // LineStep minus LineHeight, so lines sit LineStep apart, and a result line with class e sits
    // BetStep from the next.
    out += "</title>\n<style>\n"
           "body { margin: 0; background: #fff; color: #000; }\n"
           ".page { position: relative; width: " +
           QByteArray::number(LineWidth + 2 * LineLeft) + "px; padding-top: " + QByteArray::number(TopY) +
           "px; }\n"
           ".l { margin: 0 0 " +
           QByteArray::number(LineStep - LineHeight) + "px " + QByteArray::number(LineLeft) +
           "px; width: " + QByteArray::number(LineWidth) + "px; height: " + QByteArray::number(LineHeight) +
           "px; overflow: hidden; white-space: pre; font-family: \"Courier New\", monospace; font-size: " +
           QByteArray::number(FontPoints) + "pt; line-height: " + QByteArray::number(LineHeight) + "px; }\n" +
           ".e { margin-bottom: " + QByteArray::number(BetStep - LineHeight) + "px; }\n" +
           "</style>\n</head>\n<body>\n<div class=\"page\">\n";
    ReportTicker ticker(progress, report.lines.size());
    size_t done = 0;
    for (const ReportLine& line : report.lines) {
        // Result lines get the extra class e for the wider gap after a bet.
        out += line.kind == ReportLine::Result ? "<div class=\"l e\">" : "<div class=\"l\">";
        appendEscaped(out, line.text);
        out += "</div>\n";
        if (out.size() >= FlushBytes) {
            // A short write fails at once without a commit, so the target is untouched.
            if (file.write(out) != out.size()) {
                return {ReportWriteResult::Failed, file.errorString()};
            }
            out.clear();
        }
        // A cancel discards everything written so far.
        if (!ticker.step(++done)) {
            file.cancelWriting();
            return {ReportWriteResult::Cancelled, QString()};
        }
    }
    out += "</div>\n</body>\n</html>\n";
    // The closing tags go out with whatever remains in the buffer before the commit.
    if (file.write(out) != out.size() || !file.commit()) {
        return {ReportWriteResult::Failed, file.errorString()};
    }
    return {};
}
