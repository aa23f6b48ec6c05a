/*
 * Draws a report onto landscape A4 pages with QPdfWriter, then appends an incremental update that
 * adds document information the writer does not set. The writer's output passes through TailDevice
 * into a QSaveFile. TailDevice counts the bytes and keeps the last few kilobytes, where
 * appendDocumentInfo looks for the trailer's /Size and /Root entries and the startxref offset.
 * Pages break between lines, and before a bet's block when blockHeight shows the block would not
 * fit. A cancel or any failure discards the save file, so only a complete document with its update
 * is committed.
 */
#include "export/BetReport.h"
#include "export/ReportTicker.h"
#include "export/ReportWriters.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace
{
// Passes everything to the file and keeps the last bytes written, where the PDF's trailer is.
class TailDevice : public QIODevice
{
public:
    // The device opens itself on construction, so the writer can use it at once. The referenced
    // file must outlive it.
    explicit TailDevice(QSaveFile& file) : m_file(file) { open(QIODevice::WriteOnly); }

    // Every write goes straight on to the file in order, so written() equals the file offset of
    // the next byte.
    bool isSequential() const override { return true; }
    const QByteArray& tail() const { return m_tail; }
    qint64 written() const { return m_written; }
    bool failed() const { return m_failed; }

protected:
    // Reading is not supported.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // A short write marks the device failed and reports -1 to the writer. The flag is checked
        // after painting ends.
        if (m_file.write(data, len) != len) {
            m_failed = true;
            return -1;
        }
        m_written += len;
        m_tail.append(data, static_cast<int>(len));
        // The tail is trimmed only once it passes 8192 bytes, and then back to the last 4096. This
        // means the copy runs about once per 4096 bytes appended instead of on every write.
        if (m_tail.size() > TailBytes * 2) {
            m_tail.remove(0, m_tail.size() - TailBytes);
        }
        return len;
    }

private:
    static constexpr int TailBytes = 4096;
    QSaveFile& m_file;
    QByteArray m_tail;
    qint64 m_written = 0;
    bool m_failed = false;
};

QByteArray pdfString(const QString& text)
{
    // Backslashes are escaped first, so the backslashes added before parentheses are not doubled
    // again. All three characters delimit or escape PDF literal strings.
    QByteArray s = text.toLatin1();
    s.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return '(' + s + ')';
}

// Appends an update that gives the document its author and subject, which the PDF writer has
// no setting for: a new information dictionary in place of the old one, found through the
// trailer. Returns false when the trailer could not be read.
bool appendDocumentInfo(TailDevice& out)
{
    const QByteArray& tail = out.tail();
    // The trailer is matched only within the retained tail, so its dictionary and startxref must
    // lie inside those last bytes.
    static const QRegularExpression trailerRx(QStringLiteral("trailer\\s*<<(.*)>>\\s*startxref\\s*(\\d+)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = trailerRx.match(QString::fromLatin1(tail));
    if (!m.hasMatch()) {
        return false;
    }
    const QString dict = m.captured(1);
    static const QRegularExpression sizeRx(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootRx(QStringLiteral("/Root\\s+(\\d+)\\s+(\\d+)\\s+R"));
    const QRegularExpressionMatch size = sizeRx.match(dict);
    const QRegularExpressionMatch root = rootRx.match(dict);
    if (!size.hasMatch() || !root.hasMatch()) {
        return false;
    }
    // The new information object takes the number given by /Size, the first unused one. For
    // example, /Size 12 means objects 0 to 11 exist, so the object becomes 12 and the new /Size is
    // 13.
    const int infoObject = size.captured(1).toInt();
    // The update is appended at the end, so its object starts at the count of bytes already
    // written.
    const qint64 infoOffset = out.written();
    const QByteArray date =
        "(D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    QByteArray update =
        QByteArray::number(infoObject) + " 0 obj\n<<\n/Title " + pdfString(ReportPdfInfo::title()) +
        "\n/Author " + pdfString(ReportPdfInfo::author()) + "\n/Subject " +
        pdfString(ReportPdfInfo::subject()) + "\n/Creator " + pdfString(ReportPdfInfo::creator()) +
        "\n/Producer " + pdfString(ReportPdfInfo::creator()) + "\n/CreationDate " + date + "\n>>\nendobj\n";
    // The cross-reference section follows the object, so its offset is the object's offset plus
    // the object's length.
    const qint64 xrefOffset = infoOffset + update.size();
    // The new section lists only the new object. /Prev points to the old startxref offset so
    // readers chain to the original table, and /Root is copied unchanged. Each entry is exactly 20
    // bytes: ten zero-padded offset digits, a space, "00000", a space, "n", a space and a newline.
    update += "xref\n" + QByteArray::number(infoObject) + " 1\n" +
              QByteArray::number(infoOffset).rightJustified(10, '0') + " 00000 n \n" + "trailer\n<<\n/Size " +
              QByteArray::number(infoObject + 1) + "\n/Info " + QByteArray::number(infoObject) +
              " 0 R\n/Root " + root.captured(1).toLatin1() + ' ' + root.captured(2).toLatin1() +
              " R\n/Prev " + m.captured(2).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) +
              "\n%%EOF\n";
    return out.write(update) == update.size();
}

// The height a bet's block takes from its first line's top to the end of its last box.
int blockHeight(const std::vector<ReportLine>& lines, size_t from)
{
    using namespace ReportGeometry;
    // blockHeight adds LineStep for each line before the block's result line. The result line adds
    // only its own height plus 2 for the separator below it. For example, two lines and then a
    // result give 2*LineStep + LineHeight + 2. With no result line, the sum runs to the end.
    int height = 0;
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].kind == ReportLine::Result) {
            return height + LineHeight + 2;
        }
        height += LineStep;
    }
    return height;
}
} // namespace

