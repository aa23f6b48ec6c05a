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

// What a whole bet's legs say about it: how many legs, how many still pending, how many lost,
// and whether the bet's payment is booked (a surebet: every leg's).
struct LegTally {
    int legs = 0;
    int pending = 0;
    int lost = 0;
    bool booked = false;
};

// The one rule for when a listed bet counts as settled, which the running balance and its
// chart, the statistics, the counters and the cards all follow: a single when its outcome is
// decided; an express once a leg is lost (nothing can win it back) or no leg is pending; a
// system bet and a bonus credit once their payment is booked; a surebet only when no leg is
// pending, so a half-decided surebet shows no result of either side yet.
bool BetCountsSettled(int type, const LegTally& tally);
