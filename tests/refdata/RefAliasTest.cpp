/*
 * Tests AddAliasOfName, which adds a row to the teams table under the target team's sport, with
 * the row's substitute id pointing at the target. The fixture builds two sports, a football team,
 * an alias row of that team inserted by hand, and a tennis team. It reads rows back with raw SQL.
 * One test checks that an alias chosen as target still links the new name to the real team. The
 * other checks that each refused or missing case adds no row and reports its refusal.
 */
#include "refdata/RefAlias.h"

#include "db/Database.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{
class RefAliasTest : public ::testing::Test
{
protected:
    RefAliasTest()
    {
        football = makeSport(db);
        tennis = makeSport(db, QStringLiteral("Tennis"));
        united = makeTeam(db, football, QStringLiteral("Manchester United"));
        // An alias the reference editor made earlier: "Man United" stands for "Manchester United".
        db.exec(QStringLiteral("insert into teams values (:1,:2,'Man United',:3)"),
                {db.nextId(QStringLiteral("teams"), QStringLiteral("id_team")), football, united});
        makeTeam(db, tennis, QStringLiteral("Djokovic"));
    }

    // The team row of that name: its sport and the team it stands for (0 when none).
    std::pair<int, int> team(const QString& name)
    {
        QSqlQuery q = db.exec(QStringLiteral("select id_sport_team, ifnull(id_subst_team, 0) from teams "
                                             "where name_team=:1"),
                              {name});
        return q.next() ? std::make_pair(q.value(0).toInt(), q.value(1).toInt()) : std::make_pair(0, 0);
    }

    // Counts rows of every sport, so a refused call that wrote anywhere in teams would change the
    // number.
    int teams() { return db.scalar(QStringLiteral("select count(*) from teams")).toInt(); }

    TestDatabase t;
    Database& db = t.db();
    int football = 0, tennis = 0, united = 0;
};
} // namespace

TEST_F(RefAliasTest, TheNameJoinsTheTargetsSportAsItsAlias)
{
    // The new name is padded with spaces; the lookup by "Man Utd" below finds it only if the
    // stored name was trimmed.
    const AliasResult r = AddAliasOfName(db, Vocabulary::Teams, QStringLiteral("Manchester United"),
                                         QStringLiteral(" Man Utd "));
    EXPECT_TRUE(r.added());
    EXPECT_EQ(team(QStringLiteral("Man Utd")), std::make_pair(football, united));
    // Chosen by another alias, the name still points at the team itself: aliases never chain.
    EXPECT_TRUE(
        AddAliasOfName(db, Vocabulary::Teams, QStringLiteral("Man United"), QStringLiteral("MUFC")).added());
    EXPECT_EQ(team(QStringLiteral("MUFC")), std::make_pair(football, united));
}

TEST_F(RefAliasTest, ARefusedNameOrAMissingTargetWritesNothing)
{
    const int before = teams();
    struct Case {
        const char* target;
        const char* name;
        NameChangeRefusal nameRefusal;
        MergeRefusal mergeRefusal;
    };
    // "MAN UNITED" differs from the existing alias "Man United" only in case and is still taken;
    // "Manchester City" has no row, so the name passes but the merge reports Missing.
    const Case cases[] = {
        {"Manchester United", "  ", NameChangeRefusal::EmptyName, MergeRefusal::None},
        {"Manchester United", "MAN UNITED", NameChangeRefusal::NameTaken, MergeRefusal::None},
        {"Manchester City", "Man City", NameChangeRefusal::None, MergeRefusal::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AliasResult r =
            AddAliasOfName(db, Vocabulary::Teams, QString::fromUtf8(c.target), QString::fromUtf8(c.name));
        EXPECT_FALSE(r.added());
        EXPECT_EQ(r.nameRefusal, c.nameRefusal);
        EXPECT_EQ(r.mergeRefusal, c.mergeRefusal);
        // Checked after every case, so a write by any single case shows up at once.
        EXPECT_EQ(teams(), before);
    }
}
