#include "betlist/RefreshBetList.h"

#include "app/AppContext.h"
#include "betlist/BetList.h"
#include "betlist/ListCounters.h"
#include "betlist/StatTexts.h"
#include "betlist/ViewSettings.h"

#include <memory>

namespace {
void computeFigures(const AppContext& ctx, BetList& list)
{
    const Settings& s = ctx.settings;
    list.figures = ComputeListStatistics(list.rows, ctx.filters, ctx.lang, s.ComboLineBreak);
    FillPanelFigures(list.panel, list.rows.count(), list.figures.panel, s.Precision);
    list.summary = BuildSummaryTexts(list.panel, list.figures.panel, list.figures.marked, s.Precision, s.MainCurrency);
}
} // namespace

RefreshResult RefreshBetList(AppContext& ctx, const RefreshProgress& progress)
{
    return RefreshBetList(ctx, QDate::currentDate(), progress);
}

RefreshResult RefreshBetList(AppContext& ctx, const QDate& today, const RefreshProgress& progress)
{
    auto list = std::make_shared<BetList>();
    ListSelection selection;
    try {
        selection = BuildBetList(ctx, today, *list, progress);
    } catch (const DbError& e) {
        return {false, e.message()};
    }
    list->selectedRow = selection.row;
    computeFigures(ctx, *list);
    const Settings& s = ctx.settings;
    FillExtremeLabels(list->panel, list->stats.extremes, list->rows, ctx.lang, s.Precision, s.MainCurrency);
    ctx.ListScrollPos = selection.scrollPos;
    if (selection.row >= 0) {
        ctx.SelectBetId = 0;
    }
    ctx.list = std::move(list);
    return {};
}

void RecomputeListStatistics(AppContext& ctx)
{
    if (ctx.list) {
        computeFigures(ctx, *ctx.list);
    }
}

void ToggleExportMark(AppContext& ctx, int row)
{
    if (!ctx.list || row < 0 || row >= ctx.list->rows.count()) {
        return;
    }
    BetRows& rows = ctx.list->rows;
    const bool marked = rows.text(row, BetCol::Mark) == QLatin1String("1");
    rows.setText(row, BetCol::Mark, marked ? QStringLiteral("0") : QStringLiteral("1"));
    RecomputeListStatistics(ctx);
}

void ApplyConfiguredPreset(AppContext& ctx)
{
    QString name = ctx.settings.PresetName;
    if (name == ctx.lang[711]) {
        name = QStringLiteral("Default");
    }
    std::optional<ViewSettings> view;
    try {
        view = LoadViewSettings(ctx.db, name);
    } catch (const DbError&) {
        // An unreadable preset table leaves the view as it is, like a missing preset.
    }
    if (view) {
        ctx.view = *view;
    } else {
        ctx.view.PresetName = ctx.lang[711];
    }
}
