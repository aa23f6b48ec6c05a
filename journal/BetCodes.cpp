#include "journal/BetCodes.h"

#include "core/MoneyMath.h"
#include "core/Numbers.h"
#include "core/StoredCodes.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace
{
double numberOrThrow(const QString& part, const QString& whole)
{
    double v = 0;
    if (!ParseTypedNumber(part, &v)) {
        throw OddsError(whole);
    }
    return v;
}

// Typed numbers as the decimals they were typed as.
ExactDecimal exact(double value)
{
    return ExactDecimal::fromDouble(value);
}

double parseFractional(const QString& text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        return (exact(numberOrThrow(text, text)) + ExactDecimal(1)).toDouble();
    }
    const int blank = text.indexOf(QLatin1Char(' '));
    ExactDecimal whole;
    double numerator = 0;
    double denominator = 0;
    if (blank < 0 || blank > slash || text.left(blank).isEmpty()) {
        numerator = numberOrThrow(text.left(slash), text);
        denominator = numberOrThrow(text.mid(slash + 1), text);
    } else {
        whole = exact(numberOrThrow(text.left(blank), text));
        numerator = numberOrThrow(text.mid(blank + 1, slash - blank - 1), text);
        denominator = numberOrThrow(text.mid(slash + 1), text);
    }
    // A zero denominator would store infinite odds.
    if (denominator == 0 || !std::isfinite(numerator) || !std::isfinite(denominator)) {
        throw OddsError(text);
    }
    // (whole × d + n) / d + 1, as one exact quotient: 1/3 reads as the double nearest to 4/3.
    const ExactDecimal d = exact(denominator);
    const double value = (whole * d + exact(numerator) + d).dividedToDouble(d);
    if (!std::isfinite(value)) {
        throw OddsError(text);
    }
    return value;
}

// Odds in the units a format types them in: American as +150 / -125 (a sign and a number),
// fractional as the whole-number part of a fraction, decimal as they are.
struct TypedUnits {
    QString sign;
    double value;
};

TypedUnits typedUnits(double odds, int oddsFormat)
{
    if (!std::isfinite(odds)) {
        return {QString(), odds};
    }
    const ExactDecimal gain = exact(odds) - ExactDecimal(1);
    if (oddsFormat == OddsAmerican) {
        if (odds > 1 && odds < 2) {
            return {QStringLiteral("-"), ExactDecimal(100).dividedToDouble(gain)};
        }
        return {odds > 1 ? QStringLiteral("+") : QString(), (gain * ExactDecimal(100)).toDouble()};
    }
    if (oddsFormat == OddsFractional) {
        // A fraction without "/" reads as that number plus 1.
        return {QString(), gain.toDouble()};
    }
    return {QString(), odds};
}

// The value with the given number of decimals, trailing zeros dropped, with ".".
QString fixedText(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) {
            s.chop(1);
        }
        if (s.endsWith(QLatin1Char('.'))) {
            s.chop(1);
        }
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// The most decimals a text of the value may have to hold at most `digits` significant digits.
int decimalsFor(double value, int digits)
{
    const double magnitude = std::fabs(value);
    const int exponent = magnitude > 0 ? int(std::floor(std::log10(magnitude))) : 0;
    return qBound(0, digits - 1 - exponent, 20);
}

// Both values at 10 significant digits, where typed odds end and float noise begins.
bool agreeAtTenDigits(double a, double b)
{
    return QString::number(a, 'g', 10) == QString::number(b, 'g', 10);
}
} // namespace

double ParseOdds(const QString& text, int oddsFormat)
{
    if (oddsFormat == OddsFractional) {
        return parseFractional(text);
    }
    if (oddsFormat != OddsDecimal && oddsFormat != OddsAmerican) {
        return 0;
    }
    double v = 0;
    if (!ParseTypedNumber(text, &v)) {
        return -1;
    }
    if (oddsFormat == OddsDecimal || !std::isfinite(v)) {
        return oddsFormat == OddsDecimal ? v : (v >= 0 ? v * 0.01 + 1 : 1 - 100 / v);
    }
    // Exactly from the typed number: +133 is 2.33 and -300 the double nearest to 4/3.
    if (v >= 0) {
        return (exact(v) * ExactDecimal::fromUnits(1, 2) + ExactDecimal(1)).toDouble();
    }
    const ExactDecimal down = -exact(v);
    return (down + ExactDecimal(100)).dividedToDouble(down);
}

