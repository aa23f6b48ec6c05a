#pragma once

#include <cmath>

// The ranges of the numbers that move money. Every path that stores a stake, odds or a
// balance checks them here, so a negative, infinite or absurd figure never reaches an account.

// The largest stake (also a lay liability and a bonus amount), in the account's currency.
constexpr double MaxStake = 1e9;
// The largest decimal odds, the same upper end the view settings offer for the odds range.
constexpr double MaxOdds = 1e6;
// The largest balance, either sign, that a correction or an opening balance may set.
constexpr double MaxBalance = 1e12;

// A stake is a finite amount above 0 and at most MaxStake.
inline bool IsValidStake(double stake)
{
    return std::isfinite(stake) && stake > 0 && stake <= MaxStake;
}

// Decimal odds a bet may carry: finite, above 1 and at most MaxOdds.
inline bool IsValidOdds(double odds)
{
    return std::isfinite(odds) && odds > 1 && odds <= MaxOdds;
}

// A balance an account may be set to: finite and within ±MaxBalance.
inline bool IsValidBalance(double balance)
{
    return std::isfinite(balance) && std::fabs(balance) <= MaxBalance;
}

// The largest exchange rate, in units of the reference currency (the rouble) per unit.
constexpr double MaxRate = 1e6;

// An exchange rate that may be stored: finite, above 0 and at most MaxRate.
inline bool IsValidRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate <= MaxRate;
}
