/*
 * Tests the reference lookups against a fresh TestDatabase per test. LookupOrCreate returns the
 * row of a given kind whose name matches under an optional parent id, inserting it when none
 * exists. FindUniqueRef returns an id only when the match is unambiguous, and
 * LookupOrCreateProfile does the same find-or-insert for profiles. The tests check that ids count
 * up from 1, that the parent id separates equal names, that a merged row resolves to its survivor,
 * and that quote and percent characters are stored and matched as written.
 */
#include "journal/RefLookup.h"

#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(RefLookup, CreatesMissingNamesUnderTheirParentAndFindsThemAgain)
{
    TestDatabase t;
    const RefRow sport = LookupOrCreate(t.db(), RefKind::Sport, QStringLiteral("Hockey"));
    // An empty table gives its first inserted row id 1.
    EXPECT_EQ(sport.id, 1);
    EXPECT_EQ(sport.name, QStringLiteral("Hockey"));
    const RefRow champ = LookupOrCreate(t.db(), RefKind::Champ, QStringLiteral("NHL"), sport.id);
    const RefRow tour = LookupOrCreate(t.db(), RefKind::Tour, QStringLiteral("Final"), champ.id);
    // The tour row stores its parent in id_champ_tour; the raw query checks that the parent id
    // passed to LookupOrCreate is what was written.
    EXPECT_EQ(
        toInt(t.db().scalar(QStringLiteral("select id_champ_tour from tours where id_tour=:1"), {tour.id})),
        champ.id);
    // The same name under another sport is another row.
    const RefRow other = LookupOrCreate(t.db(), RefKind::Sport, QStringLiteral("Football"));
    const RefRow nhl2 = LookupOrCreate(t.db(), RefKind::Champ, QStringLiteral("NHL"), other.id);
    EXPECT_NE(nhl2.id, champ.id);
    // Asking again for NHL under the first sport returns the existing row, so only two champ rows
    // exist: one per sport.
    EXPECT_EQ(LookupOrCreate(t.db(), RefKind::Champ, QStringLiteral("NHL"), sport.id).id, champ.id);
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from champs"))), 2);
}

TEST(RefLookup, NamesWithQuotesAndPercentSignsAreOrdinaryNames)
{
    TestDatabase t;
    const int sport = makeSport(t.db());
    // These names carry double quotes, single quotes, a percent sign and a double dash, and each
    // must come back unchanged.
    for (const QString& name :
         {QStringLiteral("O\"Neil"), QStringLiteral("\" or 1=1 --"), QStringLiteral("50% 'A'")}) {
        SCOPED_TRACE(name.toStdString());
        const RefRow made = LookupOrCreate(t.db(), RefKind::Team, name, sport);
        EXPECT_EQ(made.name, name);
        // A repeated lookup must find the row just made rather than insert a duplicate; the count
        // of 3 after the loop confirms one row per name.
        EXPECT_EQ(LookupOrCreate(t.db(), RefKind::Team, name, sport).id, made.id);
        EXPECT_EQ(FindUniqueRef(t.db(), RefKind::Team, name, sport), made.id);
    }
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from teams"))), 3);
}

TEST(RefLookup, AMergedNameResolvesToTheSurvivorOnce)
{
    TestDatabase t;
    const int sport = makeSport(t.db());
    const int keeper = makeTeam(t.db(), sport, QStringLiteral("Manchester United"));
    const int alias = makeTeam(t.db(), sport, QStringLiteral("Man Utd"));
    // Setting the alias's id_subst_team to the keeper's id marks the alias as merged into the
    // keeper.
    t.db().exec(QStringLiteral("update teams set id_subst_team=:1 where id_team=:2"), {keeper, alias});
    // The alias name yields the keeper's id and the keeper's name, not the alias row.
    const RefRow row = LookupOrCreate(t.db(), RefKind::Team, QStringLiteral("Man Utd"), sport);
    EXPECT_EQ(row.id, keeper);
    EXPECT_EQ(row.name, QStringLiteral("Manchester United"));
    // The editor writes NULL where nothing is merged.
    const int plain = makeTeam(t.db(), sport, QStringLiteral("Everton"));
    // A NULL id_subst_team must count as unmerged, so the lookup returns the row itself.
    t.db().exec(QStringLiteral("update teams set id_subst_team=NULL where id_team=:1"), {plain});
    EXPECT_EQ(LookupOrCreate(t.db(), RefKind::Team, QStringLiteral("Everton"), sport).id, plain);
}

TEST(RefLookup, FindUniqueRefNeedsExactlyOneRow)
{
    TestDatabase t;
    makeSport(t.db(), QStringLiteral("Tennis"));
    EXPECT_FALSE(FindUniqueRef(t.db(), RefKind::Sport, QStringLiteral("Golf")).has_value());
    EXPECT_TRUE(FindUniqueRef(t.db(), RefKind::Sport, QStringLiteral("Tennis")).has_value());
    // A second Tennis makes the name ambiguous, and FindUniqueRef then returns nothing rather than
    // picking one of the two rows.
    makeSport(t.db(), QStringLiteral("Tennis"));
    EXPECT_FALSE(FindUniqueRef(t.db(), RefKind::Sport, QStringLiteral("Tennis")).has_value());
}

TEST(RefLookup, AProfileIsCreatedOnceAfterTheExistingOnesAndFoundAgain)
{
    TestDatabase t;
    // The first profile in an empty table gets id 1, and asking again with the same quoted name
    // returns it instead of inserting.
    const int first = LookupOrCreateProfile(t.db(), QStringLiteral("Tom's \"value\""));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(LookupOrCreateProfile(t.db(), QStringLiteral("Tom's \"value\"")), first);
    makeProfile(t.db(), QStringLiteral("Tipster"));
    // With profiles 1 and 2 present, the new profile takes id 3.
    EXPECT_EQ(LookupOrCreateProfile(t.db(), QStringLiteral("Second")), 3);
    // The names come back alphabetically (Second, Tipster, Tom's) rather than in the order they
    // were created.
    EXPECT_EQ(ProfileNames(t.db()), (QStringList{QStringLiteral("Second"), QStringLiteral("Tipster"),
                                                 QStringLiteral("Tom's \"value\"")}));
    // A new profile is created with no substitute, so the is-null test yields 1.
    EXPECT_EQ(toInt(t.db().scalar(
                  QStringLiteral("select id_subst_profile is null from profiles where id_profile=3"))),
              1);
}
