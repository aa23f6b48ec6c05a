/*
 * Builds the SQL conditions that the filter bar's lists add to the bet query, and the names each
 * list offers. A list's text is looked up in that list's reference table by LookupFilterIds. The
 * matching ids become an " and <stem>_bet in (...)" fragment, which is stored in FilterFragments
 * next to the text. Team fragments are then widened so a team matches on either side.
 * ApplyFilterText also empties the lists that depend on the changed one (FilterCascade), while
 * ReapplyFilterText leaves them alone. FilterListEntries reads the other lists' texts back from
 * ListText to narrow the names a list offers.
 */
#include "analysis/FilterLists.h"

#include "db/Database.h"

#include <QSqlQuery>
#include <array>

namespace
{
// Indexed by tag - 1, so the entries must stay in FilterTag order. The two team entries share the
// teams table and its id column but test different bet columns.
const std::array<FilterListDef, 9> Lists = {{
    {FilterTagSport, "sports", "name_sport", "id_sport", "id_sport"},
    {FilterTagBookie, "bookies", "name_bookie", "id_bookie", "id_bookie"},
    {FilterTagAccount, "accounts", "name_account", "id_account", "id_account"},
    {FilterTagTeam1, "teams", "name_team", "id_team", "id_team1"},
    {FilterTagTeam2, "teams", "name_team", "id_team", "id_team2"},
    {FilterTagChamp, "champs", "name_champ", "id_champ", "id_champ"},
    {FilterTagTour, "tours", "name_tour", "id_tour", "id_tour"},
    {FilterTagBase, "bases", "name_base", "id_base", "id_base"},
    {FilterTagProfile, "profiles", "name_profile", "id_profile", "id_profile"},
}};

// {3, 12} gives "3,12". An empty list gives an empty string.
QString joinIds(const QList<int>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids) {
        parts << QString::number(id);
    }
    return parts.join(QLatin1Char(','));
}

// The ids of the items whose names contain the text (the narrowing lookups).
QList<int> containing(Database& db, int tag, const QString& text)
{
    // exact is false, so the text matches any name containing it, through ContainsPattern.
    return LookupFilterIds(db, tag, text, false);
}

// Widens one team condition: "(" before its stem, then " or <other>_bet " with its id list.
QString widened(const QString& fragment, const QString& stem, const QString& other)
{
    const int in = fragment.indexOf(QLatin1String("in ("));
    // Trace for " and id_team1_bet in (3,4)": idPart is "in (3,4", without its closing
    // parenthesis. The stem becomes "(id_team1", and the result is " and (id_team1_bet in (3,4) or
    // id_team2_bet in (3,4))".
    const QString idPart = fragment.mid(in, fragment.size() - 1 - in);
    QString out = fragment;
    out.replace(stem, QLatin1Char('(') + stem);
    return out + QStringLiteral(" or ") + other + QStringLiteral("_bet ") + idPart + QStringLiteral("))");
}

bool widenable(const QString& fragment)
{
    // " or " marks a fragment that is already widened, so it is not wrapped twice. "-1" marks the
    // nothing-matched form, which has no "in (" to copy.
    return !fragment.isEmpty() && !fragment.contains(QLatin1String(" or ")) &&
           !fragment.contains(QLatin1String("-1"));
}
} // namespace

const FilterListDef& FilterList(int tag)
{
    // A tag outside 1..9 makes at() throw std::out_of_range.
    return Lists.at(static_cast<size_t>(tag - 1));
}

QString& FilterFragment(FilterFragments& f, int tag)
{
    // Same order as Lists. tag - 1 indexes it without a range check.
    QString* fragments[] = {&f.FilterSport, &f.FilterBookie, &f.FilterAccount,
                            &f.FilterTeam1, &f.FilterTeam2,  &f.FilterChamp,
                            &f.FilterTour,  &f.FilterBase,   &f.FilterProfile};
    return *fragments[tag - 1];
}

