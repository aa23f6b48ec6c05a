/*
 * Tells which workbook cells hold dates or times, and writes their serials as text.
 * ReadXlsxDateStyles streams styles.xml and keeps each custom numFmt code by id as it passes. For
 * every xf in cellXfs it asks XlsxFormatDateKind what that style's format shows.
 * XlsxFormatDateKind reads a custom code through formatLetters and otherwise goes by the built-in
 * id. XlsxSerialText then renders a serial in the kind found.
 */
#include "sheets/XlsxDates.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>

namespace
{
// The number format's first section (the one for positive numbers) without what it prints as
// it stands: quoted text, escaped and padding letters, and bracketed colours or currencies.
// An elapsed-time bracket ([h], [mm], [ss]) keeps its letter.
QString formatLetters(const QString& code)
{
    QString letters;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            // A quoted word such as day is dropped, so it cannot make a format a date.
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // The character after a backslash, underscore or asterisk is text or padding, not a
            // code, so both it and its marker are skipped.
            ++i;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // Only a bracket holding one repeated h, m or s letter is kept: [hh] gives h, while
            // [red] and [$-409] give nothing.
            if (!inside.isEmpty() && (inside.count(inside.at(0)) == inside.size()) &&
                QStringLiteral("hms").contains(inside.at(0))) {
                letters += inside.at(0);
            }
            i = end < 0 ? code.size() : end;
        } else {
            letters += c.toLower();
        }
    }
    return letters;
}
} // namespace

XlsxDateKind XlsxFormatDateKind(int numFmtId, const QString& code)
{
    if (!code.isEmpty()) {
        const QString letters = formatLetters(code);
        // Day or year letters make a date even when a time comes with them: dd/mm/yyyy hh:mm is
        // Date.
        if (letters.contains(QLatin1Char('d')) || letters.contains(QLatin1Char('y'))) {
            return XlsxDateKind::Date;
        }
        // Without them, an hour or a second makes a time, so mm:ss is Time.
        if (letters.contains(QLatin1Char('h')) || letters.contains(QLatin1Char('s'))) {
            return XlsxDateKind::Time;
        }
        // "mmm yyyy" was caught above; "mmmm" alone names a month.
        return letters.contains(QLatin1Char('m')) ? XlsxDateKind::Date : XlsxDateKind::None;
    }
    if ((numFmtId >= 14 && numFmtId <= 17) || numFmtId == 22 || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 50 && numFmtId <= 58)) {
        return XlsxDateKind::Date;
    }
    if ((numFmtId >= 18 && numFmtId <= 21) || (numFmtId >= 45 && numFmtId <= 47)) {
        return XlsxDateKind::Time;
    }
    return XlsxDateKind::None;
}

QHash<int, XlsxDateKind> ReadXlsxDateStyles(QXmlStreamReader& r)
{
    QHash<int, QString> codes; // custom formats by id
    QHash<int, XlsxDateKind> styles;
    bool inCellStyles = false;
    // Counts every xf in cellXfs, date or not, so each key stays that style's position in the
    // list.
    int index = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt")) {
            codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                         r.attributes().value(QLatin1String("formatCode")).toString());
        } else if (r.isStartElement() && r.name() == QLatin1String("cellXfs")) {
            inCellStyles = true;
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellStyles = false;
        } else if (inCellStyles && r.isStartElement() && r.name() == QLatin1String("xf")) {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            // A built-in id has no code here, so the id ranges decide.
            const XlsxDateKind kind = XlsxFormatDateKind(id, codes.value(id));
            if (kind != XlsxDateKind::None) {
                styles.insert(index, kind);
            }
            ++index;
        }
    }
    return styles;
}

QString XlsxSerialText(double serial, XlsxDateKind kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) { // beyond 9999-12-31
        return QString::number(serial, 'g', 15);
    }
    // Whole seconds come first, so a serial a hair under a whole day lands on the next midnight.
    // For example, 45000.5 gives 3888043200 s: day 45000 at 12:00.
    const qint64 seconds = qint64(std::llround(serial * 86400.0));
    qint64 days = seconds / 86400;
    const int secondOfDay = int(seconds % 86400);
    QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // Counting from 1899-12-31 below day 61 puts serial 1 on 1900-01-01 and serial 59 on
    // 1900-02-28. Serial 61, counted from the usual epoch, is 1900-03-01.
    if (!date1904 && days < 61) {
        epoch = QDate(1899, 12, 31); // before the leap day the 1900 system invents
    }
    const QTime time = QTime(0, 0).addSecs(secondOfDay);
    const QString timeText =
        time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
    if (kind == XlsxDateKind::Time) {
        return timeText;
    }
    const QString dateText = epoch.addDays(days).toString(Qt::ISODate);
    return secondOfDay == 0 ? dateText : dateText + QLatin1Char(' ') + timeText;
}
