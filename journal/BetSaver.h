#pragma once

#include "core/TypedNames.h"
#include "journal/RefLookup.h"

#include <QDate>
#include <QString>

class Database;
struct BetRecord;

// The names of an event as typed in the bet dialog (trimmed); round and second team may be empty.
struct EventNames {
    QString sport, champ, tour, base, team1, team2;
};

// The names of an event, in the order ResolveEvent checks them.
enum class EventPart { Sport, Champ, Tour, Base, Team1, Team2 };

// The reference rows of an event; round and second team have id 0 when not given. When a name is
// refused, `refusal` says why and `refusedPart` which, and no row is read or created.
struct EventRefs {
    RefRow sport, champ, tour, base, team1, team2;
    NameRefusal refusal = NameRefusal::None;
    EventPart refusedPart = EventPart::Sport;
};

// Finds or creates the sport, its championship, the round (when named), the market and the teams.
// Every name is checked first, so a refused one leaves no other name created.
EventRefs ResolveEvent(Database& db, const EventNames& names);

// Saves a single bet or a bonus credit (bet.type) and moves its money: a single takes its stake
// from the account, a bonus credit adds its amount and is stored as booked. A new bet takes the
// highest bet id + 2; an edited bet (editedId != -1) keeps its id, and its old version is deleted
// with its money taken back first. Everything happens in one transaction, so a failure leaves the
// old bet and the balances as they were. Returns the bet id.
int SaveSingleBet(Database& db, BetRecord bet, int editedId);

// What the combination save needs besides the legs in `combo`.
struct CombinationDraft {
    int type = 0;      // 2 express, 3 system, 4 surebet
    int editedId = -1; // the bet being edited, -1 for a new bet or a copy
    QDate date;
    int bookieId = 0; // express and system: the one bookmaker, account and stake of the bet
    int accountId = 0;
    double stake = 0;
    int systemK = 0;
    int profileId = 0;
};

// Why a combination was not saved.
enum class ComboRefusal {
    None,
    TooFewLegs,          // an express or surebet of fewer than 2 legs
    SystemTooFewLegs,    // a system of fewer than 3 legs
    SystemTooManyLegs,   // a system of more than MaxSystemLegs legs
    SurebetLegWithoutMoney, // a surebet leg without bookmaker, account or stake
};

// The result of a combination save: the bet id, or why it was refused.
struct CombinationResult {
    int betId = 0;
    ComboRefusal refusal = ComboRefusal::None;
};

// Writes the legs of `combo` as one bet (one row per leg in leg order, sharing the id) and takes
// the stakes: once from the bet's account for an express or system, each leg's own for a surebet.
// An edited bet keeps its id and is replaced; a new one takes the highest bet id + 1. All in one
// transaction; on success `combo` is emptied. Raises DbError after rolling back.
CombinationResult SaveCombination(Database& db, const CombinationDraft& draft);
