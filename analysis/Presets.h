#pragma once

#include "betlist/ViewSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The preset loaded at start-up when no other is remembered; it cannot be deleted.
inline const QString DefaultPresetName = QStringLiteral("Default");

// The names of the saved presets, ordered for the user's language. Raises DbError.
QStringList PresetNames(Database& db);

enum class PresetInsert { Done, NameTaken, Failed };
// Stores the view as a new preset of that name (bound, never spliced). A name already in use is
// refused rather than stored twice.
PresetInsert InsertPreset(Database& db, const QString& name, const ViewSettings& view);
// Overwrites the preset of that name with the view; false when there is none or the write failed.
bool SavePreset(Database& db, const QString& name, const ViewSettings& view);

enum class PresetDeleteCheck { Allowed, IsDefault, NoName };
// Whether the preset may be deleted: not "Default", not an empty name (nor the own-settings entry).
PresetDeleteCheck CheckPresetDelete(const QString& name, const QString& ownSettingsName);
// Deletes the preset of that name. Raises DbError.
void DeletePreset(Database& db, const QString& name);

// What the view dialog's controls hold, as the user set and typed them.
struct ViewDialogValues {
    bool Odinar = true, Express = true, System = true, Vilka = true, Trade = true;
    bool Calc = true, NoCalc = true, Win = true, Los = true, Ret = true;
    bool range = false;             // the date range is chosen rather than the last N days
    QString daysText;               // the number of days as typed
    QDate begin, end;               // the range pickers
    int Live = 0;                   // 0 all, 1 live only, 2 not live
    int Exchange = 0;               // 0 all, 1 exchange bets, 2 back, 3 lay
    QString kMin, kMax, pMin, pMax; // the range edits as typed
    QString HiddenProfiles, HiddenSports, HiddenBookies;
};

// Taking the controls into the view (OK) or into a preset row (new and save): a missing or too
// small odds maximum becomes 1000000 for the view but 100 in a preset, and a preset keeps no
// range dates unless the range is chosen.
enum class ViewValuesUse { View, Preset };

// The number of days a "last N days" period may have.
constexpr int MinViewDays = 1;
constexpr int MaxViewDays = 100000;
// The typed number of days, when it is a whole number from MinViewDays to MaxViewDays.
std::optional<int> ParseViewDays(const QString& text);

// The view the controls describe (its PresetName left empty for the caller); empty when the
// last-N-days period is chosen and its number is not a valid day count, so nothing is taken.
// Range texts that are no number or below their limit are replaced: odds minimum below 1 by 1,
// odds maximum below 1 by 1000000 (100 in a preset), probability minimum below 0 by 0,
// probability maximum below 1 by 100.
std::optional<ViewSettings> ViewFromDialog(const ViewDialogValues& values, ViewValuesUse use);

// A range edit of the view dialog, and why its value cannot be taken.
enum class ViewRangeField { None, OddsMin, OddsMax, ProbabilityMin, ProbabilityMax };
enum class ViewRangeRefusal {
    None,
    OddsOutOfRange,        // odds above MaxOdds (or no finite number)
    ProbabilityOutOfRange, // a probability above 100 percent (or no finite number)
    MinAboveMax,           // the lower limit, as it would be taken, is above the upper one
};
struct ViewRangeCheck {
    ViewRangeRefusal refusal = ViewRangeRefusal::None;
    ViewRangeField field = ViewRangeField::None;
};
// Whether the odds and probability ranges the controls hold can be taken: a number beyond what
// a range can hold, or a lower limit above the upper one, is refused with the edit to correct.
// Texts that are no number, or below their limit, are replaced as ViewFromDialog says.
ViewRangeCheck CheckViewRanges(const ViewDialogValues& values, ViewValuesUse use);

// The controls showing a view (the inverse of ViewFromDialog for valid values).
ViewDialogValues DialogValuesOf(const ViewSettings& view);

// True when the comma-joined id list holds the id.
bool IdListContains(const QString& list, int id);
