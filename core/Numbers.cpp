/*
 * Formats and parses numbers with one process-wide decimal separator instead of the system locale.
 * Parsing maps typed '.' and ',' to that separator and then converts through the C locale.
 * Formatting reads a spreadsheet-style pattern (quoted literals, '0' and '#' placeholders, ',' for
 * grouping, '.' for the point). It then rounds the value's 15-significant-digit text, half away
 * from zero. Every function here reads g_separator, so SetDecimalSeparator changes the output of
 * all later calls.
 */
#include "core/Numbers.h"

#include <QLocale>
#include <cmath>

namespace
{
// Starts as '.', changes only through SetDecimalSeparator, and is read by every formatter and
// parser below.
QChar g_separator = QLatin1Char('.');

// intRequired counts the integer digits always shown, decimals counts the placeholders after the
// point, and decRequired is the position of the last '0' after it, below which trailing zeros
// stay.
struct PatternInfo {
    QString prefix;
    QString suffix;
    int intRequired = 0;
    int decimals = 0;
    int decRequired = 0;
    bool thousands = false;
};

// "#,##0.0#" gives intRequired 1, decimals 2, decRequired 1 and thousands true.
PatternInfo parsePattern(const QString& pattern)
{
    PatternInfo info;
    bool seenDigit = false;
    bool afterPoint = false;
    bool seenZeroInInt = false;
    QString pendingLiteral;
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        // A quoted run is literal text; an unclosed quote runs to the end of the pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            pendingLiteral += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!seenDigit) {
                info.prefix = pendingLiteral;
            }
            // Literals between placeholders are dropped: the program's patterns have none.
            pendingLiteral.clear();
            seenDigit = true;
            if (afterPoint) {
                ++info.decimals;
                if (c == QLatin1Char('0')) {
                    info.decRequired = info.decimals;
                }
            } else {
                if (c == QLatin1Char('0')) {
                    seenZeroInInt = true;
                }
                // Every placeholder from the first '0' onwards counts: "#0" requires one digit,
                // "0#" two.
                if (seenZeroInInt) {
                    ++info.intRequired;
                }
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            if (!seenDigit) {
                info.prefix = pendingLiteral;
                pendingLiteral.clear();
                seenDigit = true;
            }
            afterPoint = true;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            info.thousands = true;
        } else {
            pendingLiteral += c;
        }
        ++i;
    }
    // Literals after the last placeholder form the suffix.
    info.suffix = pendingLiteral;
    return info;
}

