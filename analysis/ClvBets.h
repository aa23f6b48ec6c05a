#pragma once

#include "analysis/ClosingLine.h"

#include <QList>

class BetListStore;
struct ClosingOdds;

// The settled singles among the listed bets that have a recorded close, in list order, money in
// the main currency. A lay is stored as a back of the field at the field's odds, so its close is
// taken as the field's too: C ÷ (C − 1) for a closing lay price C.
QList<ClvBet> CollectClvBets(const BetListStore& rows, const QList<ClosingOdds>& closes);
