/*
 * Tests the database-side filter functions without widgets. ApplyFilterText turns one list's text
 * into that tag's SQL fragment in ctx.filters and returns the tags of the lists it emptied in
 * turn. FilterListEntries gives the entries a list offers, given the texts of the other lists, and
 * WidenTeamFragments makes a team condition match either side. A fragment is " and column in
 * (ids)" for matches, " and column=-1" when nothing matched, and empty for no restriction, and
 * isSafe is checked after each case.
 */
#include "AnalysisFixture.h"

#include "UserOrder.h"
#include "analysis/FilterLists.h"

namespace
{
class FilterLists : public AnalysisFixture
{
protected:
    // Passes ctx.lang[34] as the text that lifts the restriction, and exact chooses equal over
    // contains matching.
    QList<int> apply(int tag, const QString& text, bool exact = false)
    {
        return ApplyFilterText(db, ctx.filters, tag, text, ctx.lang[34], exact);
    }
};
} // namespace

TEST_F(FilterLists, ContainsOrEqualMatchingAndTheNothingMatchedForm)
{
    // The name holds a quote, a percent sign and an underscore, so the cases below can show these
    // match as plain characters.
    const int ice = makeSport(db, QStringLiteral("Ice \"hockey\" 50%_x"));
    const int quoted = makeSport(db, QStringLiteral("It's"));
    struct Case {
        const char* text;
        bool exact;
        QString fragment;
    };
    // Contains matching ignores case, Cyrillic included ("хок" finds "Хоккей"), while equal
    // matching needs the whole name, so "Foot" gets the -1 form. If "%" or "_" acted as wildcards
    // they would match every sport, not only the one whose name holds them.
    const Case cases[] = {
        {"oot", false, QStringLiteral(" and id_sport_bet in (%1)").arg(w.sport)},
        {"FOOT", false, QStringLiteral(" and id_sport_bet in (%1)").arg(w.sport)},
        {"хок", false, QStringLiteral(" and id_sport_bet in (%1)").arg(hockey)},
        {"Football", true, QStringLiteral(" and id_sport_bet in (%1)").arg(w.sport)},
        {"Foot", true, QStringLiteral(" and id_sport_bet=-1")},
        {"zzz", false, QStringLiteral(" and id_sport_bet=-1")},
        // Wildcards and quotes in the text are plain characters.
        {"%", false, QStringLiteral(" and id_sport_bet in (%1)").arg(ice)},
        {"_", false, QStringLiteral(" and id_sport_bet in (%1)").arg(ice)},
        {"0%_", false, QStringLiteral(" and id_sport_bet in (%1)").arg(ice)},
        {"\"hockey\"", false, QStringLiteral(" and id_sport_bet in (%1)").arg(ice)},
        {"It's", true, QStringLiteral(" and id_sport_bet in (%1)").arg(quoted)},
        {"", false, QString()},
        {"(all)", false, QString()},
    };
    for (const Case& c : cases) {
        apply(FilterTagSport, QString::fromUtf8(c.text), c.exact);
        // Each case overwrites FilterSport, so no case depends on the one before it.
        EXPECT_EQ(ctx.filters.FilterSport, c.fragment) << c.text << (c.exact ? " (equal)" : " (contains)");
        EXPECT_TRUE(ctx.filters.isSafe()) << c.text;
    }
}

