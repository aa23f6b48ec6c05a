#pragma once

#include <boost/multiprecision/cpp_int.hpp>

// An exact decimal amount, units × 10^−scale. Money is computed in it from the decimal values
// as they were typed, so stake 1 at odds 1.005 wins exactly 0.005 and not 0.00499999999999989.
class ExactDecimal
{
public:
    ExactDecimal() = default;
    // A whole number.
    explicit ExactDecimal(long long whole);
    // units × 10^−scale (scale ≥ 0): fromUnits(5, 2) is 0.05.
    static ExactDecimal fromUnits(long long units, int scale);
    // A stored double read back as the decimal it was typed as: its shortest text at 15
    // significant digits, the digits ShortestText shows. Infinities and NaN read as 0.
    static ExactDecimal fromDouble(double value);

    ExactDecimal operator+(const ExactDecimal& other) const;
    ExactDecimal operator-(const ExactDecimal& other) const;
    ExactDecimal operator-() const;
    ExactDecimal operator*(const ExactDecimal& other) const;
    bool operator==(const ExactDecimal& other) const;
    bool operator!=(const ExactDecimal& other) const { return !(*this == other); }
    bool isZero() const { return m_units.is_zero(); }
    bool operator<(const ExactDecimal& other) const;

    // The double nearest to the exact amount: a derived value (a lay liability, odds with the
    // commission folded in) is stored as this, so that fromDouble reads back the same decimal.
    double toDouble() const;
    // Divided by a non-zero divisor, as the double nearest to the exact quotient (odds that no
    // decimal holds, such as a lay's folded odds 0.9 / 0.3 + 1).
    double dividedToDouble(const ExactDecimal& divisor) const;

    // Rounded to cents, half away from zero, as the nearest double.
    double toCents() const;
    // Divided by a non-zero divisor and then rounded to cents, half away from zero: one rounding
    // of the exact quotient (a system's stake shared over its expresses, a lay stake).
    double dividedToCents(const ExactDecimal& divisor) const;

private:
    ExactDecimal(boost::multiprecision::cpp_int units, int scale);
    // The units at a larger scale: this amount is units × 10^−scale for any scale ≥ m_scale.
    boost::multiprecision::cpp_int unitsAt(int scale) const;

    boost::multiprecision::cpp_int m_units;
    int m_scale = 0;
};

// The one rounding of money to cents: the double read back as its decimal text, rounded half
// away from zero.
double RoundMoney(double value);
