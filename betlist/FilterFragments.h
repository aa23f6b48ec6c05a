#pragma once

#include <QString>
#include <array>

class LangTexts;

// The filter bar's nine lists by tag, in the order their conditions join the list query.
enum FilterTag {
    FilterTagSport = 1,
    FilterTagBookie = 2,
    FilterTagAccount = 3,
    FilterTagTeam1 = 4,
    FilterTagTeam2 = 5,
    FilterTagChamp = 6,
    FilterTagTour = 7,
    FilterTagBase = 8,
    FilterTagProfile = 9
};

// What the filter bar hands to the bet list: per list an SQL condition over the columns of
// `bets` (empty, or beginning with " and "), and the text shown in the list. The conditions
// hold only ids the filter bar looked up with bound parameters, never typed text; the list
// refuses a condition with any other character.
struct FilterFragments {
    QString FilterSport;
    QString FilterBookie;
    QString FilterAccount;
    QString FilterTeam1;
    QString FilterTeam2;
    QString FilterChamp;
    QString FilterTour;
    QString FilterBase;
    QString FilterProfile;
    // The lists' texts by tag (index 0 unused); the statistics match legs against them.
    std::array<QString, 10> ListText;

    // The nine conditions joined in tag order.
    QString conditions() const;
    // True when every condition is made only of column names, numbers, commas, parentheses,
    // comparison signs and the words and/or/in/not.
    bool isSafe() const;
    // True when the list's text is neither empty nor the "all" entry LangText[34].
    bool isSet(int tag, const LangTexts& lang) const;
    // True when any of the nine lists is set.
    bool anySet(const LangTexts& lang) const;
};
