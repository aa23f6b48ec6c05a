/*
 * Builds the SQL text and bound values the bet list is read with. ViewCondition turns the view
 * settings into conditions. listedConditions puts the date, odds and probability ranges, bound as
 * :1..:6, in front of them and appends the filter bar's conditions; ListParameters supplies those
 * six values in the same order. BetListJoinStatement wraps the conditions in a two-stage select
 * over the join. The scan statements instead read raw `bets` rows, return the same conditions as a
 * per-row column and are limited to chosen bet ids or to a rowid run bound from :7 on.
 */
#include "betlist/ListQuery.h"

#include "betlist/FilterFragments.h"
#include "betlist/ViewSettings.h"
#include "db/Placeholders.h"
#include "journal/BetJoin.h"

#include <QStringList>

namespace
{

// An id list as the program wrote it ("3,7"), rebuilt from the integers it holds.
QString idList(const QString& text)
{
    // Splits on commas, skipping empty parts, trims each part and keeps only those that parse as a
    // 64-bit integer, rewritten by QString::number. Example: " 3, x,,07" gives "3,7". A list with
    // no integer gives an empty string, which the caller skips.
    QStringList ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) {
            ids << QString::number(id);
        }
    }
    return ids.join(QLatin1Char(','));
}

QString outcomeCondition(const ViewSettings& v)
{
    // None or all three outcomes on, or settled bets not shown, adds no condition: either every
    // settled bet would pass anyway, or ViewCondition keeps only pending ones.
    const int on = int(v.Win) + int(v.Los) + int(v.Ret);
    if (!v.Calc || on == 0 || on == 3) {
        return {};
    }
    // Each outcome is read from both outcome_bet and the sign of payment_bet.
    const QString win = QStringLiteral("(outcome_bet>1 and payment_bet>0)");
    const QString los = QStringLiteral("(outcome_bet=0 and payment_bet<0)");
    const QString ret = QStringLiteral("(outcome_bet=1 and payment_bet=0)");
    if (on == 1) {
        return QStringLiteral(" and ") + (v.Win ? win : v.Los ? los : ret);
    }
    // Exactly two are on here, so the one that is off picks the pair. Example: Win and Ret on with
    // Los off gives "win or ret". The outer parentheses keep the "or" from binding to the earlier
    // "and"s.
    const QString pair = !v.Ret   ? win + QStringLiteral(" or ") + los
                         : !v.Los ? win + QStringLiteral(" or ") + ret
                                  : los + QStringLiteral(" or ") + ret;
    return QStringLiteral(" and (") + pair + QLatin1Char(')');
}

QString listedConditions(const ViewSettings& view, const FilterFragments& filters)
{
    // The dates compare as the ISO texts they are: "+" drops the column's numeric affinity, which
    // would try the bound text as a number for every row, and no index on the date is lost.
    // "between" reads its column once, where two comparisons would read it twice.
    return QStringLiteral(
               "+date_bet between :1 and :2 and odds_bet between :3 and :4 and prob_bet between :5 and :6") +
           ViewCondition(view) + filters.conditions();
}

// " where id_bet in (:7, :8, ...)" for `count` bets; empty for none.
QString onlyBetsCondition(int count)
{
    if (count <= 0) {
        return {};
    }
    return QStringLiteral(" where id_bet in (") + PlaceholderList(7, count) + QLatin1Char(')');
}

} // namespace

ListDateRange ViewDateRange(const ViewSettings& view, const QDate& today)
{
    // Example: Days 7 with today on day 10 gives days 4..10, both ends included, hence the +1.
    // Days 0 gives a start after the end, so "between" matches no date.
    if (view.Days == -1) {
        return {view.Begin, view.End};
    }
    if (view.Days == 100000) {
        return {QDate(1980, 1, 1), today};
    }
    return {today.addDays(-view.Days + 1), today};
}

QString ViewCondition(const ViewSettings& view)
{
    QString c = outcomeCondition(view);
    // NoCalc off hides pending bets (outcome -1) and Calc off shows only them; with both off no
    // row passes.
    if (!view.NoCalc) {
        c += QStringLiteral(" and outcome_bet<>-1");
    }
    if (!view.Calc) {
        c += QStringLiteral(" and outcome_bet=-1");
    }
    // Indexed by type id minus one: ids 1..5 follow Odinar, Express, System, Vilka, Trade in this
    // order, and each type not shown is excluded by its id.
    const bool shown[] = {view.Odinar, view.Express, view.System, view.Vilka, view.Trade};
    for (int type = 1; type <= 5; ++type) {
        if (!shown[type - 1]) {
            c += QStringLiteral(" and id_type_bet<>%1").arg(type);
        }
    }
    // Live 0, or any other value, adds no condition.
    if (view.Live == 1) {
        c += QStringLiteral(" and live_bet=1");
    } else if (view.Live == 2) {
        c += QStringLiteral(" and live_bet=0");
    }
    // Exchange 1 keeps any param2_bet above 0, while 2 and 3 keep only 1 and 2 respectively; other
    // values add no condition.
    if (view.Exchange == 1) {
        c += QStringLiteral(" and param2_bet>0");
    } else if (view.Exchange == 2) {
        c += QStringLiteral(" and param2_bet=1");
    } else if (view.Exchange == 3) {
        c += QStringLiteral(" and param2_bet=2");
    }
    // References into `view`, each paired with a fixed column name; the ids pass through idList,
    // so only integers reach the SQL.
    const struct {
        const QString& list;
        const char* column;
    } hidden[] = {{view.HiddenProfiles, "id_profile_bet"},
                  {view.HiddenSports, "id_sport_bet"},
                  {view.HiddenBookies, "id_bookie_bet"}};
    for (const auto& h : hidden) {
        const QString ids = idList(h.list);
        if (!ids.isEmpty()) {
            c += QStringLiteral(" and %1 not in (%2)").arg(QLatin1String(h.column), ids);
        }
    }
    return c;
}

