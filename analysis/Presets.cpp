/*
 * Stores view settings as named rows of the presets table and converts between the view dialog's
 * raw values and ViewSettings. presetColumns fixes one column order. InsertPreset binds it after
 * the name; SavePreset binds it before the name, which fills the where clause. ViewFromDialog and
 * CheckViewRanges call rangeValue with the same limits and replacements, so the check judges the
 * numbers the view will get. DialogValuesOf turns settings back into dialog values.
 */
#include "analysis/Presets.h"

#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <cmath>

namespace
{
// A range edit's value, or `replacement` when it is no number or below `limit`.
double rangeValue(const QString& text, double limit, double replacement)
{
    double value = 0;
    // rangeValue("0.5", 1, 1) gives 1, the replacement, because 0.5 is below the limit. A text
    // that does not parse also gives the replacement.
    if (!ParseTypedNumber(text, &value) || !std::isfinite(value) || value < limit) {
        return replacement;
    }
    return value;
}

QVariant dateValue(const QDate& date)
{
    // A preset without a range keeps no dates.
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariantList presetColumns(const ViewSettings& v)
{
    // 22 values whose order must match the insert's :2..:23 and the update's :1..:22.
    return {v.Odinar,         v.Express,       v.System, v.Vilka,   v.Trade, v.Calc,
            v.NoCalc,         v.Win,           v.Los,    v.Ret,     v.Days,  dateValue(v.Begin),
            dateValue(v.End), v.KMin,          v.KMax,   v.PMin,    v.PMax,  v.HiddenProfiles,
            v.HiddenSports,   v.HiddenBookies, v.Live,   v.Exchange};
}
} // namespace

QStringList PresetNames(Database& db)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select name_preset from presets order by name_preset collate UNICODE"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    Database::checkFinished(q);
    return names;
}

PresetInsert InsertPreset(Database& db, const QString& name, const ViewSettings& view)
{
    try {
        // A taken name is reported as NameTaken before any insert is tried. Any DbError, including
        // one from the insert, gives Failed.
        if (db.exists(QStringLiteral("select 1 from presets where name_preset=:1"), {name})) {
            return PresetInsert::NameTaken;
        }
        QVariantList params{name};
        params << presetColumns(view);
        db.exec(QStringLiteral("insert into presets values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,"
                               ":14,:15,:16,:17,:18,:19,:20,:21,:22,:23)"),
                params);
        return PresetInsert::Done;
    } catch (const DbError&) {
        return PresetInsert::Failed;
    }
}