TEST_F(FilterLists, SportRestrictsTheListAndAllRemovesTheRestriction)
{
    apply(FilterTagSport, QStringLiteral("ХОК"));
    EXPECT_EQ(listed(), (QList<int>{spartakDynamo, rangersSpartak}));
    apply(FilterTagSport, QStringLiteral("Foot"), true);
    EXPECT_EQ(listed(), QList<int>());
    apply(FilterTagSport, ctx.lang[34]);
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(FilterLists, TheSportCascadeEmptiesTeamsChampionshipRoundAndMarket)
{
    apply(FilterTagTeam1, QStringLiteral("Arsenal"));
    apply(FilterTagChamp, QStringLiteral("Premier"));
    apply(FilterTagTour, QStringLiteral("Round"));
    apply(FilterTagBase, QStringLiteral("1X2"));
    apply(FilterTagProfile, QStringLiteral("Main"));
    // The returned tags are compared in order, and the profile list is not part of the sport
    // cascade.
    const QList<int> emptied = apply(FilterTagSport, QStringLiteral("Foot"));
    EXPECT_EQ(emptied,
              (QList<int>{FilterTagTeam1, FilterTagTeam2, FilterTagChamp, FilterTagTour, FilterTagBase}));
    for (int tag : emptied) {
        EXPECT_TRUE(FilterFragment(ctx.filters, tag).isEmpty()) << tag;
        EXPECT_TRUE(ctx.filters.ListText[static_cast<size_t>(tag)].isEmpty()) << tag;
    }
    EXPECT_FALSE(ctx.filters.FilterProfile.isEmpty());
    // A bookmaker text empties only the account list, and a championship text empties the round
    // list and both team lists.
    EXPECT_EQ(apply(FilterTagBookie, QStringLiteral("Bookie")), QList<int>{FilterTagAccount});
    EXPECT_EQ(apply(FilterTagChamp, QStringLiteral("x")),
              (QList<int>{FilterTagTour, FilterTagTeam1, FilterTagTeam2}));
}

TEST_F(FilterLists, TeamsPlayOnEitherSideAloneAndTogether)
{
    // Chelsea played first in one bet and second in another.
    apply(FilterTagTeam1, QStringLiteral("Chelsea"));
    // One team text matches that team on either side, and the Team2 fragment puts id_team2_bet
    // first.
    EXPECT_EQ(ctx.filters.FilterTeam1,
              QStringLiteral(" and (id_team1_bet in (%1) or id_team2_bet in (%1))").arg(w.team2));
    EXPECT_EQ(listed(), (QList<int>{arsenalChelsea, chelseaLeicester}));

    // The first team is cleared so that the next check sees only the second team's condition.
    apply(FilterTagTeam1, QString());
    apply(FilterTagTeam2, QStringLiteral("спартак"));
    EXPECT_EQ(ctx.filters.FilterTeam2,
              QStringLiteral(" and (id_team2_bet in (%1) or id_team1_bet in (%1))").arg(spartak));
    EXPECT_EQ(listed(), (QList<int>{spartakDynamo, rangersSpartak}));

    // Together: Rangers on either side and Спартак on either side.
    apply(FilterTagTeam1, QStringLiteral("Rangers"));
    // Both either-side conditions must hold, so only the bet between Rangers and Спартак stays.
    EXPECT_EQ(listed(), QList<int>{rangersSpartak});
    // Once widened a condition is not widened again.
    WidenTeamFragments(ctx.filters);
    EXPECT_EQ(ctx.filters.FilterTeam1.count(QStringLiteral(" or ")), 1);
    // A team that matched nothing stays the nothing-matched form.
    apply(FilterTagTeam1, QStringLiteral("nobody"));
    EXPECT_EQ(ctx.filters.FilterTeam1, QStringLiteral(" and id_team1_bet=-1"));
    EXPECT_TRUE(ctx.filters.isSafe());
}

TEST_F(FilterLists, TeamChampOffersTheTeamsOfAUniqueChampionship)
{
    // Entries of the first team list, with teamChamp choosing whether a unique championship
    // narrows them.
    const auto teams = [this](bool teamChamp) {
        return FilterListEntries(db, FilterTagTeam1, ctx.filters, teamChamp);
    };
    ctx.filters.ListText[FilterTagChamp] = QStringLiteral("кхл");
    // "кхл" in lower case matches one championship only, so the list holds just its two teams.
    EXPECT_EQ(teams(true), (QStringList{QStringLiteral("Динамо"), QStringLiteral("Спартак")}));
    // A Latin "L" is in "Premier League" and "NHL": two championships, so every team.
    ctx.filters.ListText[FilterTagChamp] = QStringLiteral("L");
    EXPECT_EQ(teams(true).size(), 6);
    // Without TeamChamp the teams follow a unique sport.
    ctx.filters.ListText[FilterTagSport] = QStringLiteral("Хоккей");
    EXPECT_EQ(teams(false),
              UserOrder({QStringLiteral("Rangers"), QStringLiteral("Динамо"), QStringLiteral("Спартак")}));
}

TEST_F(FilterLists, NarrowedListsFollowAUniqueSportOrBookmaker)
{
    struct Case {
        int tag;
        const char* sport;
        const char* champ;
        QStringList entries;
    };
    // With "Хоккей" and "NHL" the round list is empty, so the championship text narrows rounds
    // too, and the market list follows the sport text "Foot" by contains.
    const Case cases[] = {
        // The round list is narrowed only when the sport text names one sport.
        {FilterTagTour, "", "", {QStringLiteral("Round 1"), QStringLiteral("Тур 1")}},
        {FilterTagTour, "Хоккей", "", {QStringLiteral("Тур 1")}},
        {FilterTagTour, "Хоккей", "NHL", {}},
        {FilterTagChamp, "Хоккей", "", {QStringLiteral("NHL"), QStringLiteral("КХЛ")}},
        {FilterTagBase, "Foot", "", {QStringLiteral("1X2")}},
        {FilterTagBase, "", "", {QStringLiteral("1X2"), QStringLiteral("Total")}},
    };
    for (const Case& c : cases) {
        // Both texts are set in every case, so no case inherits the texts of the one before.
        ctx.filters.ListText[FilterTagSport] = QString::fromUtf8(c.sport);
        ctx.filters.ListText[FilterTagChamp] = QString::fromUtf8(c.champ);
        EXPECT_EQ(FilterListEntries(db, c.tag, ctx.filters, false), UserOrder(c.entries))
            << c.tag << ' ' << c.sport;
    }
    const int other = makeBookmaker(db, QStringLiteral("Other"));
    makeAccount(db, other, QStringLiteral("USD"), 0, QStringLiteral("Other account"));
    // "oth" matches only the new bookmaker, so only its account is offered, while no bookmaker
    // text offers both accounts.
    ctx.filters.ListText[FilterTagBookie] = QStringLiteral("oth");
    EXPECT_EQ(FilterListEntries(db, FilterTagAccount, ctx.filters, false), QStringList{"Other account"});
    ctx.filters.ListText[FilterTagBookie] = QString();
    EXPECT_EQ(FilterListEntries(db, FilterTagAccount, ctx.filters, false).size(), 2);
}
