/*
 * Entry points that read, patch and recount the bet list. ReadBetList builds a whole list and then
 * derives its counters and texts. UpdateBetList rebuilds only changed bets in an existing list.
 * ReadListFigures builds a Figures-only list and counts it. A DbError from building becomes the
 * reading's or update's message rather than propagating. The panel texts are always filled after
 * list.figures, which they read.
 */
#include "betlist/RefreshBetList.h"

#include "betlist/BetList.h"
#include "betlist/ExportMark.h"
#include "betlist/ListCounters.h"
#include "betlist/ListSource.h"
#include "betlist/StatTexts.h"
#include "betlist/ViewSettings.h"
#include "core/Settings.h"
#include "db/DbError.h"

namespace
{
// The panel figures and the summary texts from the list's counters.
void fillTexts(const ListSource& source, BetList& list)
{
    const Settings& s = source.settings;
    // The panel figures are worked out from list.figures.panel, so the counters must already hold
    // the current counts.
    FillPanelFigures(list.panel, list.rows.count(), list.figures.panel, s.Precision);
    list.summary =
        BuildSummaryTexts(list.panel, list.figures.panel, list.figures.marked, s.Precision, s.MainCurrency);
}

void fillExtremeLabels(const ListSource& source, BetList& list)
{
    const Settings& s = source.settings;
    FillExtremeLabels(list.panel, list.stats.extremes, list.rows, source.lang, s.Precision, s.MainCurrency);
}

// The counters of the listed and the marked bets as the source's filter bar and settings count them.
ListFigures countFigures(const ListSource& source, const BetList& list)
{
    return ComputeListStatistics(list.rows, source.filters, source.lang, source.settings.ComboLineBreak);
}
} // namespace

ListReading ReadBetList(const ListSource& source, int selectBetId, const QDate& today,
                        const RefreshProgress& progress)
{
    // reading.list is set only after the build succeeds, so ok() is false whenever an error is
    // returned.
    auto list = std::make_shared<BetList>();
    ListReading reading;
    try {
        reading.selection = BuildBetList(source, selectBetId, today, *list, progress);
    } catch (const DbError& e) {
        reading.error = e.message();
        return reading;
    }
    // The selected row comes from where the build placed the asked-for bet.
    list->selectedRow = reading.selection.row;
    list->today = today;
    // Counts the figures first and then fills the panel and summary texts from them; the extreme
    // labels follow.
    RecountListFigures(source, *list);
    fillExtremeLabels(source, *list);
    reading.list = std::move(list);
    return reading;
}

ListUpdate UpdateBetList(const ListSource& source, BetList& list, const QList<int>& betIds, int selectBetId,
                         const QDate& today)
{
    ListUpdate update;
    // Empty ids, more than MaxBetsUpdatedInPlace, or a changed day all return updated false with
    // no error, which tells the caller to read the list whole.
    if (betIds.isEmpty() || betIds.size() > MaxBetsUpdatedInPlace || today != list.today) {
        return update;
    }
    try {
        // The ids are copied into the 32-bit vector that UpdateBuiltList takes.
        UpdateBuiltList(source, std::vector<qint32>(betIds.begin(), betIds.end()), today, list);
    } catch (const DbError& e) {
        update.error = e.message();
        return update;
    }
    // The texts are rebuilt from list.figures; this function does not call countFigures itself.
    fillTexts(source, list);
    fillExtremeLabels(source, list);
    // The selection is looked up again, because the rebuilt bets may have moved. An id of 0 clears
    // it.
    list.selectedRow = selectBetId != 0 ? list.rows.rowOfBet(selectBetId) : -1;
    update.updated = true;
    update.selectedRow = list.selectedRow;
    return update;
}

ListReading ReadListFigures(const ListSource& source, const QDate& today, int twoReadersFromRows)
{
    auto list = std::make_shared<BetList>();
    ListReading reading;
    try {
        // Built with no bet to select and no progress reporting, at Figures detail. The returned
        // selection is not used.
        BuildBetList(source, 0, today, *list, {}, ListDetail::Figures, twoReadersFromRows);
    } catch (const DbError& e) {
        reading.error = e.message();
        return reading;
    }
    // Only the figures are counted; no panel or summary texts are filled.
    list->figures = countFigures(source, *list);
    reading.list = std::move(list);
    return reading;
}

void RecountListFigures(const ListSource& source, BetList& list)
{
    list.figures = countFigures(source, list);
    fillTexts(source, list);
}

bool ToggleListExportMark(const ListSource& source, BetList& list, int row)
{
    // A row out of range returns false before anything is recounted.
    if (!ToggleExportMark(list.rows, row)) {
        return false;
    }
    RecountListFigures(source, list);
    return true;
}

std::optional<ViewSettings> ConfiguredPresetView(Database& db, const QString& presetName,
                                                 const QString& ownSettingsName)
{
    // The own-settings entry loads the preset named "Default".
    const QString name = presetName == ownSettingsName ? QStringLiteral("Default") : presetName;
    try {
        // A DbError gives nullopt, the same as when the preset is missing.
        return LoadViewSettings(db, name);
    } catch (const DbError&) {
        // An unreadable preset table leaves the view as it is, like a missing preset.
        return std::nullopt;
    }
}
