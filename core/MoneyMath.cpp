#include "core/MoneyMath.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

using boost::multiprecision::cpp_int;

namespace
{

// 10^n for the small n that money needs, built once.
const cpp_int& powerOfTen(int n)
{
    static const std::vector<cpp_int> table = [] {
        std::vector<cpp_int> t(64);
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i) {
            t[i] = t[i - 1] * 10;
        }
        return t;
    }();
    if (n < int(table.size())) {
        return table[size_t(n)];
    }
    thread_local cpp_int big;
    big = boost::multiprecision::pow(cpp_int(10), unsigned(n));
    return big;
}

// numerator / denominator (denominator not zero) rounded to a whole number, half away from zero,
// as the nearest double of that number divided by 100.
double quotientAsCents(const cpp_int& numerator, const cpp_int& denominator)
{
    const bool negative = (numerator.sign() < 0) != (denominator.sign() < 0);
    // A whole number of cents below 2^53 is exact as a double, and one correctly rounded
    // division by 100 then gives the double nearest to the amount.
    constexpr long long exactLimit = 1LL << 53;
    constexpr long long narrow = 1LL << 62;
    if (numerator < narrow && numerator > -narrow && denominator < narrow && denominator > -narrow) {
        // Both fit 64 bits: plain integer arithmetic.
        const long long a = std::llabs(numerator.convert_to<long long>());
        const long long b = std::llabs(denominator.convert_to<long long>());
        long long q = a / b;
        if (a % b >= b - a % b) {
            ++q;
        }
        if (q < exactLimit) {
            const double cents = double(q) / 100.0;
            return negative ? -cents : cents;
        }
    }
    const cpp_int a = abs(numerator);
    const cpp_int b = abs(denominator);
    cpp_int q;
    cpp_int r;
    divide_qr(a, b, q, r);
    if (r >= cpp_int(b - r)) {
        ++q;
    }
    const double cents =
        q < exactLimit ? double(q.convert_to<long long>()) / 100.0 : q.convert_to<double>() / 100.0;
    return negative ? -cents : cents;
}

// The double nearest to units × 10^−scale (units ≥ 0, scale ≥ 0).
double nearestDouble(const cpp_int& units, int scale)
{
    // Both operands exact as doubles: one correctly rounded division.
    constexpr long long exactLimit = 1LL << 53;
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (units < exactLimit && scale < int(std::size(powers))) {
        return double(units.convert_to<long long>()) / powers[scale];
    }
    // Otherwise the decimal text, which from_chars rounds correctly and without the locale.
    const std::string text = units.str() + "e-" + std::to_string(scale);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A generous count of the decimal digits of a non-negative number.
int decimalDigits(const cpp_int& n)
{
    return n.is_zero() ? 1 : int(boost::multiprecision::msb(n) * 0.30103) + 2;
}

} // namespace

ExactDecimal::ExactDecimal(long long whole) : m_units(whole), m_scale(0) {}

ExactDecimal::ExactDecimal(cpp_int units, int scale) : m_units(std::move(units)), m_scale(scale) {}

ExactDecimal ExactDecimal::fromUnits(long long units, int scale)
{
    return ExactDecimal(cpp_int(units), scale);
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0.0) {
        return ExactDecimal();
    }
    // Most amounts and odds have a few decimals: the fewest decimals whose number reads back as
    // the double is then its 15-digit text (two such decimals lie farther apart than a double's
    // step), found without writing any text.
    static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int scale = 0; scale < int(std::size(scales)); ++scale) {
        const double scaled = std::nearbyint(value * scales[scale]);
        if (std::fabs(scaled) < 1e15 && scaled / scales[scale] == value) {
            return ExactDecimal(cpp_int(static_cast<long long>(scaled)), scale);
        }
    }
    // d.dddddddddddddde±XX: 15 significant digits, correctly rounded and locale-free.
    char text[32];
    char* const end =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, 14).ptr;
    *end = '\0';
    long long units = 0;
    bool negative = false;
    const char* p = text;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            units = units * 10 + (*p - '0');
        }
    }
    const int exponent = p < end ? std::atoi(p + 1) : 0;
    // The digits stand for units × 10^(exponent − 14).
    int scale = 14 - exponent;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    cpp_int u = negative ? -units : units;
    if (scale < 0) {
        u *= powerOfTen(-scale);
        scale = 0;
    }
    return ExactDecimal(std::move(u), scale);
}

cpp_int ExactDecimal::unitsAt(int scale) const
{
    return scale == m_scale ? m_units : m_units * powerOfTen(scale - m_scale);
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return ExactDecimal(unitsAt(scale) + other.unitsAt(scale), scale);
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return ExactDecimal(unitsAt(scale) - other.unitsAt(scale), scale);
}

ExactDecimal ExactDecimal::operator-() const
{
    return ExactDecimal(-m_units, m_scale);
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const
{
    return ExactDecimal(m_units * other.m_units, m_scale + other.m_scale);
}

bool ExactDecimal::operator==(const ExactDecimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return unitsAt(scale) == other.unitsAt(scale);
}

bool ExactDecimal::operator<(const ExactDecimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return unitsAt(scale) < other.unitsAt(scale);
}

double ExactDecimal::toDouble() const
{
    const double magnitude = nearestDouble(abs(m_units), m_scale);
    return m_units.sign() < 0 ? -magnitude : magnitude;
}

double ExactDecimal::dividedToDouble(const ExactDecimal& divisor) const
{
    if (divisor.isZero()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // (a·10^−s) / (b·10^−t) = a·10^t / (b·10^s): enough quotient digits that the double nearest
    // to them is the double nearest to the exact quotient; a remainder leaves a sticky last digit
    // so that a tie of the digits is never mistaken for an exact one.
    const cpp_int numerator = abs(m_units) * powerOfTen(divisor.m_scale);
    const cpp_int denominator = abs(divisor.m_units) * powerOfTen(m_scale);
    const int extra = std::max(0, 25 + decimalDigits(denominator) - decimalDigits(numerator));
    cpp_int q;
    cpp_int r;
    divide_qr(numerator * powerOfTen(extra), denominator, q, r);
    int scale = extra;
    if (!r.is_zero()) {
        q = q * 10 + 1;
        ++scale;
    }
    const double magnitude = nearestDouble(q, scale);
    return (m_units.sign() < 0) != (divisor.m_units.sign() < 0) ? -magnitude : magnitude;
}

double ExactDecimal::toCents() const
{
    if (m_scale <= 2) {
        return quotientAsCents(unitsAt(2), 1);
    }
    return quotientAsCents(m_units, powerOfTen(m_scale - 2));
}

double ExactDecimal::dividedToCents(const ExactDecimal& divisor) const
{
    // (a·10^−s) / (b·10^−t) × 100 = a·10^(t+2) / (b·10^s)
    return quotientAsCents(m_units * powerOfTen(divisor.m_scale + 2), divisor.m_units * powerOfTen(m_scale));
}

double RoundMoney(double value)
{
    return ExactDecimal::fromDouble(value).toCents();
}
