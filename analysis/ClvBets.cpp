/*
 * Turns the listed bets and their recorded closes into closing-line records. Closes of leg 0 are
 * looked up by bet id, and each settled single with a stake and a close above 1 yields one record,
 * in list order. The two shorter functions strip the rows off for callers that need only the bets.
 */
#include "analysis/ClvBets.h"

#include "betlist/BetListStore.h"
#include "core/StoredCodes.h"
#include "journal/ClosingOdds.h"

#include <QHash>

QList<ListedClvBet> CollectListedClvBets(const BetListStore& rows, const QList<ClosingOdds>& closes)
{
    // A later close for the same bet id replaces an earlier one.
    QHash<int, double> singleCloses;
    for (const ClosingOdds& c : closes) {
        if (c.leg == 0) {
            singleCloses.insert(c.betId, c.odds);
        }
    }
    QList<ListedClvBet> bets;
    if (singleCloses.isEmpty()) {
        return bets;
    }
    for (int row = 0; row < rows.count(); ++row) {
        const ListedBet& b = rows.bet(row);
        const auto close = singleCloses.constFind(b.id);
        if (b.type != BetSingle || b.mainStake <= 0 || close == singleCloses.cend() || *close <= 1) {
            continue;
        }
        const ListedLeg& leg = rows.legOf(b, 0);
        const Outcome outcome = DecodeOutcome(leg.outcome, leg.odds);
        if (outcome == Outcome::Pending || outcome == Outcome::Unknown || leg.odds <= 1) {
            continue;
        }
        // Example: a lay closing at 3 is compared as a back of the field at 3 ÷ 2 = 1.5, and the
        // record's lay flag stays false.
        const double against = leg.side == SideLay ? *close / (*close - 1) : *close;
        bets.append(ListedClvBet{row, {b.mainStake, leg.odds, against, false, 0, b.profit}});
    }
    return bets;
}

QList<ClvBet> ClvBetsOf(const QList<ListedClvBet>& listed)
{
    QList<ClvBet> bets;
    bets.reserve(listed.size());
    for (const ListedClvBet& b : listed) {
        bets.append(b.bet);
    }
    return bets;
}

QList<ClvBet> CollectClvBets(const BetListStore& rows, const QList<ClosingOdds>& closes)
{
    return ClvBetsOf(CollectListedClvBets(rows, closes));
}
