#pragma once

#include "betlist/BetListBuilder.h"

#include <QDate>
#include <QString>

struct AppContext;

struct RefreshResult {
    bool ok = true;
    QString error; // the database's message when the list could not be read
};

// Reads the bet list of the context's view and filter bar and puts it in ctx.list. The bet
// `selectBetId` (0 for none), when listed, becomes ctx.list->selectedRow and ctx.ListScrollPos its
// offset. A database error changes nothing: the previous list stays and the result carries the
// message for the caller to show.
RefreshResult RefreshBetList(AppContext& ctx, int selectBetId = 0, const RefreshProgress& progress = {});
// The same with the day the view's period ends on given (tests, and a day chosen by the chart).
RefreshResult RefreshBetList(AppContext& ctx, const QDate& today, const RefreshProgress& progress);
RefreshResult RefreshBetList(AppContext& ctx, int selectBetId, const QDate& today,
                             const RefreshProgress& progress);

// Recounts the panel figures and the summary texts of the current list (after a mark changed).
void RecomputeListStatistics(AppContext& ctx);
// Toggles the export mark of a row of the current list and recounts.
void ToggleExportMark(AppContext& ctx, int row);
