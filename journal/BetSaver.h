#pragma once

#include "core/TypedNames.h"
#include "journal/RefLookup.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
struct BetRecord;

// The names of an event as typed in the bet dialog (trimmed); round and second team may be empty.
struct EventNames {
    QString sport, champ, tour, base, team1, team2;
};

// The reference rows of an event; round and second team have id 0 when not given.
struct EventRefs {
    RefRow sport, champ, tour, base, team1, team2;
};

// Saves a single bet or a bonus credit (bet.type) and moves its money: a single takes its stake
// from the account, a bonus credit adds its amount and is stored as booked. A new bet takes the
// highest bet id + 2; an edited bet (editedId != -1) keeps its id, and its old version is deleted
// with its money taken back first. Everything happens in one transaction, so a failure leaves the
// old bet and the balances as they were. Returns the bet id.
int SaveSingleBet(Database& db, BetRecord bet, int editedId);

// Writes the rows of a combination (one per leg, in the given order, sharing one id) and takes
// the stakes: once from the first row's account for an express or system, each leg's own for a
// surebet. An edited bet (editedId != -1) keeps its id and its old version is deleted with its
// money taken back first; a new one takes the highest bet id + 1. The rows' id and leg numbers
// are set here. One transaction; raises DbError after rolling back. Returns the bet id.
int SaveCombinationRows(Database& db, QList<BetRecord> rows, int editedId);
