/*
 * Joins a bet filter's condition fragments and checks the joined text against allowed characters
 * and allowed words. It also tells whether any filter tag holds a chosen value.
 */
#include "betlist/FilterFragments.h"

#include "core/LangTexts.h"

#include <QRegularExpression>

QString FilterFragments::conditions() const
{
    return FilterSport + FilterBookie + FilterAccount + FilterTeam1 + FilterTeam2 + FilterChamp + FilterTour +
           FilterBase + FilterProfile;
}

bool FilterFragments::isSafe() const
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_ ,()=<>+-]*$"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    const QString all = conditions();
    if (!allowed.match(all).hasMatch()) {
        return false;
    }
    // Words are column names of `bets` or the few keywords a condition needs.
    auto it = word.globalMatch(all);
    while (it.hasNext()) {
        const QString w = it.next().captured().toLower();
        const bool keyword = w == QLatin1String("and") || w == QLatin1String("or") ||
                             w == QLatin1String("in") || w == QLatin1String("not");
        if (!keyword && !(w.startsWith(QLatin1String("id_")) && w.endsWith(QLatin1String("_bet")))) {
            return false;
        }
    }
    return true;
}

bool FilterFragments::isSet(int tag, const LangTexts& lang) const
{
    const QString& text = ListText[static_cast<size_t>(tag)];
    return !text.isEmpty() && text != lang[34];
}

bool FilterFragments::anySet(const LangTexts& lang) const
{
    // Tags are checked from FilterTagSport to FilterTagProfile inclusive, so the loop covers every
    // tag only while those values run without gaps.
    for (int tag = FilterTagSport; tag <= FilterTagProfile; ++tag) {
        if (isSet(tag, lang)) {
            return true;
        }
    }
    return false;
}