bool SavePreset(Database& db, const QString& name, const ViewSettings& view)
{
    try {
        // false covers both a missing preset and a DbError, so the caller cannot tell them apart.
        if (!db.exists(QStringLiteral("select 1 from presets where name_preset=:1"), {name})) {
            return false;
        }
        QVariantList params = presetColumns(view);
        params << name;
        db.exec(
            QStringLiteral("update presets set odinar_preset=:1, express_preset=:2, system_preset=:3, "
                           "vilka_preset=:4, trade_preset=:5, calc_preset=:6, nocalc_preset=:7, "
                           "win_preset=:8, los_preset=:9, ret_preset=:10, day_preset=:11, "
                           "begin_preset=:12, end_preset=:13, kmin_preset=:14, kmax_preset=:15, "
                           "pmin_preset=:16, pmax_preset=:17, profile_preset=:18, sport_preset=:19, "
                           "bookie_preset=:20, live_preset=:21, exchange_preset=:22 where name_preset=:23"),
            params);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

PresetDeleteCheck CheckPresetDelete(const QString& name, const QString& ownSettingsName)
{
    // Checked before the empty and own-settings cases, so the default preset always reports
    // IsDefault.
    if (name == DefaultPresetName) {
        return PresetDeleteCheck::IsDefault;
    }
    if (name.isEmpty() || name == ownSettingsName) {
        return PresetDeleteCheck::NoName;
    }
    return PresetDeleteCheck::Allowed;
}

void DeletePreset(Database& db, const QString& name)
{
    db.exec(QStringLiteral("delete from presets where name_preset=:1"), {name});
}

std::optional<int> ParseViewDays(const QString& text)
{
    bool ok = false;
    // Trimmed first, so " 30 " gives 30. Both bounds are allowed.
    const int days = text.trimmed().toInt(&ok);
    if (!ok || days < MinViewDays || days > MaxViewDays) {
        return std::nullopt;
    }
    return days;
}

std::optional<ViewSettings> ViewFromDialog(const ViewDialogValues& c, ViewValuesUse use)
{
    ViewSettings v;
    if (c.range) {
        // Days = -1 marks a date range. DialogValuesOf reads it back as range.
        v.Days = -1;
        v.Begin = c.begin;
        v.End = c.end;
    } else {
        const std::optional<int> days = ParseViewDays(c.daysText);
        if (!days) {
            return std::nullopt;
        }
        v.Days = *days;
        // A day-count preset keeps no dates, so dateValue stores nulls for them.
        if (use == ViewValuesUse::Preset) {
            v.Begin = QDate();
            v.End = QDate();
        } else {
            v.Begin = c.begin;
            v.End = c.end;
        }
    }
    v.Odinar = c.Odinar;
    v.Express = c.Express;
    v.System = c.System;
    v.Vilka = c.Vilka;
    v.Trade = c.Trade;
    v.Calc = c.Calc;
    v.NoCalc = c.NoCalc;
    v.Win = c.Win;
    v.Los = c.Los;
    v.Ret = c.Ret;
    v.Live = c.Live;
    v.Exchange = c.Exchange;
    v.KMin = rangeValue(c.kMin, 1, 1);
    // An empty or unparseable kMax gives 1000000 in a view but 100 in a preset.
    v.KMax = rangeValue(c.kMax, 1, use == ViewValuesUse::View ? 1000000 : 100);
    v.PMin = rangeValue(c.pMin, 0, 0);
    v.PMax = rangeValue(c.pMax, 1, 100);
    v.HiddenProfiles = c.HiddenProfiles;
    v.HiddenSports = c.HiddenSports;
    v.HiddenBookies = c.HiddenBookies;
    // The result carries no preset name, so it matches no stored preset until a caller names it.
    v.PresetName.clear();
    return v;
}

ViewRangeCheck CheckViewRanges(const ViewDialogValues& c, ViewValuesUse use)
{
    // A typed number beyond the range's end; texts that are no number are left to the replacement.
    const auto beyond = [](const QString& text, double end) {
        double value = 0;
        // An infinite number counts as beyond the end. A text that is not a number never does.
        return ParseTypedNumber(text, &value) && (!std::isfinite(value) || value > end);
    };
    const std::pair<ViewRangeField, const QString*> odds[] = {{ViewRangeField::OddsMin, &c.kMin},
                                                              {ViewRangeField::OddsMax, &c.kMax}};
    for (const auto& [field, text] : odds) {
        if (beyond(*text, MaxOdds)) {
            return {ViewRangeRefusal::OddsOutOfRange, field};
        }
    }
    const std::pair<ViewRangeField, const QString*> probabilities[] = {
        {ViewRangeField::ProbabilityMin, &c.pMin}, {ViewRangeField::ProbabilityMax, &c.pMax}};
    for (const auto& [field, text] : probabilities) {
        if (beyond(*text, 100)) {
            return {ViewRangeRefusal::ProbabilityOutOfRange, field};
        }
    }
    // Compares the replaced values: kMin "3" with kMax "2" is refused, while a kMin of "0.5"
    // counts as 1.
    if (rangeValue(c.kMin, 1, 1) > rangeValue(c.kMax, 1, use == ViewValuesUse::View ? 1000000 : 100)) {
        return {ViewRangeRefusal::MinAboveMax, ViewRangeField::OddsMin};
    }
    if (rangeValue(c.pMin, 0, 0) > rangeValue(c.pMax, 1, 100)) {
        return {ViewRangeRefusal::MinAboveMax, ViewRangeField::ProbabilityMin};
    }
    return {};
}

ViewDialogValues DialogValuesOf(const ViewSettings& v)
{
    ViewDialogValues c;
    c.Odinar = v.Odinar;
    c.Express = v.Express;
    c.System = v.System;
    c.Vilka = v.Vilka;
    c.Trade = v.Trade;
    c.Calc = v.Calc;
    c.NoCalc = v.NoCalc;
    c.Win = v.Win;
    c.Los = v.Los;
    c.Ret = v.Ret;
    c.range = v.Days == -1;
    // A range leaves the days text empty.
    c.daysText = c.range ? QString() : QString::number(v.Days);
    c.begin = v.Begin;
    c.end = v.End;
    c.Live = v.Live;
    c.Exchange = v.Exchange;
    c.kMin = ShortestText(v.KMin);
    c.kMax = ShortestText(v.KMax);
    c.pMin = ShortestText(v.PMin);
    c.pMax = ShortestText(v.PMax);
    c.HiddenProfiles = v.HiddenProfiles;
    c.HiddenSports = v.HiddenSports;
    c.HiddenBookies = v.HiddenBookies;
    return c;
}

bool IdListContains(const QString& list, int id)
{
    const QString wanted = QString::number(id);
    // Whole parts are compared after trimming: " 3, 12 ,," contains 12 and 3 but not 1.
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.trimmed() == wanted) {
            return true;
        }
    }
    return false;
}
