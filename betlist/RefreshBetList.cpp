#include "betlist/RefreshBetList.h"

#include "betlist/BetList.h"
#include "betlist/ExportMark.h"
#include "betlist/ListCounters.h"
#include "betlist/ListSource.h"
#include "betlist/StatTexts.h"
#include "betlist/ViewSettings.h"
#include "core/Settings.h"
#include "db/DbError.h"

ListReading ReadBetList(const ListSource& source, int selectBetId, const QDate& today,
                        const RefreshProgress& progress)
{
    auto list = std::make_shared<BetList>();
    ListReading reading;
    try {
        reading.selection = BuildBetList(source, selectBetId, today, *list, progress);
    } catch (const DbError& e) {
        reading.error = e.message();
        return reading;
    }
    list->selectedRow = reading.selection.row;
    RecountListFigures(source, *list);
    const Settings& s = source.settings;
    FillExtremeLabels(list->panel, list->stats.extremes, list->rows, source.lang, s.Precision,
                      s.MainCurrency);
    reading.list = std::move(list);
    return reading;
}

namespace
{
// The counters of the listed and the marked bets as the source's filter bar and settings count them.
ListFigures countFigures(const ListSource& source, const BetList& list)
{
    return ComputeListStatistics(list.rows, source.filters, source.lang, source.settings.ComboLineBreak);
}
} // namespace

ListReading ReadListFigures(const ListSource& source, const QDate& today)
{
    auto list = std::make_shared<BetList>();
    ListReading reading;
    try {
        BuildBetList(source, 0, today, *list, {}, ListDetail::Figures);
    } catch (const DbError& e) {
        reading.error = e.message();
        return reading;
    }
    list->figures = countFigures(source, *list);
    reading.list = std::move(list);
    return reading;
}

void RecountListFigures(const ListSource& source, BetList& list)
{
    const Settings& s = source.settings;
    list.figures = countFigures(source, list);
    FillPanelFigures(list.panel, list.rows.count(), list.figures.panel, s.Precision);
    list.summary =
        BuildSummaryTexts(list.panel, list.figures.panel, list.figures.marked, s.Precision, s.MainCurrency);
}

bool ToggleListExportMark(const ListSource& source, BetList& list, int row)
{
    if (!ToggleExportMark(list.rows, row)) {
        return false;
    }
    RecountListFigures(source, list);
    return true;
}

std::optional<ViewSettings> ConfiguredPresetView(Database& db, const QString& presetName,
                                                 const QString& ownSettingsName)
{
    const QString name = presetName == ownSettingsName ? QStringLiteral("Default") : presetName;
    try {
        return LoadViewSettings(db, name);
    } catch (const DbError&) {
        // An unreadable preset table leaves the view as it is, like a missing preset.
        return std::nullopt;
    }
}
