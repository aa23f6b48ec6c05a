#pragma once

#include "betlist/BetListBuilder.h"
#include "betlist/ViewSettings.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

struct BetList;
class Database;
struct ListSource;

// A freshly read bet list, or the database's message when it could not be read.
struct ListReading {
    std::shared_ptr<BetList> list; // null after an error
    ListSelection selection;       // where the bet asked for landed
    QString error;

    bool ok() const { return list != nullptr; }
};

// Reads the bet list of the source's view and filter bar with everything derived from it
// (statistics, series, breakdowns, running balance, panel and summary texts). The bet
// `selectBetId` (0 = none), when listed, becomes the list's selected row. `today` is the day
// the view's period ends on.
ListReading ReadBetList(const ListSource& source, int selectBetId, const QDate& today,
                        const RefreshProgress& progress = {});

// The statistics figures alone of the same list, for a reader that shows no cards and no
// panel: `figures`, `stats.extremes`, `missingRates` and the typed rows they are counted from
// (ListDetail::Figures). No texts, series, breakdowns, heights or selection.
ListReading ReadListFigures(const ListSource& source, const QDate& today);

// Recounts the panel figures and the summary texts of a list (after a mark changed).
void RecountListFigures(const ListSource& source, BetList& list);
// Toggles the export mark of a row of the list and recounts; false for a row out of range.
bool ToggleListExportMark(const ListSource& source, BetList& list, int row);

// The view the configured preset names (`presetName`; the own-settings entry `ownSettingsName`
// means "Default"); empty when it no longer exists or cannot be read.
std::optional<ViewSettings> ConfiguredPresetView(Database& db, const QString& presetName,
                                                 const QString& ownSettingsName);
