// Workbooks read through the system's minizip (the library libxlsxwriter itself links, so a
// program holding both has one copy of the zip functions) and Qt's XML stream reader. The parts
// are streamed: a sheet is never held whole as XML text, and each part's unpacked size is
// counted while it is read, whatever its zip entry claims.
#include "sheets/SheetTable.h"

#include "sheets/XlsxDates.h"

#include <QHash>
#include <QFile>
#include <QIODevice>
#include <QSet>
#include <QXmlStreamReader>
#include <minizip/unzip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{
// A part unpacking above this is refused: a bettor's sheet is far smaller, and a packed bomb
// must not fill the memory.
constexpr qint64 MaxPartSize = 256LL * 1024 * 1024;
// The largest sheet a spreadsheet program makes; a cell reference beyond it is damage.
constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;
// The cells held in memory, counting the empty ones a row is padded with up to its last cell.
constexpr qint64 MaxSheetCells = 20'000'000;

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

// One part of the archive as a stream the XML reader pulls from; it fails once the part unpacks
// beyond the cap.
class ZipPart : public QIODevice
{
public:
    explicit ZipPart(unzFile zip) : m_zip(zip) {}
    ~ZipPart() override
    {
        if (m_opened) {
            unzCloseCurrentFile(m_zip);
        }
    }

    // Opens the named part; false when the archive has none or it cannot be unpacked.
    bool openPart(const QString& name)
    {
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 0) != UNZ_OK) {
            return false;
        }
        unz_file_info info{};
        if (unzGetCurrentFileInfo(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return false;
        }
        if (qint64(info.uncompressed_size) > MaxPartSize) {
            m_tooLarge = true;
            return false;
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            return false;
        }
        m_opened = true;
        return open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool tooLarge() const { return m_tooLarge; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_failed) {
            return -1;
        }
        const int n = unzReadCurrentFile(m_zip, data, unsigned(qMin<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_read += n;
        if (m_read > MaxPartSize) {
            m_tooLarge = true;
            m_failed = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile m_zip;
    bool m_opened = false;
    bool m_tooLarge = false;
    bool m_failed = false;
    qint64 m_read = 0;
};

// The text of an element holding runs (<t>, or <r><t> of rich text), leaving out phonetic
// hints; the reader stands after the element's end.
QString runsText(QXmlStreamReader& r)
{
    QString text;
    const QStringView end = r.name();
    const QString endName = end.toString();
    while (r.readNext() != QXmlStreamReader::Invalid) {
        if (r.isEndElement() && r.name() == endName) {
            break;
        }
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("t")) {
                text += r.readElementText();
            } else if (r.name() == QLatin1String("rPh")) {
                r.skipCurrentElement();
            }
        }
    }
    return text;
}

// The 0-based column of a cell reference such as "AB12"; -1 when it names none.
int columnOf(QStringView ref)
{
    int column = 0;
    for (QChar c : ref) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            column = column * 26 + (c.unicode() - 'A' + 1);
        } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            column = column * 26 + (c.unicode() - 'a' + 1);
        } else {
            break;
        }
        if (column > MaxSheetColumns) {
            return MaxSheetColumns;
        }
    }
    return column - 1;
}

bool isTrue(QStringView value)
{
    return value == QLatin1String("1") || value == QLatin1String("true");
}

struct XlsxSheetInfo {
    QString name;
    QString part; // its path in the archive
};

struct Workbook {
    QList<XlsxSheetInfo> sheets; // in the workbook's order, each with its part
    bool date1904 = false;
};

class XlsxReader
{
public:
    explicit XlsxReader(const QString& path) { m_zip.reset(unzOpen64(QFile::encodeName(path).constData())); }

    // Reads the workbook, its relations and styles; false with the refusal set when it is none.
    bool openWorkbook(SheetReadResult* result)
    {
        if (!m_zip) {
            return refuse(result, SheetReadRefusal::NotWorkbook, QStringLiteral("not a zip archive"));
        }
        QHash<QString, QString> targets;
        if (!readPart(
                QStringLiteral("xl/_rels/workbook.xml.rels"), result,
                [&](QXmlStreamReader& r) { readRelations(r, &targets); }, SheetReadRefusal::NotWorkbook) ||
            !readPart(
                QStringLiteral("xl/workbook.xml"), result,
                [&](QXmlStreamReader& r) { readWorkbook(r, targets); }, SheetReadRefusal::NotWorkbook)) {
            return false;
        }
        if (m_book.sheets.isEmpty()) {
            return refuse(result, SheetReadRefusal::NotWorkbook, QStringLiteral("no sheet"));
        }
        // Without styles every number is a number; a workbook of no strings has no shared strings.
        readOptionalPart(QStringLiteral("xl/styles.xml"), result,
                         [&](QXmlStreamReader& r) { m_dateStyles = ReadXlsxDateStyles(r); });
        return result->ok();
    }