QVariantList ListParameters(const ViewSettings& view, const QDate& today)
{
    const ListDateRange range = ViewDateRange(view, today);
    return {range.from, range.to, view.KMin, view.KMax, view.PMin, view.PMax};
}

QString BetListJoinStatement(const ViewSettings& view, const FilterFragments& filters)
{
    // The inner select finds the ids of bets with at least one joined row passing every condition;
    // the outer select then reads all rows of those bets. A combination is therefore listed whole
    // even when only one leg matches a filter. The conditions appear only in the inner select, so
    // :1..:6 each occur once.
    return QStringLiteral(
               "select bets.id_bet as id_bet, bets.id_type_bet as id_type_bet, bets.date_bet as date_bet, "
               "bets.param3_bet as param3_bet, bets.prob_bet as prob_bet, bets.odds_bet as odds_bet, "
               "bets.stake_bet as stake_bet, bets.outcome_bet as outcome_bet, bets.result_bet as result_bet, "
               "bets.live_bet as live_bet, bets.calc_bet as calc_bet, bets.note_bet as note_bet, "
               "bets.param1_bet as param1_bet, bets.param2_bet as param2_bet, bets.payment_bet as "
               "payment_bet, "
               "profiles.name_profile as name_profile, sports.name_sport as name_sport, "
               "champs.name_champ as name_champ, tours.name_tour as name_tour, team1.name_team as "
               "name_team1, "
               "team2.name_team as name_team2, bases.name_base as name_base, bookies.name_bookie as "
               "name_bookie, "
               "accounts.name_account as name_account, accounts.id_account as id_account, "
               "currencies.symbol_currency as symbol_currency from ") +
           BetListJoin() + QStringLiteral(" where bets.id_bet in (select distinct bets.id_bet from ") +
           BetListJoin() + QStringLiteral(" where ") + listedConditions(view, filters) +
           QStringLiteral(") order by bets.date_bet desc, bets.id_bet desc, bets.param3_bet");
}

namespace
{
// The multi-argument arg fills %1..%7 in order, which is why %6 and %7 appear early, in the
// id_team2_bet and id_tour_bet places of ScanCol. The conditions are appended after arg, so
// nothing in them is read as a placeholder. In parentheses they form the `listed` column,
// evaluated for each row.
QString scanStatement(const ViewSettings& view, const FilterFragments& filters, ScanColumns columns,
                      const QString& rows)
{
    // Columns only the cards and the exports show; the figures read null in their places, so
    // both scans share the column positions of ScanCol.
    const bool all = columns == ScanColumns::All;
    // FiguresWithLegNames keeps the two leg-name ids but still nulls the five columns that `shown`
    // covers.
    const bool legNames = all || columns == ScanColumns::FiguresWithLegNames;
    auto shown = [all](const char* column) { return all ? QLatin1String(column) : QLatin1String("null"); };
    auto named = [legNames](const char* column) {
        return legNames ? QLatin1String(column) : QLatin1String("null");
    };
    return QStringLiteral("select id_bet, id_sport_bet, date_bet, id_team1_bet, %6, id_champ_bet, "
                          "%7, id_base_bet, id_type_bet, id_bookie_bet, id_account_bet, %1, odds_bet, "
                          "stake_bet, outcome_bet, %2, %3, calc_bet, %4, %5, param2_bet, "
                          "payment_bet, id_profile_bet, param3_bet, (")
               .arg(shown("prob_bet"), shown("result_bet"), shown("live_bet"), shown("note_bet"),
                    shown("param1_bet"), named("id_team2_bet"), named("id_tour_bet")) +
           listedConditions(view, filters) + QStringLiteral(") as listed from bets") + rows;
}
} // namespace

QString BetListScanStatement(const ViewSettings& view, const FilterFragments& filters, ScanColumns columns,
                             int onlyBets)
{
    // With `onlyBets` at 0 or below, no where clause is added and every row is read.
    return scanStatement(view, filters, columns, onlyBetsCondition(onlyBets));
}

QString BetListScanRunStatement(const ViewSettings& view, const FilterFragments& filters, ScanColumns columns)
{
    // The range is half-open, so consecutive runs such as [a,b) and [b,c) share no row and runs
    // read side by side cover the table once.
    return scanStatement(view, filters, columns, QStringLiteral(" where rowid>=:7 and rowid<:8"));
}
