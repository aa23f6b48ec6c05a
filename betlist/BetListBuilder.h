#pragma once

#include <QDate>
#include <functional>

struct ListSource;
struct BetList;

// Told every few thousand records how many of `total` are done, so the caller can drive a
// progress bar and let the window breathe.
using RefreshProgress = std::function<void(int done, int total)>;

// Where the bet asked for by SelectBetId landed.
struct ListSelection {
    int row = -1;      // -1 when the bet is not listed
    int scrollPos = 0; // its pixel offset from the top of the list
};

// Reads the listed bets of the source's view and filter bar into `list`: the rows with every
// column, the series, breakdowns and extremes of the statistics, the running balance. `today`
// anchors the view's period; the selection tells where bet `selectBetId` (0 = none) landed.
// Raises DbError; `list` is then incomplete and must be dropped.
ListSelection BuildBetList(const ListSource& source, int selectBetId, const QDate& today, BetList& list,
                           const RefreshProgress& progress);
