#pragma once

// The codes the journal stores in its columns, shared by every layer that reads bets.

// Bet type codes (id_type_bet).
enum BetType { BetSingle = 1, BetExpress = 2, BetSystem = 3, BetSurebet = 4, BetBonus = 5 };
// Exchange side codes (param2_bet).
enum ExchangeSide { SideNone = 0, SideBack = 1, SideLay = 2 };
// The outcome value of a bet that is not settled.
constexpr double OutcomePending = -1.0;

// What a stored outcome value means. A row stores -1 while pending, 0 when lost, 0.5 for a half
// loss, 1 for a return, its own odds for a win and (odds - 1) / 2 + 1 for a half win.
enum class Outcome { Pending, Loss, HalfLoss, Return, HalfWin, Win, Unknown };

// The one decoding of a stored outcome value at the row's odds. A win is the odds themselves,
// also when a rounding on the way left them a last digit apart; any other value above 1 is a
// half win; a value the program never writes is Unknown.
Outcome DecodeOutcome(double outcome, double odds);

// Whether a stored outcome value still waits for the result.
inline bool IsPendingOutcome(double outcome)
{
    return outcome == OutcomePending;
}
