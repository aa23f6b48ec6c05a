#pragma once

#include <QList>
#include <optional>

// Closing-line value: how the odds a bettor took compare with the market's last price before
// the start. A bet taken above the close is a good bet whatever its result.

// The value of a back bet: odds taken ÷ closing odds − 1 (0.05 is 5 % better than the close).
double ClosingLineValue(double taken, double close);

// The value of a lay, from the layer's side: a lay at odds L backs the field at L ÷ (L − 1), so the
// layer gains when the close drifts above the odds laid.
double LayClosingLineValue(double taken, double close);

// The fair probabilities of a market's outcomes from their closing odds, the margin taken out:
// each 1 ÷ close, normalised to sum to 1. Empty when any odds are not above 1.
QList<double> FairProbabilities(const QList<double>& closes);

// The expected return of a unit stake at the odds taken on an outcome of the fair probability.
double ExpectedReturn(double taken, double fairProbability);

// One settled bet or leg against its close.
struct ClvBet {
    double stake = 0;
    double taken = 0;
    double close = 0;
    bool lay = false;
    // The outcome's margin-free probability when the whole market's close is known, else 0.
    double fairProbability = 0;
    // The bet's actual profit in the currency the figures are summed in.
    double profit = 0;
};

// Whether the bet has a close its value can be taken against (both odds above 1, a stake).
bool HasUsableClose(const ClvBet& bet);

// The money a bet risks, by which it weighs in every mean: a back's stake, a lay's liability.
double RiskedBy(const ClvBet& bet);

// The bet's closing-line value, a back's or a lay's as the bet is.
double ClvOf(const ClvBet& bet);

// The profit the close says the bet was worth: its risked amount times its expected return at the
// fair probability where known, at its value otherwise.
double CloseImpliedProfit(const ClvBet& bet);

// The closing-line figures of a list of bets. Each bet weighs by the money it risks: the stake
// of a back bet, the liability of a lay.
struct ClvFigures {
    int bets = 0;
    double meanClv = 0;   // weighted mean of the bets' values
    double beatShare = 0; // share of bets taken above the close (0..1)
    // What the close says the bets were worth: each risked amount times its expected return at
    // the fair probability where known, at its value otherwise.
    double impliedProfit = 0;
    double actualProfit = 0;
    double luck = 0; // actual − implied
    // The standard error of the mean value over the bets, and the mean in units of it.
    double standardError = 0;
    double tStat = 0;
    // How many bets profit alone would need to show the close's edge with the close's
    // confidence: none when the close shows no edge or the returns no spread.
    std::optional<long long> betsProfitAloneNeeds;
};

// The figures of the bets; bets without a usable close (odds not above 1) are left out.
ClvFigures SummariseClv(const QList<ClvBet>& bets);