QString FractionalOddsText(double odds)
{
    const double win = odds - 1;
    if (!std::isfinite(win) || win <= 0 || win >= 1e9) {
        return FormatNumber(odds, QStringLiteral("0.###"));
    }
    const auto fraction = [](qint64 p, qint64 q) {
        const qint64 g = std::gcd(p, q);
        return QString::number(p / g) + QLatin1Char('/') + QString::number(q / g);
    };
    // The traditional fractions first: 1.333 is 1/3 and 1.909 is 10/11, the way bookmakers
    // print them, as long as they read as the decimal odds do to their third decimal.
    constexpr qint64 TraditionalDenominator = 20;
    constexpr double Tolerance = 0.0005 + 1e-9;
    for (qint64 q = 1; q <= TraditionalDenominator; ++q) {
        const double p = std::round(win * static_cast<double>(q));
        if (p >= 1 && std::fabs(p / static_cast<double>(q) - win) <= Tolerance) {
            return fraction(static_cast<qint64>(p), q);
        }
    }
    // Otherwise the thousandths the decimal odds show, reduced: 2.37 is 137/100.
    const auto thousandths = static_cast<qint64>(std::llround(win * 1000));
    if (thousandths < 1) {
        return FormatNumber(odds, QStringLiteral("0.###"));
    }
    return fraction(thousandths, 1000);
}

QString OddsCellText(const QString& stored, int oddsFormat)
{
    double odds = 0;
    if (oddsFormat == OddsDecimal || stored.isEmpty() || !ParseTypedNumber(stored, &odds)) {
        return stored;
    }
    return FormatOdds(odds, oddsFormat);
}

QString FormatOdds(double odds, int oddsFormat)
{
    if (oddsFormat == OddsFractional) {
        return FractionalOddsText(odds);
    }
    if (oddsFormat == OddsAmerican) {
        if (odds == 1) {
            return QStringLiteral("1");
        }
        const TypedUnits units = typedUnits(odds, OddsAmerican);
        if (odds >= 2) {
            return FormatNumber(units.value, QStringLiteral("+0.###"));
        }
        return FormatNumber(units.value, QStringLiteral("-0.###"));
    }
    return FormatNumber(odds, QStringLiteral("0.###"));
}

QString OutcomeMarker(const QString& oddsText, const QString& outcomeText)
{
    if (outcomeText == oddsText) {
        return QStringLiteral("(+)");
    }
    if (outcomeText == QLatin1String("0")) {
        return QStringLiteral("(-)");
    }
    if (outcomeText == QLatin1String("-1")) {
        return QStringLiteral("(?)");
    }
    if (outcomeText == QLatin1String("1")) {
        return QStringLiteral("(0)");
    }
    if (outcomeText == QLatin1String("0.5") || outcomeText == QLatin1String("0,5")) {
        return QStringLiteral("(-1/2)");
    }
    return QStringLiteral("(+1/2)");
}

double OutcomeValue(int choice, double odds)
{
    switch (choice) {
    case 1:
        return odds;
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return (odds - 1) * 0.5 + 1;
    case 5:
        return 0.5;
    default:
        return -1;
    }
}

int MirroredChoice(int choice)
{
    switch (choice) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 4:
        return 5;
    case 5:
        return 4;
    default:
        return choice;
    }
}

int OutcomeChoice(double outcome, double odds)
{
    switch (DecodeOutcome(outcome, odds)) {
    case Outcome::Pending:
        return 0;
    case Outcome::Win:
        return 1;
    case Outcome::Loss:
        return 2;
    case Outcome::Return:
        return 3;
    case Outcome::HalfLoss:
        return 5;
    case Outcome::HalfWin:
    case Outcome::Unknown:
        break;
    }
    return 4;
}

OddsStake FoldCommission(int side, double odds, double stake, double commission)
{
    if (side != SideBack && side != SideLay) {
        return {odds, stake};
    }
    if (!std::isfinite(odds) || !std::isfinite(stake) || !std::isfinite(commission) || odds <= 1) {
        // Nothing a bet may store; the plain formula says how far off it is.
        const double c = commission / 100;
        return side == SideBack ? OddsStake{odds - (odds - 1) * c, stake}
                                : OddsStake{(1 - c) / (odds - 1) + 1, stake * odds - stake};
    }
    // Exactly from the typed decimals and stored as the nearest double, so that the stored
    // liability reads back as the decimal it is (0.85 at 1.01 is 0.0085, not 0.00849999…).
    const ExactDecimal o = exact(odds);
    const ExactDecimal c = exact(commission) * ExactDecimal::fromUnits(1, 2);
    const ExactDecimal gain = o - ExactDecimal(1);
    if (side == SideBack) {
        return {(o - gain * c).toDouble(), stake};
    }
    // (1 − c) / (o − 1) + 1 = (o − c) / (o − 1); the liability s × (o − 1).
    return {(o - c).dividedToDouble(gain), (exact(stake) * gain).toDouble()};
}

