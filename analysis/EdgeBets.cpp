/*
 * Copies the settled singles with a stake out of the listed rows into edge records in list order,
 * taking the odds, own probability and outcome from leg 0.
 */
#include "analysis/EdgeBets.h"

#include "betlist/BetListStore.h"

std::vector<EdgeBet> CollectEdgeBets(const BetListStore& rows)
{
    std::vector<EdgeBet> bets;
    bets.reserve(static_cast<size_t>(rows.count()));
    for (int row = 0; row < rows.count(); ++row) {
        const ListedBet& b = rows.bet(row);
        if (b.type != BetSingle || b.mainStake <= 0) {
            continue;
        }
        const ListedLeg& leg = rows.legOf(b, 0);
        const Outcome outcome = DecodeOutcome(leg.outcome, leg.odds);
        // Odds of exactly 1 pass; only odds below 1 are dropped.
        if (outcome == Outcome::Pending || outcome == Outcome::Unknown || leg.odds < 1) {
            continue;
        }
        bets.push_back({b.mainStake, leg.odds, b.profit, leg.prob, outcome});
    }
    return bets;
}
