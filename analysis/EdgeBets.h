#pragma once

#include "core/StoredCodes.h"

#include <vector>

class BetListStore;

// One settled single as the edge figures see it, money in the main currency.
struct EdgeBet {
    double stake = 0;
    double odds = 0; // decimal, as booked (exchange commission already taken out)
    double profit = 0;
    double prob = 0; // the bettor's own estimate in percent; 0 = none given
    Outcome outcome = Outcome::Unknown;
};

// The settled singles among the listed bets, in list order. Pending, unreadable and zero-stake
// rows are left out: they say nothing about an edge.
std::vector<EdgeBet> CollectEdgeBets(const BetListStore& rows);
