#pragma once

#include <QDate>
#include <QtGlobal>
#include <functional>
#include <vector>

struct ListSource;
struct BetList;

// Told every few thousand records how many of `total` are done, so the caller can drive a
// progress bar and let the window breathe.
using RefreshProgress = std::function<void(int done, int total)>;

// Where the bet the refresh was asked to select landed.
struct ListSelection {
    int row = -1;      // -1 when the bet is not listed
    int scrollPos = 0; // its pixel offset from the top of the list
};

// The fewest rows of a whole read of the figures that two connections share: below it a second
// connection and thread cost about what they save.
constexpr int TwoReadersFromRows = 20000;

// How much of the list a build fills.
enum class ListDetail {
    Full,    // everything the window shows
    Figures, // what the statistics figures count: the rows' amounts and states, the legs'
             // outcomes, odds and names, the extremes and the running balance; no scores or
             // notes, no series or breakdowns, no card heights, no selection
};

// Reads the listed bets of the source's view and filter bar into `list`: the rows with every
// column, the series, breakdowns and extremes of the statistics, the running balance (less
// with ListDetail::Figures, see there). `today` anchors the view's period; the selection tells
// where bet `selectBetId` (0 = none) landed. Raises DbError; `list` is then incomplete and must
// be dropped.
// The figures of a table of at least `twoReadersFromRows` rows are read on two connections,
// each folding half the table on a core of its own.
ListSelection BuildBetList(const ListSource& source, int selectBetId, const QDate& today, BetList& list,
                           const RefreshProgress& progress, ListDetail detail = ListDetail::Full,
                           int twoReadersFromRows = TwoReadersFromRows);

// Brings `list`, read earlier from the same source and day, up to date after the bets `betIds`
// changed (saved, edited, settled, deleted): those bets are read anew and take their places,
// and every sum, counter and running figure follows, the rest of the list untouched. The
// texts of the panel are not rebuilt. Raises DbError before anything changed.
void UpdateBuiltList(const ListSource& source, const std::vector<qint32>& betIds, const QDate& today,
                     BetList& list);
