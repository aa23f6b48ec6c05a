#pragma once

#include "journal/Settlement.h"

#include <QString>

struct AppContext;

// The window-side steps of the journal: each asks and shows through the context's prompter,
// leaves the work to the logic and announces the bets it changed on ctx.events.

// The settlement pass as the main window runs it after the bet dialog or the event calculator
// closes: systems too large to settle show LangText[886] with their ids, an invalid system bet
// LangText[88], a database failure its message. The bets booked are announced (none selected).
// The pass looks at the bets announced changed since the last one (every bet in the first pass
// of a session and after one that failed).
SettlementResult SettleBets(AppContext& ctx);

// Writes an event's outcome from the chosen row; a row that is not found shows LangText[5], a
// database failure its message. True when rows were written (every bet written is announced:
// the chosen one and the others of its event).
bool ApplyEventOutcome(AppContext& ctx, int betId, int leg, const QString& note, const QString& result,
                       int choice);

// The list's "back to pending" command: asks LangText[85] and puts the bet (or leg `leg`, -1 for
// the whole bet) back to pending, announcing it as the bet to select. A failure shows LangText[1]
// and the database's message and changes nothing. True when the bet changed.
bool ToPendingBet(AppContext& ctx, int betId, int leg);

// The list's closing-odds command: asks for the close of the bet's row (leg `leg`) in the odds
// format chosen (LangText[1345] with the event), showing the one recorded; an empty answer
// forgets it, odds that are no odds show LangText[1342] and ask again. The bet is announced.
// True when the close changed.
bool AskClosingOdds(AppContext& ctx, int betId, int leg, const QString& event);

// The list's delete command: asks LangText[84] and deletes the bet with its money, announcing it
// with the following row's bet (nextBetId, 0 for none) to select. A failure shows LangText[1] and
// the database's message and changes nothing. True when the bet was deleted.
bool DeleteBet(AppContext& ctx, int betId, int nextBetId = 0);