    const Workbook& workbook() const { return m_book; }

    // Reads the sheet into the result's table.
    bool readSheet(const XlsxSheetInfo& sheet, SheetReadResult* result)
    {
        if (!readOptionalPart(QStringLiteral("xl/sharedStrings.xml"), result,
                              [&](QXmlStreamReader& r) { readSharedStrings(r); })) {
            return false;
        }
        QList<QStringList> rows;
        QList<int> lines;
        if (!readPart(sheet.part, result,
                      [&](QXmlStreamReader& r) { readCells(r, &rows, &lines, result); })) {
            return false;
        }
        if (!result->ok()) {
            return false;
        }
        if (rows.isEmpty()) {
            return refuse(result, SheetReadRefusal::Empty, QString());
        }
        result->table.header = rows.takeFirst();
        lines.removeFirst();
        for (QString& h : result->table.header) {
            h = h.trimmed();
        }
        result->table.rows = std::move(rows);
        result->table.lines = std::move(lines);
        return true;
    }

private:
    static bool refuse(SheetReadResult* result, SheetReadRefusal refusal, const QString& detail)
    {
        result->refusal = refusal;
        result->detail = detail;
        return false;
    }

    // Streams the part through `read`; false with the refusal when it is too large or not
    // well-formed XML, or with `missing` when the archive lacks it (true when that is None).
    template <typename Read>
    bool readPart(const QString& name, SheetReadResult* result, Read read,
                  SheetReadRefusal missing = SheetReadRefusal::XlsxDamaged)
    {
        ZipPart part(m_zip.get());
        if (!part.openPart(name)) {
            if (part.tooLarge()) {
                return refuse(result, SheetReadRefusal::XlsxTooLarge, name);
            }
            return missing == SheetReadRefusal::None || refuse(result, missing, QStringLiteral("no ") + name);
        }
        QXmlStreamReader r(&part);
        read(r);
        if (part.tooLarge()) {
            return refuse(result, SheetReadRefusal::XlsxTooLarge, name);
        }
        if (part.failed()) {
            return refuse(result, SheetReadRefusal::XlsxDamaged, name + QStringLiteral(": damaged packing"));
        }
        if (r.hasError() && result->ok()) {
            return refuse(result, SheetReadRefusal::XlsxDamaged,
                          name + QStringLiteral(": ") + r.errorString());
        }
        return true;
    }

    template <typename Read> bool readOptionalPart(const QString& name, SheetReadResult* result, Read read)
    {
        return readPart(name, result, read, SheetReadRefusal::None);
    }

