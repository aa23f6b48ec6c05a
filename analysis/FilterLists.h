#pragma once

#include "betlist/FilterFragments.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One list of the filter bar: the reference table it names items of, and the bet column its
// condition tests (the stem followed by "_bet").
struct FilterListDef {
    int tag;
    const char* table;
    const char* nameColumn;
    const char* idColumn;
    const char* stem;
};

// The list of a tag 1..9 (FilterTag).
const FilterListDef& FilterList(int tag);
// The condition of a list inside the fragments.
QString& FilterFragment(FilterFragments& filters, int tag);
const QString& FilterFragment(const FilterFragments& filters, int tag);

// The like pattern that finds names containing the text: wildcards and the escape character
// in the text stand for themselves (the statements use escape '\').
QString ContainsPattern(const QString& text);

// Ids of the list's reference items whose name equals the text (exact) or contains it, case
// folded for every alphabet; in the order the table returns them. The text is bound, never
// spliced. Raises DbError.
QList<int> LookupFilterIds(Database& db, int tag, const QString& text, bool exact);

// The condition for ids the lookup returned: " and <stem>_bet in (ids)", or the nothing-matched
// form " and <stem>_bet=-1" for no ids.
QString FilterFragmentText(int tag, const QList<int>& ids);

// The lists a change of the list's text empties (texts, entries and conditions): the sport
// empties the teams, championship, round and market; the bookmaker the account; the
// championship the round and the teams.
QList<int> FilterCascade(int tag);

// Widens the team conditions to "the team played on either side": a first-team condition
// alone, a second-team one alone, or both, each unless it is already widened or matched
// nothing.
void WidenTeamFragments(FilterFragments& filters);

// What a new text of a list does to the conditions: the list's text and condition (empty for
// an empty text or the "all" entry `allText`), the cascade emptied, the teams widened. Returns
// the lists the cascade emptied, whose entries the caller refills. Raises DbError and then
// leaves the conditions as they were.
QList<int> ApplyFilterText(Database& db, FilterFragments& filters, int tag, const QString& text,
                           const QString& allText, bool exact);

// The list's condition computed again for its unchanged text (its entries refilled, or the
// matching mode changed): the same condition ApplyFilterText gives, but the cascade empties
// nothing, since the text did not change. Raises DbError and then leaves the conditions as they
// were.
void ReapplyFilterText(Database& db, FilterFragments& filters, int tag, const QString& text,
                       const QString& allText, bool exact);

// The names a list offers (without the "all" entry), narrowed by the other lists' texts: the
// account by a unique bookmaker; teams by a unique sport, or with teamChamp by the teams of the
// bets of a unique championship; championship and market by a unique sport; the round by the
// championships of a unique sport. Each name once, ordered for the user's language. Raises
// DbError.
QStringList FilterListEntries(Database& db, int tag, const FilterFragments& filters, bool teamChamp);
