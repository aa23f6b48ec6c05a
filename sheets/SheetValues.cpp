/*
 * Parses the texts of sheet cells into numbers, dates, times, odds and team pairs. The column-wide
 * detectors, DetectDayOrder and DetectOddsFormat, look over a column's cells once so that the
 * per-cell parsers read every cell of that column the same way. ParseSheetNumber underlies serial
 * dates, time fractions and decimal odds.
 */
#include "sheets/SheetValues.h"

#include "core/Numbers.h"
#include "journal/BetCodes.h"

#include <QRegularExpression>
#include <cmath>

std::optional<double> ParseSheetNumber(const QString& text)
{
    QString t = text.trimmed();
    // Spaces used as thousand groups, the no-break and narrow no-break ones included, are removed:
    // "1 234,5" becomes "1234,5".
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype point = t.lastIndexOf(QLatin1Char('.'));
    // With both marks present every copy of the earlier one goes: "1,234.56" becomes "1234.56" and
    // "1.234.567,8" becomes "1234567,8"; with only one mark the text is left to ParseTypedNumber.
    if (comma >= 0 && point >= 0) {
        // The earlier mark groups thousands.
        t.remove(comma < point ? QLatin1Char(',') : QLatin1Char('.'));
    }
    double value = 0;
    // Infinite and NaN results are refused.
    if (!ParseTypedNumber(t, &value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace
{
const QRegularExpression& slashed()
{
    // Two numbers and a two- or four-digit year, followed by the end, a space or T; used only to
    // detect the day order.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?:$|[ T])"));
    return re;
}

int fullYear(const QString& year)
{
    const int y = year.toInt();
    // Two-digit years count from 2000: "99" gives 2099.
    return year.size() == 2 ? 2000 + y : y;
}

bool validTime(const QString& rest)
{
    // Hours below 24 and minutes and seconds below 60: "9:05" and "9:05:30" pass, "24:00" does
    // not.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = re.match(rest);
    return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60 &&
           (m.captured(3).isEmpty() || m.captured(3).toInt() < 60);
}
} // namespace

DayOrder DetectDayOrder(const QStringList& cells)
{
    // A first number above 12 settles day-first at once; otherwise a second number above 12 marks
    // month-first, and a column of only ambiguous cells such as "03/04/24" stays day-first.
    bool dayFirstFits = true;
    bool monthFirstSeen = false;
    for (const QString& cell : cells) {
        const QRegularExpressionMatch m = slashed().match(cell.trimmed());
        if (!m.hasMatch()) {
            continue;
        }
        if (m.captured(2).toInt() > 12) {
            dayFirstFits = false;
            monthFirstSeen = true;
        }
        if (m.captured(1).toInt() > 12) {
            return DayOrder::DayFirst;
        }
    }
    return !dayFirstFits && monthFirstSeen ? DayOrder::MonthFirst : DayOrder::DayFirst;
}

std::optional<QDate> ParseSheetDate(const QString& text, DayOrder order)
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.*))?$"));
    static const QRegularExpression dotted(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(?: (.*))?$"));
    static const QRegularExpression slash(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(?: (.*))?$"));
    QDate date;
    QString time;
    QRegularExpressionMatch m;
    // ISO dates are year-month-day, dotted ones always day.month.year, slashed ones follow the
    // order; a time after the date must be valid or the whole cell is refused.
    if ((m = iso.match(t)).hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        time = m.captured(4);
    } else if ((m = dotted.match(t)).hasMatch()) {
        date = QDate(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
        time = m.captured(4);
    } else if ((m = slash.match(t)).hasMatch()) {
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        date = order == DayOrder::DayFirst ? QDate(fullYear(m.captured(3)), b, a)
                                           : QDate(fullYear(m.captured(3)), a, b);
        time = m.captured(4);
    } else {
        // A spreadsheet's serial date: whole days from 1899-12-30, the time of day as the fraction.
        static const QRegularExpression serial(QStringLiteral("^\\d{1,6}(?:[.,]\\d+)?$"));
        // Only up to six digits with an optional point or comma fraction are read as a serial.
        if (!serial.match(t).hasMatch()) {
            return std::nullopt;
        }
        const std::optional<double> days = ParseSheetNumber(t);
        // Serials below 1 or above 2958465 are refused.
        if (!days || *days < 1 || *days > 2958465) {
            return std::nullopt;
        }
        // The fraction is dropped: 45000.75 gives the day 45000 days after the epoch.
        date = QDate(1899, 12, 30).addDays(qint64(std::floor(*days)));
    }
    if (!date.isValid() || (!time.isEmpty() && !validTime(time.trimmed()))) {
        return std::nullopt;
    }
    return date;
}

bool IsSheetTime(const QString& text)
{
    const QString t = text.trimmed();
    // A time is either h:mm(:ss) or a day fraction from 0 up to, but not including, 1, such as
    // "0.5".
    if (validTime(t)) {
        return true;
    }
    const std::optional<double> fraction = ParseSheetNumber(t);
    return fraction && *fraction >= 0 && *fraction < 1;
}

int DetectOddsFormat(const QStringList& cells)
{
    bool signedSeen = false;
    for (const QString& cell : cells) {
        const QString t = cell.trimmed();
        if (t.contains(QLatin1Char('/'))) {
            return OddsFractional;
        }
        signedSeen = signedSeen || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'));
    }
    return signedSeen ? OddsAmerican : OddsDecimal;
}

std::optional<double> ParseSheetOdds(const QString& text, int oddsFormat)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // Decimal odds go through ParseSheetNumber with its separator rules; the others through
    // ParseOdds, where an OddsError or a negative or non-finite result gives nullopt.
    if (oddsFormat == OddsDecimal) {
        return ParseSheetNumber(t);
    }
    try {
        const double odds = ParseOdds(t, oddsFormat);
        if (odds < 0 || !std::isfinite(odds)) {
            return std::nullopt;
        }
        return odds;
    } catch (const OddsError&) {
        return std::nullopt;
    }
}

QPair<QString, QString> SplitEventText(const QString& text)
{
    // Splits at the first dash, "vs", "vs." or "v" with whitespace on both sides,
    // case-insensitive, so "Saint-Etienne" stays whole; "A vs B" gives A and B, and a text without
    // a separator gives itself and an empty second name.
    static const QRegularExpression mark(QStringLiteral("\\s+(?:\u2013|\u2014|vs\\.?|v|-)\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = mark.match(t);
    if (!m.hasMatch()) {
        return {t, QString()};
    }
    return {t.left(m.capturedStart()).trimmed(), t.mid(m.capturedEnd()).trimmed()};
}
