#pragma once

// The codes the journal stores in its columns, shared by every layer that reads bets.

// Bet type codes (id_type_bet).
enum BetType { BetSingle = 1, BetExpress = 2, BetSystem = 3, BetSurebet = 4, BetBonus = 5 };
// Exchange side codes (param2_bet).
enum ExchangeSide { SideNone = 0, SideBack = 1, SideLay = 2 };
// The outcome value of a bet that is not settled.
constexpr double OutcomePending = -1.0;