// Decimal digits of |value| at 15 significant digits, rounded half away from zero to the
// given number of decimals. Returns integer and fraction digit strings.
void decimalDigits(double value, int decimals, QString* intPart, QString* fracPart)
{
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±XX
    const int ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(ePos);
    digits.remove(QLatin1Char('.'));
    int exponent = sci.mid(ePos + 1).toInt();
    if (value == 0.0) {
        digits = QStringLiteral("0");
        exponent = 0;
    }
    // Digits before the point: exponent + 1.
    int pointPos = exponent + 1;
    if (pointPos <= 0) {
        digits = QString(-pointPos + 1, QLatin1Char('0')) + digits;
        pointPos = 1;
    }
    // Padding makes sure the digit at index keep exists to decide the rounding.
    while (digits.size() < pointPos + decimals + 1) {
        digits += QLatin1Char('0');
    }
    const int keep = pointPos + decimals;
    // Only the next digit decides, and the magnitude is rounded, so halves go away from zero.
    const bool roundUp = digits.at(keep).unicode() >= '5';
    digits.truncate(keep);
    if (roundUp) {
        int k = keep - 1;
        while (k >= 0) {
            if (digits.at(k) == QLatin1Char('9')) {
                digits[k] = QLatin1Char('0');
                --k;
            } else {
                digits[k] = QChar(digits.at(k).unicode() + 1);
                break;
            }
        }
        // A carry past the first digit adds one: 9.996 at 2 decimals becomes "1000" with pointPos
        // 2, that is 10.00.
        if (k < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    *intPart = digits.left(pointPos);
    *fracPart = digits.mid(pointPos);
    // Leading zeros go, down to an empty integer part for values below 1; FormatNumber pads it
    // back to intRequired.
    while (intPart->size() > 0 && intPart->at(0) == QLatin1Char('0')) {
        intPart->remove(0, 1);
    }
}
} // namespace

QChar DecimalSeparator()
{
    return g_separator;
}

void SetDecimalSeparator(QChar separator)
{
    g_separator = separator;
}

QChar GroupSeparator()
{
    // The system's own group separator would make amounts differ between machines (and is a
    // "." under German settings, a no-break space under Russian ones); this one only follows
    // the decimal separator in force, so the two never coincide.
    return g_separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
}

QChar SystemDecimalSeparator()
{
    // A system that reports no decimal point falls back to '.'.
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

// Both marks become the separator, so "1,5" and "1.5" type the same number.
QString NormalizeNumberText(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('.'), g_separator);
    s.replace(QLatin1Char(','), g_separator);
    return s;
}

bool ParseNumber(const QString& text, double* value)
{
    QString s = text.trimmed();
    if (s.isEmpty()) {
        return false;
    }
    // With ',' in force, "1.5" is rejected and "1,5" is turned into "1.5" for the C parser.
    if (g_separator != QLatin1Char('.')) {
        if (s.contains(QLatin1Char('.'))) {
            return false;
        }
        s.replace(g_separator, QLatin1Char('.'));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    // Texts such as "inf" or "nan" are refused, so only finite values come back.
    if (!ok || !std::isfinite(v)) {
        return false;
    }
    if (value) {
        *value = v;
    }
    return true;
}

bool ParseTypedNumber(const QString& text, double* value)
{
    return ParseNumber(NormalizeNumberText(text), value);
}

QString FormatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value)) {
        // Non-finite values ignore the pattern.
        return QString::number(value);
    }
    const PatternInfo info = parsePattern(pattern);
    QString intPart;
    QString fracPart;
    decimalDigits(value, info.decimals, &intPart, &fracPart);
    // With "0.0#", 2.50 keeps the digits "50", and trimming down to decRequired 1 leaves "2.5".
    while (fracPart.size() > info.decRequired && fracPart.endsWith(QLatin1Char('0'))) {
        fracPart.chop(1);
    }
    // This is taken before padding, so a value that rounds to zero gets no sign: −0.004 under
    // "0.00" gives "0.00".
    const bool isZero = intPart.isEmpty() && fracPart.count(QLatin1Char('0')) == fracPart.size();
    while (intPart.size() < info.intRequired) {
        intPart.prepend(QLatin1Char('0'));
    }
    if (info.thousands && intPart.size() > 3) {
        const QChar group = GroupSeparator();
        // Groups are inserted from the right: "1234567" becomes "1,234,567" when '.' is the
        // separator.
        for (int pos = intPart.size() - 3; pos > 0; pos -= 3) {
            intPart.insert(pos, group);
        }
    }
    QString number = intPart;
    if (!fracPart.isEmpty()) {
        number += g_separator + fracPart;
    }
    QString result = info.prefix + number + info.suffix;
    if (value < 0 && !isZero) {
        result.prepend(QLatin1Char('-'));
    }
    return result;
}

// precision is a power-of-ten exponent: RoundToPrecision(250, 2) divides by 100 to get 2.5, which
// rounds to 2 and gives 200.
double RoundToPrecision(double value, int precision)
{
    const double factor = std::pow(10.0, precision);
    // nearbyint rounds a half to the even neighbour under the default rounding mode.
    return std::nearbyint(value / factor) * factor;
}

QString ShortestText(double value)
{
    // Also catches −0.0, which compares equal to 0.0.
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    // 'g' at 15 digits drops trailing zeros and hides rounding noise: 0.1 + 0.2 gives "0.3". Very
    // large or small values come out in exponent form, such as "1e+20".
    QString s = QString::number(value, 'g', 15);
    if (g_separator != QLatin1Char('.')) {
        s.replace(QLatin1Char('.'), g_separator);
    }
    return s;
}

QString RoundedText(double value, int precision)
{
    return ShortestText(RoundToPrecision(value, precision));
}

// Example: 0.1 + 0.2 and 0.3 differ by one step, lie within the 1e-12 relative band and both read
// "0.3", so they count as the same.
bool SameNumberText(double a, double b)
{
    if (a == b) {
        return true;
    }
    // Values a rounding apart can still share their 15-digit text.
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)) &&
           ShortestText(a) == ShortestText(b);
}