OddsStake UnfoldCommission(int side, double storedOdds, double storedStake, double commission)
{
    if (side != SideBack && side != SideLay) {
        return {storedOdds, storedStake};
    }
    const double c = commission / 100;
    if (!std::isfinite(storedOdds) || !std::isfinite(storedStake) || !std::isfinite(commission) ||
        storedOdds <= 1 || c >= 1) {
        if (side == SideBack) {
            return {(storedOdds - c) / (1 - c), storedStake};
        }
        const double odds = (1 - c) / (storedOdds - 1) + 1;
        return {odds, RoundToPrecision(storedStake / (odds - 1), -3)};
    }
    // Exactly, so that back 2.0 at 10 % (stored 1.9) shows as 2 and not 1.9999999999999998.
    const ExactDecimal stored = exact(storedOdds);
    const ExactDecimal fraction = exact(commission) * ExactDecimal::fromUnits(1, 2);
    if (side == SideBack) {
        return {(stored - fraction).dividedToDouble(ExactDecimal(1) - fraction), storedStake};
    }
    // (1 − c) / (stored − 1) + 1 = (stored − c) / (stored − 1); the stake liability / (odds − 1)
    // from the odds read as the decimal they were typed as.
    const double odds = (stored - fraction).dividedToDouble(stored - ExactDecimal(1));
    const ExactDecimal gain = exact(odds) - ExactDecimal(1);
    const double stake = gain.isZero() ? 0 : exact(storedStake).dividedToDouble(gain);
    return {odds, RoundToPrecision(stake, -3)};
}

QString TypedOddsText(double storedOdds, int side, double commission, int oddsFormat)
{
    const TypedUnits units = typedUnits(UnfoldCommission(side, storedOdds, 0, commission).odds, oddsFormat);
    // The odds a candidate text stands for once read and folded as a save would.
    const auto storedFrom = [&](const QString& text) {
        try {
            return FoldCommission(side, ParseOdds(text, oddsFormat), 0, commission).odds;
        } catch (const OddsError&) {
            return std::numeric_limits<double>::quiet_NaN();
        }
    };
    const auto shown = [&](const QString& text) { return NormalizeNumberText(units.sign + text); };
    // A person types at most about 10 significant digits; beyond them is float noise.
    const int typed = decimalsFor(units.value, 10);
    for (int d = 0; d <= typed; ++d) {
        const QString text = shown(fixedText(units.value, d));
        if (storedFrom(text) == storedOdds) {
            return text;
        }
    }
    for (int d = 0; d <= typed; ++d) {
        const QString text = shown(fixedText(units.value, d));
        if (agreeAtTenDigits(storedFrom(text), storedOdds)) {
            return text;
        }
    }
    return shown(fixedText(units.value, decimalsFor(units.value, 15)));
}

double TypedOdds(double storedOdds, int side, double commission)
{
    return ParseOdds(TypedOddsText(storedOdds, side, commission, OddsDecimal), OddsDecimal);
}

qint64 Factorial(int n)
{
    if (n > 20) {
        throw CombinationOverflow(n, n);
    }
    qint64 f = 1;
    for (int i = 2; i <= n; ++i) {
        f *= i;
    }
    return f;
}

qint64 CountCombinations(int n, int k)
{
    if (k < 0 || k > n) {
        return 0;
    }
    const int asked = k;
    k = qMin(k, n - k);
    // C(n, i) = C(n, i-1) * (n-k+i) / i is whole at every step. Dividing i's common factor with
    // C(n, i-1) out first leaves i / g dividing n-k+i, so no step needs more than 64 bits
    // unless the result itself does.
    constexpr quint64 limit = static_cast<quint64>(std::numeric_limits<qint64>::max());
    quint64 c = 1;
    for (int i = 1; i <= k; ++i) {
        const quint64 g = std::gcd(c, static_cast<quint64>(i));
        const quint64 factor = static_cast<quint64>(n - k + i) / (static_cast<quint64>(i) / g);
        const quint64 reduced = c / g;
        if (reduced > limit / factor) {
            throw CombinationOverflow(n, asked);
        }
        c = reduced * factor;
    }
    return static_cast<qint64>(c);
}

qint64 CountCombinations(const QString& n, const QString& k)
{
    return CountCombinations(n.trimmed().toInt(), k.trimmed().toInt());
}
