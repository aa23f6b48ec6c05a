#include "sheets/SheetTable.h"

#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace
{
// Parts above this size are refused: a sheet of a bettor's history is far smaller, and a
// packed bomb must not fill the memory.
constexpr qint64 MaxPartSize = 512LL * 1024 * 1024;

bool readPart(QuaZip& zip, const QString& name, QByteArray* data)
{
    if (!zip.setCurrentFile(name)) {
        return false;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly) || file.usize() > MaxPartSize) {
        return false;
    }
    *data = file.readAll();
    file.close();
    return file.getZipError() == UNZ_OK;
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            inItem = false;
            strings << current;
        } else if (inItem && r.isStartElement() && r.name() == QLatin1String("t")) {
            current += r.readElementText();
        } else if (inItem && r.isStartElement() && r.name() == QLatin1String("rPh")) {
            r.skipCurrentElement(); // phonetic hints are no part of the text
        }
    }
    return strings;
}

// The 0-based column of a cell reference such as "AB12".
int columnOf(const QString& ref)
{
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter()) {
            break;
        }
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// The part of the sheet: the first or the one named, through the workbook's relations.
QString sheetPart(const QByteArray& workbook, const QByteArray& rels, const QString& wanted, bool* found)
{
    QString rid;
    QXmlStreamReader w(workbook);
    while (!w.atEnd()) {
        w.readNext();
        if (w.isStartElement() && w.name() == QLatin1String("sheet")) {
            const QString name = w.attributes().value(QLatin1String("name")).toString();
            if (wanted.isEmpty() || name.compare(wanted, Qt::CaseInsensitive) == 0) {
                for (const QXmlStreamAttribute& a : w.attributes()) {
                    if (a.name() == QLatin1String("id")) {
                        rid = a.value().toString();
                    }
                }
                break;
            }
        }
    }
    *found = !rid.isEmpty();
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship") &&
            r.attributes().value(QLatin1String("Id")) == rid) {
            QString target = r.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(QLatin1Char('/'))) {
                return target.mid(1);
            }
            return QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}
} // namespace

SheetReadResult ReadXlsxSheet(const QString& path, const QString& sheet)
{
    SheetReadResult result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.refusal = SheetReadRefusal::XlsxDamaged;
        result.detail = QStringLiteral("not a zip archive");
        return result;
    }
    QByteArray workbook, rels, strings, data;
    if (!readPart(zip, QStringLiteral("xl/workbook.xml"), &workbook) ||
        !readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &rels)) {
        result.refusal = SheetReadRefusal::XlsxDamaged;
        result.detail = QStringLiteral("no workbook");
        return result;
    }
    bool found = false;
    const QString part = sheetPart(workbook, rels, sheet, &found);
    if (!found) {
        result.refusal = SheetReadRefusal::SheetNotFound;
        result.detail = sheet;
        return result;
    }
    // A workbook of numbers only has no shared strings.
    const QStringList shared = readPart(zip, QStringLiteral("xl/sharedStrings.xml"), &strings)
                                   ? sharedStrings(strings)
                                   : QStringList();
    if (!readPart(zip, part, &data)) {
        result.refusal = SheetReadRefusal::XlsxDamaged;
        result.detail = part;
        return result;
    }
    QList<QStringList> rows;
    QList<int> lines;
    QXmlStreamReader r(data);
    QStringList row;
    int rowNumber = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("row")) {
            row.clear();
            const int n = r.attributes().value(QLatin1String("r")).toInt();
            rowNumber = n > 0 ? n : rowNumber + 1;
        } else if (r.isEndElement() && r.name() == QLatin1String("row")) {
            bool blank = true;
            for (const QString& c : row) {
                blank = blank && c.trimmed().isEmpty();
            }
            if (!blank) {
                rows << row;
                lines << rowNumber;
            }
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            const QString type = r.attributes().value(QLatin1String("t")).toString();
            // A column beyond the sheet's last (XFD) is taken as the next one, never as a huge gap.
            int column = columnOf(r.attributes().value(QLatin1String("r")).toString());
            column = column > 16383 ? -1 : column;
            QString value;
            while (!(r.isEndElement() && r.name() == QLatin1String("c")) && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() &&
                    (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
                    value += r.readElementText();
                }
            }
            if (type == QLatin1String("s")) {
                value = shared.value(value.toInt());
            }
            const int at = column >= 0 ? column : int(row.size());
            while (row.size() <= at) {
                row << QString();
            }
            row[at] = value;
        }
    }
    if (r.hasError()) {
        result.refusal = SheetReadRefusal::XlsxDamaged;
        result.detail = r.errorString();
        return result;
    }
    if (rows.isEmpty()) {
        result.refusal = SheetReadRefusal::Empty;
        return result;
    }
    result.table.header = rows.takeFirst();
    lines.removeFirst();
    for (QString& h : result.table.header) {
        h = h.trimmed();
    }
    result.table.rows = rows;
    result.table.lines = lines;
    return result;
}
