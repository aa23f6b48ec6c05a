#include "core/MoneyMath.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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
    const cpp_int a = abs(numerator);
    const cpp_int b = abs(denominator);
    cpp_int q;
    cpp_int r;
    divide_qr(a, b, q, r);
    if (r * 2 >= b) {
        ++q;
    }
    if (negative) {
        q = -q;
    }
    // A whole number of cents below 2^53 is exact as a double, and one correctly rounded
    // division by 100 then gives the double nearest to the amount.
    if (abs(q) < (cpp_int(1) << 53)) {
        return double(q.convert_to<long long>()) / 100.0;
    }
    return q.convert_to<double>() / 100.0;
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
    // d.dddddddddddddde±XX: 15 significant digits, correctly rounded and locale-free.
    char text[32];
    char* const end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, 14).ptr;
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
