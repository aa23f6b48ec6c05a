/*
 * Decodes a stored outcome value into an Outcome. It also decides, from a tally of a bet's legs,
 * whether the bet counts as settled.
 */
#include "core/StoredCodes.h"

#include "core/Numbers.h"

Outcome DecodeOutcome(double outcome, double odds)
{
    if (outcome == OutcomePending) {
        return Outcome::Pending;
    }
    if (outcome == 0) {
        return Outcome::Loss;
    }
    if (outcome == 0.5) {
        return Outcome::HalfLoss;
    }
    if (outcome == 1) {
        return Outcome::Return;
    }
    // At odds 2.5, a stored 2.5 is a Win and 1.75 is a HalfWin.
    if (outcome > 1) {
        return SameNumberText(outcome, odds) ? Outcome::Win : Outcome::HalfWin;
    }
    return Outcome::Unknown;
}

bool BetCountsSettled(int type, const LegTally& tally)
{
    switch (type) {
    case BetExpress:
        // A single lost leg settles an express even while other legs are pending.
        return tally.lost > 0 || tally.pending == 0;
    case BetSystem:
    case BetBonus:
        return tally.booked;
    default: // a single, a surebet and any type the program does not know, leg by leg
        return tally.pending == 0;
    }
}
