/*
 * Reads one preset row, found by name, into a ViewSettings record. Its 23 columns are mapped by
 * position, so the order of the select list must match the indices read below.
 */
#include "betlist/ViewSettings.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace
{
QDate dateOf(const QVariant& v)
{
    // Only the first ten characters are read, the yyyy-MM-dd part of a stored timestamp; any other
    // text gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
} // namespace

std::optional<ViewSettings> LoadViewSettings(Database& db, const QString& presetName)
{
    QSqlQuery q = db.exec(
        QStringLiteral(
            "select name_preset, ODINAR_PRESET, EXPRESS_PRESET, SYSTEM_PRESET, VILKA_PRESET, "
            "TRADE_PRESET, CALC_PRESET, NOCALC_PRESET, WIN_PRESET, LOS_PRESET, RET_PRESET, DAY_PRESET, "
            "BEGIN_PRESET, END_PRESET, KMIN_PRESET, KMAX_PRESET, PMIN_PRESET, PMAX_PRESET, "
            "PROFILE_PRESET, SPORT_PRESET, BOOKIE_PRESET, LIVE_PRESET, EXCHANGE_PRESET "
            "from presets where name_preset=:1"),
        {presetName});
    // When no preset has this name the result is empty; with several matching rows only the first
    // is read.
    if (!q.next()) {
        return std::nullopt;
    }
    ViewSettings v;
    v.PresetName = presetName;
    // The pointer order matches select columns 1 to 10, so flag i reads column 1 + i.
    bool* flags[] = {&v.Odinar, &v.Express, &v.System, &v.Vilka, &v.Trade,
                     &v.Calc,   &v.NoCalc,  &v.Win,    &v.Los,   &v.Ret};
    for (int i = 0; i < 10; ++i) {
        *flags[i] = toInt(q.value(1 + i)) != 0;
    }
    // Column 11 is the day count, 12 and 13 the period bounds.
    v.Days = toInt(q.value(11));
    v.Begin = dateOf(q.value(12));
    v.End = dateOf(q.value(13));
    v.KMin = toDouble(q.value(14));
    v.KMax = toDouble(q.value(15));
    v.PMin = toDouble(q.value(16));
    v.PMax = toDouble(q.value(17));
    // The hidden-id lists are copied as stored text without any parsing.
    v.HiddenProfiles = q.value(18).toString();
    v.HiddenSports = q.value(19).toString();
    v.HiddenBookies = q.value(20).toString();
    v.Live = toInt(q.value(21));
    v.Exchange = toInt(q.value(22));
    return v;
}
