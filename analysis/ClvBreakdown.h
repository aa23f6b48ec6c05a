#pragma once

#include "analysis/ClvBets.h"
#include "analysis/OddsBands.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class BetListStore;

// One group of the listed bets against their close: its name, how many bets have a close and
// their mean value weighted by the money each risks.
struct ClvGroup {
    QString name;
    int bets = 0;
    double meanClv = 0;
    double beatShare = 0;
};

// The bets with a close by bookmaker and by sport (each sorted by name) and by odds band (in
// band order, an empty band with no bets).
struct ClvBreakdowns {
    QList<ClvGroup> byBookmaker;
    QList<ClvGroup> bySport;
    std::array<ClvGroup, 3> byOddsBand;
};

// Splits the bets of the list `rows` by their single's bookmaker, sport and the band of the odds
// taken between k1 and k2; each group's figures are those the whole list's are made by.
ClvBreakdowns BreakDownClv(const BetListStore& rows, const QList<ListedClvBet>& bets, double k1, double k2);

// How an odds band reads, in figures with a point whatever the locale: "< 1.5", "1.5–2", "> 2".
QString OddsBandRange(OddsBand band, double k1, double k2);

// The profit the close implied and the profit made, each summed over the bets up to the end of
// a day with a bet that has a close.
struct ClvDayTotals {
    QDate date;
    int bets = 0; // the bets counted so far
    double impliedProfit = 0;
    double actualProfit = 0;
};

// The running totals day by day, oldest first.
QList<ClvDayTotals> CumulativeClvProfit(const BetListStore& rows, const QList<ListedClvBet>& bets);
