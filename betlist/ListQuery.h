#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

struct FilterFragments;
struct ViewSettings;

// The days the view lists: `Days` -1 takes Begin..End, 100000 everything since 1 January 1980,
// any other N the last N days up to `today`.
struct ListDateRange {
    QDate from;
    QDate to;
};
ListDateRange ViewDateRange(const ViewSettings& view, const QDate& today);

// The view's conditions over the columns of `bets`, each part beginning with " and ": the
// settled outcomes, settled/pending, bet types, live, exchange side and the hidden profiles,
// sports and bookmakers (id lists read as integers; anything else in them is dropped).
QString ViewCondition(const ViewSettings& view);

// The six bound values of the list query: the date range, the odds range, the probability range.
QVariantList ListParameters(const ViewSettings& view, const QDate& today);

// The two-stage list statement over the join: every row of each bet that has at least one row
// passing the conditions, newest first. Parameters :1..:6 as ListParameters.
QString BetListJoinStatement(const ViewSettings& view, const FilterFragments& filters);

// What a scan reads of each row: every column, or the columns the statistics figures count
// with, the others (probability, score, live, note, system size, and without leg names the round
// and the second team) read as null in their places.
enum class ScanColumns { All, Figures, FiguresWithLegNames };

// The statement the list refresh reads: every `bets` row in table order with the ids it refers
// to and, last, whether the row itself passes the conditions. The refresh applies the join
// and the listing of whole bets in memory. Parameters :1..:6 as ListParameters.
// With `onlyBets` above 0 it reads the rows of that many bets only, their ids bound as
// parameters :7 on (a change to a few bets).
QString BetListScanStatement(const ViewSettings& view, const FilterFragments& filters,
                             ScanColumns columns = ScanColumns::All, int onlyBets = 0);

// BetListScanStatement over one run of the table's rows, in table order: the rows with
// :7 <= rowid < :8, parameters :1..:6 as ListParameters. Two connections read runs side by side.
QString BetListScanRunStatement(const ViewSettings& view, const FilterFragments& filters,
                                ScanColumns columns);

// The columns of BetListScanStatement, in order.
namespace ScanCol
{
enum : int {
    Id,
    Sport,
    Date,
    Team1,
    Team2,
    Champ,
    Tour,
    Base,
    Type,
    Bookie,
    Account,
    Prob,
    Odds,
    Stake,
    Outcome,
    Result,
    Live,
    Calc,
    Note,
    Param1,
    Side,
    Payment,
    Profile,
    Leg,
    Matches,
    Count
};
}
