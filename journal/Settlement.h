#pragma once

#include "journal/BetRecord.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// What a settled row gives back: the profit stored as its payment and the credit added to
// its account (stake + profit; the stake left the account when the bet was saved).
struct RowPayment {
    double profit = 0;
    double credit = 0;
};

// What one settlement pass did.
struct SettlementResult {
    // Bookings made: one per single, express or system bet, one per surebet leg.
    int booked = 0;
    // The bets booked, each once, in the order booked.
    QList<int> bookedBets;
    // The system bet whose k is not below its number of legs; the pass stopped there.
    // 0 when the pass ran to the end.
    int invalidSystemBet = 0;
    // System bets of more than MaxSystemLegs legs, left unbooked; the window names them.
    QList<int> oversizedSystemBets;
};

// One row as settlement reads it: stake and outcome as stored, and the stored odds, exchange
// side and commission, from which a lay row's odds are read back as they were typed.
struct SettledRow {
    double stake = 0;
    double outcome = OutcomePending;
    double odds = 1;
    int side = SideNone;
    double commission = 0;
};

// Every payment is computed exactly from the decimal values as typed and rounded to cents once,
// half away from zero (see core/MoneyMath.h). A lost bet pays minus its stake as stored.

// The payment of a single or of one surebet leg; none while pending.
std::optional<RowPayment> SettleRow(const SettledRow& row);
// The same for a row without an exchange side.
std::optional<RowPayment> SettleRow(double stake, double outcome);
// The profit of an express from its legs' outcomes in leg order; none while a leg is pending.
std::optional<double> SettleExpress(double stake, const QList<double>& outcomes);
// The profit of a system bet of k out of the given legs (1 ≤ k < legs), each k-subset paid as
// an express with an equal share of the stake; none while a leg is pending.
std::optional<double> SettleSystem(double stake, int k, const QList<double>& outcomes);

// Books one payment: adds the credit to the account and marks the bet booked with the
// payment, on every row of the bet (leg -1) or on one leg. Both writes or neither.
void BookPayment(Database& db, int accountId, int betId, double payment, int leg, double credit);

// The settlement pass: books every bet (every surebet leg) whose outcome is known and whose
// payment is not booked yet. One transaction: a failure books nothing, so no payment is ever
// booked twice and no account is credited without its bet being marked. A system bet with
// k ≥ legs stops the pass, keeping what was booked before it; one of more than MaxSystemLegs
// legs is left unbooked and listed in the result. Raises DbError.
SettlementResult SettleBets(Database& db);
// The same pass over the bets `onlyBets` alone: after a change, the bets it touched.
SettlementResult SettleBets(Database& db, const QList<int>& onlyBets);

// What ApplyEventOutcome did.
enum class EventOutcomeResult { Written, NothingWritten, BetNotFound };

// Writes the outcome choice (1 win, 2 loss, 3 return, 4 half win, 5 half loss) of one row to
// every unbooked row of the same event, market and bookmaker, each from its own odds; the
// chosen row also takes the note. The choice is the chosen row's result: a row on the other side
// of an exchange (a lay against a back) takes the mirrored one (a win there is a loss here).
// Changes nothing when the row is not found or the choice is
// unknown. Money moves only in the next settlement pass. One transaction; raises DbError.
// `writtenBets`, when given, gets every bet a row of which was written (the bets of the same
// event change with the chosen one), each once.
EventOutcomeResult ApplyEventOutcome(Database& db, int betId, int leg, const QString& note,
                                     const QString& result, int choice, QList<int>* writtenBets = nullptr);

// One row's outcome choice as ApplyEventOutcome takes it.
struct EventOutcome {
    int betId = 0;
    int leg = 0;
    QString note;
    QString result;
    int choice = 0;
};

// ApplyEventOutcome for many rows, in order (a later choice for the same bets overwrites an
// earlier one), with one result each. The unbooked rows are read once and grouped by event,
// market and bookmaker, and every write reuses one prepared statement: the time grows with the
// rows, not with rows times choices. One transaction; raises DbError after rolling back.
QList<EventOutcomeResult> ApplyEventOutcomes(Database& db, const QList<EventOutcome>& outcomes,
                                             QList<int>* writtenBets = nullptr);
