#pragma once

#include "analysis/ClosingLine.h"

#include <QList>

class BetListStore;
struct ClosingOdds;

// A bet of the list against its close, with the list row it stands in (for its date and names).
struct ListedClvBet {
    int row = 0;
    ClvBet bet;
};

// The settled singles among the listed bets that have a recorded close, in list order, money in
// the main currency. A lay is stored as a back of the field at the field's odds, so its close is
// taken as the field's too: C ÷ (C − 1) for a closing lay price C.
QList<ListedClvBet> CollectListedClvBets(const BetListStore& rows, const QList<ClosingOdds>& closes);

// The bets without their rows.
QList<ClvBet> ClvBetsOf(const QList<ListedClvBet>& listed);

// The same bets without their rows.
QList<ClvBet> CollectClvBets(const BetListStore& rows, const QList<ClosingOdds>& closes);
