#pragma once

#include "betlist/ListedRecords.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Column numbers of a listed bet's row (each holds a text; per-leg values of a multi-leg bet
// are joined, each followed by "|=|").
namespace BetCol
{
enum : int {
    Id = 1,
    Type = 2,
    Legs = 3,
    Colour = 4,
    Profile = 5,
    Description = 6,
    Prob = 7,
    Odds = 8,
    PotentialProfit = 9,
    Payment = 10,
    Result = 11,
    Bookie = 12,
    Account = 13,
    Currency = 14,
    Stake = 15,
    Total = 16,
    Side = 17,
    Live = 18,
    Date = 19,
    Outcome = 20,
    Sport = 21,
    Champ = 22,
    Tour = 23,
    Team1 = 24,
    Team2 = 25,
    Base = 26,
    Balance = 27,
    Hint = 28,
    Mark = 29,
    MainStake = 30,
    MainReturned = 31,
    Pending = 32,
    MainPendingStake = 33,
    Won = 34,
    Lost = 35,
    Returned = 36,
    Note = 37,
    AccountId = 38,
    UnfoldedHeight = 39,
    FoldedHeight = 40,
    Folded = 41,
    Count = 42
};
}

// The listed bets: one row per bet in list order (0-based), as typed records for every reader
// and as 42 column texts for the outputs defined by their columns (the CSV list and the like).
// Only the export mark and the fold columns are written after the refresh.
class BetRows
{
public:
    virtual ~BetRows() = default;
    virtual int count() const = 0;
    // The bet of a row with its legs, read from typed values (never cut out of a joined cell).
    virtual ListedBetRecord record(int row) const = 0;
    virtual QString text(int row, int column) const = 0;
    // Writes the export mark (column 29) and the fold state and heights (columns 39-41).
    virtual void setText(int row, int column, const QString& value) = 0;
    // Every row's height as the list shows it in `layout` (see ListedRowHeight), into `heights`
    // (resized to the rows).
    virtual void listedHeights(int layout, std::vector<int>& heights) const;
    // The row of the bet, -1 when it is not listed.
    virtual int rowOfBet(int betId) const;
};

// The per-leg separator of joined cells.
inline const QString& LegSeparator()
{
    static const QString sep = QStringLiteral("|=|");
    return sep;
}

// Element k (from 0) of a joined cell; the whole text when k is -1 or the cell has fewer elements.
QString SplitLegs(const QString& joined, int k);
// The elements of a joined cell, one per leg ("a|=|b|=|" gives two, "" none).
QStringList CellLines(const QString& cell);

// sport >> championship >> (round >>) team1 (- team2); the short form leaves out championship and round.
QString BetDescription(const QString& sport, const QString& champ, const QString& tour, const QString& team1,
                       const QString& team2, bool longForm);

// The description of leg k (from 0) as the list shows it: a single's in the long form, every
// other bet's numbered and short ("2. sport >> team1 - team2").
QString LegDescription(bool single, int k, const QString& sport, const QString& champ, const QString& tour,
                       const QString& team1, const QString& team2);

// The text of the date column: ISO "yyyy-MM-dd" (empty for a date that did not read), and back.
QString ListDateText(const QDate& date);
QDate ParseListDate(const QString& text);
