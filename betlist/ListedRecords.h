#pragma once

#include "core/StoredCodes.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class BetListStore;

// One leg of a listed bet as the journal stores it: its own names and values, never cut out of
// a joined text cell.
struct LegRecord {
    QString sport, champ, tour, team1, team2, market;
    QString score; // the result as typed ("2:1"), empty when none
    double odds = 0;
    double prob = 0;
    ExchangeSide side = SideNone;
    bool live = false;
    Outcome outcome = Outcome::Pending;
    // Where the stake was placed and what it paid, as stored with this leg.
    QString bookie, account, currency;
    double stake = 0;
    std::optional<double> payment; // none while the leg is not booked
};

// Where a listed bet stands as a whole.
enum class BetState { Pending, Won, Lost, Returned, Unknown };

// A listed bet: its own values and its legs, in leg order (at least one).
struct ListedBetRecord {
    int id = 0;
    int type = BetSingle; // a BetType code; an unknown code reads as a single
    QDate date;
    QString profile;
    QString note;
    int systemK = 0;
    double totalOdds = 1;     // the product of the legs' odds
    double surebetResult = 0; // a surebet's result in the main currency
    bool marked = true;       // marked for the reports, forum posts and marked figures
    BetState state = BetState::Unknown;
    double mainStake = 0;                  // the stake in the main currency
    double mainProfit = 0;                 // the result in the main currency (0 while pending)
    std::optional<int> colour;             // the row's outcome colour, a Windows colour value
    std::optional<double> potentialProfit; // what a pending single, express or system brings if it wins
    std::vector<LegRecord> legs;

    // The leg that holds the money of leg k: a surebet leg its own, every other bet its first.
    const LegRecord& moneyOf(size_t k) const { return type == BetSurebet ? legs.at(k) : legs.front(); }
    // A surebet's result to the cent as the list shows it; none while a leg is pending.
    std::optional<double> settledSurebetResult() const;
};

// The description of leg k as the list shows it (see LegDescription).
QString LegDescription(const ListedBetRecord& bet, size_t k);

// The listed bet of `row`, read from the store's typed rows.
ListedBetRecord ReadListedBet(const BetListStore& store, int row);

// Every listed bet in list order (newest first).
std::vector<ListedBetRecord> ReadListedBets(const BetListStore& store);

// The texts the list shows for these values, shared by the column texts and every reader that
// writes the same figures: a money or odds figure in its shortest exact form, an express's total
// odds to four places and a surebet's result to the cent.
QString FigureText(double value);
QString TotalOddsText(double totalOdds);
// The total odds at the four places the list shows (what the card and the chart format further).
double ShownTotalOdds(double totalOdds);
QString SurebetResultText(double result);
