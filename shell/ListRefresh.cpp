/*
 * Reads the bet list into the context. The two short RefreshBetList overloads fill in today's date
 * or no bet to select, then call the full one.
 */
#include "shell/ListRefresh.h"

#include "shell/AppContext.h"
#include "betlist/BetList.h"
#include "betlist/RefreshBetList.h"

RefreshResult RefreshBetList(AppContext& ctx, int selectBetId, const RefreshProgress& progress)
{
    return RefreshBetList(ctx, selectBetId, QDate::currentDate(), progress);
}

RefreshResult RefreshBetList(AppContext& ctx, const QDate& today, const RefreshProgress& progress)
{
    return RefreshBetList(ctx, 0, today, progress);
}

RefreshResult RefreshBetList(AppContext& ctx, int selectBetId, const QDate& today,
                             const RefreshProgress& progress)
{
    ListReading reading = ReadBetList(ctx.listSource(), selectBetId, today, progress);
    // Returns before touching the context, so a failed read keeps the previous list and scroll
    // position.
    if (!reading.ok()) {
        return {false, reading.error};
    }
    ctx.ListScrollPos = reading.selection.scrollPos;
    ctx.list = std::move(reading.list);
    return {};
}

void RecomputeListStatistics(AppContext& ctx)
{
    // There is nothing to recount or mark before the first refresh.
    if (ctx.list) {
        RecountListFigures(ctx.listSource(), *ctx.list);
    }
}

void ToggleExportMark(AppContext& ctx, int row)
{
    if (ctx.list) {
        ToggleListExportMark(ctx.listSource(), *ctx.list, row);
    }
}
