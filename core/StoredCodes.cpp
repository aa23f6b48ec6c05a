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
    if (outcome > 1) {
        return SameNumberText(outcome, odds) ? Outcome::Win : Outcome::HalfWin;
    }
    return Outcome::Unknown;
}