const QString& FilterFragment(const FilterFragments& f, int tag)
{
    // Reuses the non-const overload. The reference is handed back as const, so nothing is written
    // through it.
    return FilterFragment(const_cast<FilterFragments&>(f), tag);
}

QString ContainsPattern(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled first, so the backslashes added for % and _ are not doubled again.
    // "5%_a" becomes "%5\%\_a%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QList<int> LookupFilterIds(Database& db, int tag, const QString& text, bool exact)
{
    const FilterListDef& list = FilterList(tag);
    // Exact mode compares with "=". Otherwise the bound pattern is matched with like, using
    // backslash as the escape character.
    const QString test = exact ? QStringLiteral("=:1") : QStringLiteral(" like :1 escape '\\'");
    // Only table and column names from Lists are spliced into the statement. The user's text is
    // always bound as :1.
    QSqlQuery q = db.exec(QStringLiteral("select %1 from %2 where %3%4")
                              .arg(QLatin1String(list.idColumn), QLatin1String(list.table),
                                   QLatin1String(list.nameColumn), test),
                          {exact ? text : ContainsPattern(text)});
    QList<int> ids;
    while (q.next()) {
        ids << toInt(q.value(0));
    }
    Database::checkFinished(q);
    return ids;
}

QString FilterFragmentText(int tag, const QList<int>& ids)
{
    const QString stem = QLatin1String(FilterList(tag).stem);
    // No matching id still yields a condition, one that tests for -1, so the bet query stays well
    // formed.
    if (ids.isEmpty()) {
        return QStringLiteral(" and ") + stem + QStringLiteral("_bet=-1");
    }
    return QStringLiteral(" and ") + stem + QStringLiteral("_bet in (") + joinIds(ids) + QLatin1Char(')');
}

QList<int> FilterCascade(int tag)
{
    switch (tag) {
    case FilterTagSport:
        return {FilterTagTeam1, FilterTagTeam2, FilterTagChamp, FilterTagTour, FilterTagBase};
    case FilterTagBookie:
        return {FilterTagAccount};
    case FilterTagChamp:
        return {FilterTagTour, FilterTagTeam1, FilterTagTeam2};
    default:
        return {};
    }
}

void WidenTeamFragments(FilterFragments& f)
{
    // Alone or together, each team condition not yet widened (and not the nothing-matched form)
    // becomes the either-side form.
    if (widenable(f.FilterTeam1)) {
        f.FilterTeam1 = widened(f.FilterTeam1, QStringLiteral("id_team1"), QStringLiteral("id_team2"));
    }
    if (widenable(f.FilterTeam2)) {
        f.FilterTeam2 = widened(f.FilterTeam2, QStringLiteral("id_team2"), QStringLiteral("id_team1"));
    }
}

namespace
{
// Sets the list's text and condition; the lookup runs first, so a failure changes nothing.
void setListCondition(Database& db, FilterFragments& filters, int tag, const QString& text,
                      const QString& allText, bool exact)
{
    QString fragment;
    // An empty text or the "all" entry leaves the fragment empty, so the list adds no condition.
    if (!text.isEmpty() && text != allText) {
        fragment = FilterFragmentText(tag, LookupFilterIds(db, tag, text, exact));
    }
    FilterFragment(filters, tag) = fragment;
    // ListText is indexed by the tag itself, whereas the fragments are indexed by tag - 1.
    filters.ListText[static_cast<size_t>(tag)] = text;
}
} // namespace

void ReapplyFilterText(Database& db, FilterFragments& filters, int tag, const QString& text,
                       const QString& allText, bool exact)
{
    setListCondition(db, filters, tag, text, allText, exact);
    // setListCondition writes a team fragment in its narrow form, so widening must follow every
    // change.
    WidenTeamFragments(filters);
}

QList<int> ApplyFilterText(Database& db, FilterFragments& filters, int tag, const QString& text,
                           const QString& allText, bool exact)
{
    setListCondition(db, filters, tag, text, allText, exact);
    const QList<int> cascade = FilterCascade(tag);
    // Dependents are cleared before widening, and widenable skips empty fragments, so a cleared
    // team condition stays empty.
    for (int other : cascade) {
        FilterFragment(filters, other).clear();
        filters.ListText[static_cast<size_t>(other)].clear();
    }
    WidenTeamFragments(filters);
    return cascade;
}

QStringList FilterListEntries(Database& db, int tag, const FilterFragments& filters, bool teamChamp)
{
    const FilterListDef& list = FilterList(tag);
    const auto textOf = [&filters](int t) { return filters.ListText[static_cast<size_t>(t)]; };
    // The one sport the sport list's text names, or 0.
    const auto uniqueSport = [&]() {
        const QList<int> ids = containing(db, FilterTagSport, textOf(FilterTagSport));
        // 0 when the sport text matches no sport or several. An empty text becomes the pattern
        // "%%", which matches every sport, so it is unique only when the table holds one sport.
        return ids.size() == 1 ? ids.first() : 0;
    };
    QString condition;
    switch (tag) {
    case FilterTagAccount: {
        const QList<int> ids = containing(db, FilterTagBookie, textOf(FilterTagBookie));
        // The accounts are narrowed only when the bookmaker text matches exactly one bookmaker.
        if (ids.size() == 1) {
            condition = QStringLiteral(" where id_bookie_account=%1").arg(ids.first());
        }
        break;
    }
    case FilterTagTeam1:
    case FilterTagTeam2:
        // With teamChamp but no unique championship, no condition is set and every team is
        // offered. The sport is not consulted in that case.
        if (teamChamp) {
            const QList<int> champs = containing(db, FilterTagChamp, textOf(FilterTagChamp));
            if (champs.size() == 1) {
                // Takes the teams on either side of that championship's bets and returns early,
                // skipping the general query below. Empty names are dropped.
                QSqlQuery q = db.exec(QStringLiteral("select distinct name_team from bets, teams where "
                                                     "(id_team=id_team2_bet or id_team=id_team1_bet) and "
                                                     "id_champ_bet=%1 order by name_team collate UNICODE")
                                          .arg(champs.first()));
                QStringList names;
                while (q.next()) {
                    const QString name = q.value(0).toString();
                    if (!name.isEmpty()) {
                        names << name;
                    }
                }
                Database::checkFinished(q);
                return names;
            }
        } else if (const int sport = uniqueSport()) {
            condition = QStringLiteral(" where id_sport_team=%1").arg(sport);
        }
        break;
    case FilterTagChamp:
        if (const int sport = uniqueSport()) {
            condition = QStringLiteral(" where id_sport_champ=%1").arg(sport);
        }
        break;
    case FilterTagBase:
        if (const int sport = uniqueSport()) {
            condition = QStringLiteral(" where id_sport_base=%1").arg(sport);
        }
        break;
    case FilterTagTour:
        if (const int sport = uniqueSport()) {
            // The championships of the unique sport whose names contain the championship text. An
            // empty championship text matches them all.
            QSqlQuery q = db.exec(QStringLiteral("select id_champ from champs where name_champ like :1 "
                                                 "escape '\\' and id_sport_champ=%1")
                                      .arg(sport),
                                  {ContainsPattern(textOf(FilterTagChamp))});
            QList<int> champs;
            while (q.next()) {
                champs << toInt(q.value(0));
            }
            Database::checkFinished(q);
            // No championship of the sport matches: the list offers no round.
            condition = QStringLiteral(" where id_champ_tour in (") + joinIds(champs) + QLatin1Char(')');
        }
        break;
    default:
        break;
    }
    // condition is either empty or begins with " where". %1 appears twice, both as the selected
    // column and as the sort key.
    QSqlQuery q = db.exec(QStringLiteral("select distinct %1 from %2%3 order by %1 collate UNICODE")
                              .arg(QLatin1String(list.nameColumn), QLatin1String(list.table), condition));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
    }
    Database::checkFinished(q);
    return names;
}
