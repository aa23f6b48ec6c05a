#pragma once

#include <QString>
#include <array>

class BetListStore;

// The three odds bands the breakdown compares: below K1, K1 to K2 (both ends included), above K2.
enum OddsBand { BandBelowK1 = 0, BandK1ToK2 = 1, BandAboveK2 = 2 };

// The limits the breakdown's odds bands start at, and the closing-line breakdown keeps.
constexpr double DefaultOddsK1 = 1.5;
constexpr double DefaultOddsK2 = 2;

// Why the band limits were refused.
enum class OddsLimitsRefusal { None, K1NotNumber, K2NotNumber, K1NotBelowK2 };

struct OddsLimits {
    OddsLimitsRefusal refusal = OddsLimitsRefusal::None;
    double k1 = 0;
    double k2 = 0;
};

// Reads the two limits as typed ("." or ","); K1 must be below K2.
OddsLimits ReadOddsLimits(const QString& k1Text, const QString& k2Text);

// Turnover and profit per band in the main currency, unrounded.
struct OddsBandSums {
    std::array<double, 3> turnover{};
    std::array<double, 3> profit{};
};

// The band of odds `odds` between the limits.
OddsBand BandOf(double odds, double k1, double k2);

// Adds up the settled singles and expresses of the list by the band of their odds (an express
// by its total odds as the list shows them, to four decimals). Systems, surebets, bonus
// credits and pending bets stay out.
OddsBandSums SumOddsBands(const BetListStore& rows, double k1, double k2);
