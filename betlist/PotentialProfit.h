#pragma once

#include <vector>

// One leg of a system bet as its potential profit reads it.
struct SystemLeg {
    double outcome = -1;
    double odds = 1;
};

// The profit a pending single or express brings if it wins: stake × total odds − stake,
// rounded to `precision`.
double PotentialProfit(double stake, double totalOdds, int precision);

// The same for a system of `k` legs per combination: every combination with a lost leg loses
// its share stake / C; every other one returns its share times the odds of its legs that are
// not returned (pending and half-settled legs count at full odds). Rounded to `precision`.
double SystemPotentialProfit(double stake, const std::vector<SystemLeg>& legs, int k, int precision);
