#pragma once

#include "betlist/BetListBuilder.h"
#include "betlist/ViewSettings.h"

#include <QDate>
#include <QList>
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
// (ListDetail::Figures). No texts, series, breakdowns, heights or selection; of a bet that is no
// surebet only its first leg's odds and booking, unless the counting reads its legs.
// A table of at least `twoReadersFromRows` rows is read in runs shared with a second connection.
ListReading ReadListFigures(const ListSource& source, const QDate& today,
                            int twoReadersFromRows = TwoReadersFromRows);

// A list brought up to date in place, or why it must be read whole.
struct ListUpdate {
    bool updated = false; // false: read the list whole (and for an error, show it)
    QString error;        // the database's message; the list is as it was
    int selectedRow = -1; // the row of the bet asked for, -1 when it is not listed
};

// The most bets one change brings in place; more (an import) read the list whole.
constexpr int MaxBetsUpdatedInPlace = 500;

// After the bets `betIds` changed (saved, edited, settled, put back to pending, deleted), reads
// those bets anew and puts them in their places in `list`, with the statistics, the counters,
// the panel and summary texts following: what a refresh would show, without reading the rest.
// Not updated (read it whole) when the ids are none ("any bet may have changed"), too many,
// or the day the view's period ends on has moved since the list was read.
ListUpdate UpdateBetList(const ListSource& source, BetList& list, const QList<int>& betIds, int selectBetId,
                         const QDate& today);

// Recounts the panel figures and the summary texts of a list (after a mark changed).
void RecountListFigures(const ListSource& source, BetList& list);
// Toggles the export mark of a row of the list and recounts; false for a row out of range.
bool ToggleListExportMark(const ListSource& source, BetList& list, int row);

// The view the configured preset names (`presetName`; the own-settings entry `ownSettingsName`
// means "Default"); empty when it no longer exists or cannot be read.
std::optional<ViewSettings> ConfiguredPresetView(Database& db, const QString& presetName,
                                                 const QString& ownSettingsName);