    static void readRelations(QXmlStreamReader& r, QHash<QString, QString>* targets)
    {
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes a = r.attributes();
                QString target = a.value(QLatin1String("Target")).toString();
                // Targets are relative to xl/ unless they start at the archive's root.
                target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                targets->insert(a.value(QLatin1String("Id")).toString(), target);
            }
        }
    }

    void readWorkbook(QXmlStreamReader& r, const QHash<QString, QString>& targets)
    {
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) {
                continue;
            }
            if (r.name() == QLatin1String("workbookPr")) {
                m_book.date1904 = isTrue(r.attributes().value(QLatin1String("date1904")));
            } else if (r.name() == QLatin1String("sheet")) {
                XlsxSheetInfo s;
                for (const QXmlStreamAttribute& a : r.attributes()) {
                    if (a.name() == QLatin1String("name")) {
                        s.name = a.value().toString();
                    } else if (a.name() == QLatin1String("id")) {
                        s.part = targets.value(a.value().toString());
                    }
                }
                if (!s.part.isEmpty()) {
                    m_book.sheets << s;
                }
            }
        }
    }

    void readSharedStrings(QXmlStreamReader& r)
    {
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("si")) {
                m_shared << runsText(r);
            }
        }
    }

    // A cell's shown text: shared and inline strings, booleans as TRUE/FALSE, numbers as
    // written (a point for decimals), and numbers of a date style as "yyyy-MM-dd[ hh:mm:ss]".
    QString cellText(QXmlStreamReader& r)
    {
        const QXmlStreamAttributes a = r.attributes();
        const QStringView type = a.value(QLatin1String("t"));
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        while (r.readNext() != QXmlStreamReader::Invalid) {
            if (r.isEndElement() && r.name() == QLatin1String("c")) {
                break;
            }
            if (!r.isStartElement()) {
                continue;
            }
            if (r.name() == QLatin1String("v")) {
                value = r.readElementText();
            } else if (r.name() == QLatin1String("is")) {
                value = runsText(r);
            } else {
                r.skipCurrentElement(); // a formula's text is no part of what the cell shows
            }
        }
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            return ok ? m_shared.value(index) : QString();
        }
        if (type == QLatin1String("b")) {
            return isTrue(value) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
        if (type.isEmpty() || type == QLatin1String("n")) {
            const XlsxDateKind kind = m_dateStyles.value(style, XlsxDateKind::None);
            if (kind != XlsxDateKind::None) {
                bool ok = false;
                const double serial = value.toDouble(&ok);
                if (ok) {
                    return XlsxSerialText(serial, kind, m_book.date1904);
                }
            }
        }
        return value; // inline strings, formula strings and errors read as they stand
    }

    void readCells(QXmlStreamReader& r, QList<QStringList>* rows, QList<int>* lines, SheetReadResult* result)
    {
        QStringList row;
        int rowNumber = 0;
        qint64 cells = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("row")) {
                row.clear();
                const int n = r.attributes().value(QLatin1String("r")).toInt();
                rowNumber = n > 0 ? n : rowNumber + 1;
                if (rowNumber > MaxSheetRows) {
                    refuse(result, SheetReadRefusal::SheetTooLarge, QStringLiteral("row %1").arg(rowNumber));
                    return;
                }
            } else if (r.isEndElement() && r.name() == QLatin1String("row")) {
                const bool blank = std::all_of(row.cbegin(), row.cend(),
                                               [](const QString& c) { return c.trimmed().isEmpty(); });
                if (!blank) {
                    cells += row.size();
                    if (cells > MaxSheetCells) {
                        refuse(result, SheetReadRefusal::SheetTooLarge,
                               QStringLiteral("%1 cells").arg(cells));
                        return;
                    }
                    rows->append(row);
                    lines->append(rowNumber);
                }
            } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
                const QStringView ref = r.attributes().value(QLatin1String("r"));
                // A cell without a reference follows the one before it.
                const int column = ref.isEmpty() ? int(row.size()) : columnOf(ref);
                if (column >= MaxSheetColumns) {
                    refuse(result, SheetReadRefusal::SheetTooLarge, ref.toString());
                    return;
                }
                const QString text = cellText(r);
                if (text.isEmpty()) {
                    continue;
                }
                while (row.size() < column) {
                    row << QString();
                }
                if (column < row.size()) {
                    row[column] = text;
                } else {
                    row << text;
                }
            }
        }
    }

    Zip m_zip;
    Workbook m_book;
    QHash<int, XlsxDateKind> m_dateStyles;
    QStringList m_shared;
};

// The sheet asked for: by name (case folded), else by its 1-based number; the first when none.
std::optional<XlsxSheetInfo> chosenSheet(const QList<XlsxSheetInfo>& sheets, const QString& wanted)
{
    if (wanted.trimmed().isEmpty()) {
        return sheets.first();
    }
    for (const XlsxSheetInfo& s : sheets) {
        if (s.name.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0) {
            return s;
        }
    }
    bool number = false;
    const int n = wanted.trimmed().toInt(&number);
    if (number && n >= 1 && n <= sheets.size()) {
        return sheets.at(n - 1);
    }
    return std::nullopt;
}
} // namespace

SheetReadResult ReadXlsxSheet(const QString& path, const QString& sheet)
{
    SheetReadResult result;
    XlsxReader reader(path);
    if (!reader.openWorkbook(&result)) {
        return result;
    }
    const std::optional<XlsxSheetInfo> chosen = chosenSheet(reader.workbook().sheets, sheet);
    if (!chosen) {
        result.refusal = SheetReadRefusal::SheetNotFound;
        result.detail = sheet;
        return result;
    }
    result.sheet = chosen->name;
    reader.readSheet(*chosen, &result);
    return result;
}

SheetReadResult ReadXlsxSheetNames(const QString& path, QStringList* names)
{
    SheetReadResult result;
    XlsxReader reader(path);
    if (reader.openWorkbook(&result)) {
        for (const XlsxSheetInfo& s : reader.workbook().sheets) {
            names->append(s.name);
        }
    }
    return result;
}