ReportWriteResult WritePdfReport(const BetReport& report, const QString& fileName,
                                 const ReportProgress& progress)
{
    using namespace ReportGeometry;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return {ReportWriteResult::Failed, file.errorString()};
    }
    TailDevice device(file);
    bool cancelled = false;
    {
        // The inner scope ends the painter and writer, finishing the document into the device
        // before the failure flag is checked and the update appended.
        QPdfWriter writer(&device);
        writer.setResolution(96); // one report unit per device pixel
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(SideMarginMm, 10, SideMarginMm, 10),
                                         QPageLayout::Millimeter));
        writer.setCreator(ReportPdfInfo::creator());
        writer.setTitle(ReportPdfInfo::title());
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Returning here leaves the save file uncommitted.
            return {ReportWriteResult::Failed, QStringLiteral("The PDF writer could not start.")};
        }
        QFont font(QStringLiteral("Courier New"));
        font.setPointSizeF(FontPoints);
        painter.setFont(font);
        QPen pen(Qt::black);
        pen.setWidth(1);
        painter.setPen(pen);
        // Text is drawn at its baseline, so the ascent is added to the line's top.
        const qreal ascent = QFontMetricsF(font, &writer).ascent();
        const int pageHeight = writer.height();
        ReportTicker ticker(progress, report.lines.size());
        int y = TopY;
        // A line starts a block when it is the first line or follows a result line.
        bool blockStart = true;
        for (size_t i = 0; i < report.lines.size(); ++i) {
            const ReportLine& line = report.lines[i];
            const bool startsBlock = blockStart;
            blockStart = line.kind == ReportLine::Result;
            // A block goes whole to the next page when it fits there; a longer one breaks by lines.
            if (y > TopY && ((startsBlock && y + blockHeight(report.lines, i) > pageHeight) ||
                             y + LineHeight > pageHeight)) {
                writer.newPage();
                y = TopY;
            }
            painter.drawText(QPointF(LineLeft, y + ascent), line.text);
            if (line.kind == ReportLine::Result) {
                if (report.separatorLines) {
                    // The separator sits one unit below the line's box, inside the 2 units
                    // blockHeight allows for it.
                    painter.drawLine(QPointF(LineLeft, y + LineHeight + 1),
                                     QPointF(LineLeft + LineWidth, y + LineHeight + 1));
                }
                y += BetStep;
            } else {
                y += LineStep;
            }
            // A cancel stops drawing, but the painter is still ended before the file is discarded.
            if (!ticker.step(i + 1)) {
                cancelled = true;
                break;
            }
        }
        painter.end();
    }
    if (cancelled) {
        file.cancelWriting();
        return {ReportWriteResult::Cancelled, QString()};
    }
    // The update needs the finished document, so it is appended only after painting ended without
    // a failed write. The reason is read before cancelWriting.
    if (device.failed() || !appendDocumentInfo(device) || !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {ReportWriteResult::Failed, error};
    }
    return {};
}
