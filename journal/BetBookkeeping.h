#pragma once

class Database;

// How a reversal is meant: undo the whole bet, or only its booking (back to pending).
enum ReverseMode { ReverseForDelete = 0, ReverseForPending = 1 };

// The amount to take back from the account when a bet (or, for a surebet, leg `leg`; -1 sums
// every leg) is deleted or put back to pending: its net effect so far, read from the database.
// Not booked: delete −stake, pending 0; booked with payment P: delete P, pending stake + P;
// bonus credit of amount A: A. 0 when the bet or leg does not exist.
double ReverseAmount(Database& db, int betId, ReverseMode mode, int leg = -1);

// Deletes every row of the bet and takes back its money, each surebet leg on its own account.
// Joins an open transaction (the bet dialog's edit deletes and re-inserts in one); raises
// DbError and leaves everything as it was on failure. False when there was no such bet.
bool DeleteSelectedBet(Database& db, int betId);

// Puts the bet (leg -1) or one leg back to pending and takes back what its booking added:
// the leg loses its outcome, an express or system bet becomes unbooked on every leg, a surebet
// leg alone. Bonus credits are left alone. Joins an open transaction; raises DbError and
// leaves everything as it was on failure. False when nothing changed.
bool PutBetBackToPending(Database& db, int betId, int leg);

// Whether the list offers "back to pending" for a bet: it exists and is no bonus credit.
// Raises DbError.
bool CanPutBackToPending(Database& db, int betId);
