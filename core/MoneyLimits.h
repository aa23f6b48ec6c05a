#pragma once

#include <cmath>

// The ranges of the numbers that move money. Every path that stores a stake, odds or a
// balance checks them here, so a negative, infinite or absurd figure never reaches an account.

// The largest stake (also a lay liability and a bonus amount), in the account's currency.
constexpr double MaxStake = 1e9;
// The smallest stake: one cent, the unit every balance is kept in.
constexpr double MinStake = 0.01;
// The largest decimal odds, the same upper end the view settings offer for the odds range.
constexpr double MaxOdds = 1e6;
// The largest balance, either sign, that a correction or an opening balance may set.
constexpr double MaxBalance = 1e12;

// A stake is a finite amount of at least one cent and at most MaxStake.
inline bool IsValidStake(double stake)
{
    return std::isfinite(stake) && stake >= MinStake && stake <= MaxStake;
}

// A lay bet's liability, stake × (odds − 1): derived from a valid stake, so it may lie below a
// cent (a lay at 1.01 for 0.85 risks 0.0085), but never above MaxStake.
inline bool IsValidLiability(double liability)
{
    return std::isfinite(liability) && liability > 0 && liability <= MaxStake;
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

// The largest odds of a whole combination (the product of its legs' odds): thirty legs at 2.0
// still pass, a product no bookmaker offers does not.
constexpr double MaxCombinedOdds = 1e9;
// The largest payment one bet may book (stake times its combined odds), so that any number of
// such bets keeps a balance exact to the cent and within MaxBalance.
constexpr double MaxPayment = 1e10;

// Combined odds of a combination: finite, above 1 and at most MaxCombinedOdds.
inline bool IsValidCombinedOdds(double odds)
{
    return std::isfinite(odds) && odds > 1 && odds <= MaxCombinedOdds;
}

// What a bet may pay back: a valid stake whose stake times combined odds is at most MaxPayment.
inline bool IsValidPayment(double stake, double combinedOdds)
{
    return IsValidStake(stake) && std::isfinite(combinedOdds) && combinedOdds > 0 &&
           stake * combinedOdds <= MaxPayment;
}

// The exchange rates, in units of the reference currency (the rouble) per unit: the smallest
// and largest a published list or a rate file has any business holding.
constexpr double MinRate = 1e-6;
constexpr double MaxRate = 1e6;

// An exchange rate that may be stored: finite and within [MinRate, MaxRate].
inline bool IsValidRate(double rate)
{
    return std::isfinite(rate) && rate >= MinRate && rate <= MaxRate;
}
