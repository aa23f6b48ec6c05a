/*
 * Tests the reference-data operations against a test database: adding, finding, listing, renaming,
 * deleting and merging entries of each vocabulary. The fixture gives every test one profile,
 * bookmaker and account. world() builds a sport on top of these, with a championship, two teams
 * and a market; comboLeg and round add rows the shared helpers do not. snapshot() renders every
 * bet leg, combination leg and reference row as text, so two snapshots are equal only if nothing
 * they cover changed. The merge tests check that references move to the target and that same-named
 * children fold. They also check that the source becomes an alias and that a failure rolls
 * everything back.
 */
#include "refdata/RefEntries.h"
#include "refdata/RefMerge.h"

#include "journal/BetRecord.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace
{

class RefDataTest : public ::testing::Test
{
protected:
    Database& db() { return m_tdb.db(); }
    // Reads the first column of the first row as an int; used both for counts and to read back a
    // single id.
    int count(const QString& sql) { return toInt(db().scalar(sql)); }
    // Joins the display lines ListEntries gives; an alias shows as "name -> target", as the search
    // test expects.
    QStringList lines(Vocabulary v, int parent, const QString& search = QString())
    {
        QStringList result;
        for (const RefEntry& e : ListEntries(db(), v, parent, search)) {
            result << e.line();
        }
        return result;
    }
    // Every bet leg and combination leg with the ids it names, and every reference row: a
    // picture of what a merge may touch.
    QString snapshot()
    {
        QString s;
        // Every query orders its rows, so equal tables always give equal text. Bet legs are
        // ordered by id_bet and then param3_bet, because the legs of one multi-leg bet share an
        // id_bet.
        for (const char* sql :
             {"select id_bet, param3_bet, id_sport_bet, id_team1_bet, id_team2_bet, id_champ_bet, "
              "id_tour_bet, "
              "id_base_bet, id_profile_bet from bets order by id_bet, param3_bet",
              "select id_combo, id_sport_combo, id_team1_combo, id_team2_combo, id_champ_combo, "
              "id_tour_combo, "
              "id_base_combo from combo order by id_combo",
              "select * from sports order by id_sport", "select * from champs order by id_champ",
              "select * from tours order by id_tour", "select * from teams order by id_team",
              "select * from bases order by id_base", "select * from profiles order by id_profile"}) {
            QSqlQuery q = db().exec(QLatin1String(sql));
            while (q.next()) {
                // Each value is followed by '|', each row by a newline and each table by "--", so
                // a shifted value cannot pass for an equal snapshot.
                for (int c = 0; c < q.record().count(); ++c) {
                    s += q.value(c).toString() + QLatin1Char('|');
                }
                s += QLatin1Char('\n');
            }
            s += QStringLiteral("--\n");
        }
        return s;
    }
    // A sport with a championship (and a round), two teams, a market and a profile.
    BetWorld world(const QString& sport, const QString& market = QStringLiteral("1X2"))
    {
        // Starts from the shared money rows, so every world of a test uses the same profile,
        // bookmaker and account.
        BetWorld w = m_money;
        w.sport = makeSport(db(), sport);
        // The championship and team names carry the sport's name. Two worlds' championships and
        // teams therefore differ by name and do not fold when their sports merge. Only the market,
        // "1X2" by default, can share a name.
        w.champ = makeChamp(db(), w.sport, sport + QStringLiteral(" league"));
        w.team1 = makeTeam(db(), w.sport, sport + QStringLiteral(" one"));
        w.team2 = makeTeam(db(), w.sport, sport + QStringLiteral(" two"));
        w.base = makeBase(db(), w.sport, market);
        return w;
    }
    // A combination leg naming the world's event.
    int comboLeg(const BetWorld& w)
    {
        // makeComboLeg creates the leg with the bookmaker and account; the update then points it
        // at the world's sport, teams, championship and market.
        const int id = makeComboLeg(db(), w.bookie, w.account);
        db().exec(QStringLiteral("update combo set id_sport_combo=:1, id_team1_combo=:2, id_team2_combo=:3, "
                                 "id_champ_combo=:4, id_base_combo=:5 where id_combo=:6"),
                  {w.sport, w.team1, w.team2, w.champ, w.base, id});
        return id;
    }
    int round(int champ, const QString& name)
    {
        // nextId gives the next free id of tours; the last column is inserted as NULL.
        const int id = db().nextId(QStringLiteral("tours"), QStringLiteral("id_tour"));
        db().exec(QStringLiteral("insert into tours values (:1,:2,:3,NULL)"), {id, champ, name});
        return id;
    }

    TestDatabase m_tdb;
    // Initialised after m_tdb because it is declared after it, so db() already has a database when
    // the lambda runs.
    BetWorld m_money = [this] {
        BetWorld w;
        w.profile = makeProfile(db());
        w.bookie = makeBookmaker(db());
        w.account = makeAccount(db(), w.bookie);
        return w;
    }();
};

TEST_F(RefDataTest, AddRefusesADuplicateUnderTheSameParentOnly)
{
    const BetWorld a = world("Football"), b = world("Tennis");
    EXPECT_EQ(AddEntry(db(), Vocabulary::Markets, a.sport, "Total").refusal, NameChangeRefusal::None);
    // The padded name is trimmed before the comparison, so it collides with the "Total" just added
    // under the same sport.
    EXPECT_EQ(AddEntry(db(), Vocabulary::Markets, a.sport, " Total ").refusal, NameChangeRefusal::NameTaken);
    // The same name under another sport is accepted: uniqueness holds per parent only.
    EXPECT_EQ(AddEntry(db(), Vocabulary::Markets, b.sport, "Total").refusal, NameChangeRefusal::None);
    EXPECT_EQ(AddEntry(db(), Vocabulary::Sports, 0, "Tennis").refusal, NameChangeRefusal::NameTaken);
    // Teams need a parent sport; parent 0 is refused as NoParent.
    EXPECT_EQ(AddEntry(db(), Vocabulary::Teams, 0, "Anyone").refusal, NameChangeRefusal::NoParent);
    EXPECT_EQ(AddEntry(db(), Vocabulary::Profiles, 0, "  ").refusal, NameChangeRefusal::EmptyName);
    EXPECT_EQ(AddEntry(db(), Vocabulary::Profiles, 0, "Two\nlines").refusal,
              NameChangeRefusal::ControlCharacter);
    EXPECT_EQ(AddEntry(db(), Vocabulary::Teams, a.sport, "Home|=|Away").refusal,
              NameChangeRefusal::LegSeparator);
    // One row per sport: neither refused add wrote a row.
    EXPECT_EQ(count("select count(*) from bases where name_base='Total'"), 2);
    // A new entry is no alias.
    const int id = AddEntry(db(), Vocabulary::Rounds, a.champ, "Final").id;
    // A freshly added round has a null substitute column, unlike an alias.
    EXPECT_TRUE(
        db().scalar(QStringLiteral("select id_subst_tour from tours where id_tour=%1").arg(id)).isNull());
}

TEST_F(RefDataTest, NamesWithQuotesWildcardsAndCyrillicAreStoredFoundAndRenamedAsTyped)
{
    // Holds double and single quotes, the SQL LIKE wildcards % and _, and Cyrillic, so any quoting
    // or pattern matching in the queries would show.
    const QStringList names = {"Say \"yes\"", "O'Neil", "100%", "a_b", "Футбол"};
    for (const QString& name : names) {
        ASSERT_EQ(AddEntry(db(), Vocabulary::Sports, 0, name).refusal, NameChangeRefusal::None)
            << name.toStdString();
        ASSERT_TRUE(FindEntry(db(), Vocabulary::Sports, 0, name)) << name.toStdString();
        EXPECT_EQ(lines(Vocabulary::Sports, 0, name), QStringList{name}) << name.toStdString();
    }
    // The search takes wildcards as they stand and folds the case of every script.
    EXPECT_EQ(lines(Vocabulary::Sports, 0, "%"), QStringList{"100%"});
    EXPECT_EQ(lines(Vocabulary::Sports, 0, "_"), QStringList{"a_b"});
    // The upper-case Cyrillic "ФУТ" finds the lower-case "Футбол", so case folding is not limited
    // to Latin letters.
    EXPECT_EQ(lines(Vocabulary::Sports, 0, "ФУТ"), QStringList{"Футбол"});

    // Renaming onto another entry's name is refused, while renaming an entry to its own name is
    // accepted.
    EXPECT_EQ(RenameEntry(db(), Vocabulary::Sports, 0, "O'Neil", "Say \"yes\""),
              NameChangeRefusal::NameTaken);
    EXPECT_EQ(RenameEntry(db(), Vocabulary::Sports, 0, "O'Neil", "O'Neil"), NameChangeRefusal::None);
    EXPECT_EQ(RenameEntry(db(), Vocabulary::Sports, 0, "O'Neil", "\"Хоккей\" '%'"), NameChangeRefusal::None);
    EXPECT_TRUE(FindEntry(db(), Vocabulary::Sports, 0, "\"Хоккей\" '%'"));
    EXPECT_FALSE(FindEntry(db(), Vocabulary::Sports, 0, "O'Neil"));
}

TEST_F(RefDataTest, SearchListsNamesContainingTheTextAndShowsAliases)
{
    for (const char* name : {"Abba", "Cab", "Crab", "Bass", "ab"}) {
        AddEntry(db(), Vocabulary::Profiles, 0, name);
    }
    // "Bass" has no "ab" in it and is left out. The rest are expected in alphabetical order
    // without regard to case: "ab", "Abba", "Cab", "Crab".
    EXPECT_EQ(lines(Vocabulary::Profiles, 0, "ab"), (QStringList{"ab", "Abba", "Cab", "Crab"}));
    const int bass = FindEntry(db(), Vocabulary::Profiles, 0, "Bass")->id;
    const int crab = FindEntry(db(), Vocabulary::Profiles, 0, "Crab")->id;
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Profiles, bass, crab), MergeRefusal::None);
    EXPECT_EQ(lines(Vocabulary::Profiles, 0, "ass"), QStringList{"Bass -> Crab"});
    // EntryNameOfLine drops the " -> target" part of an alias line and leaves a plain line as it
    // is.
    EXPECT_EQ(EntryNameOfLine("Bass -> Crab"), "Bass");
    EXPECT_EQ(EntryNameOfLine("Bass"), "Bass");
}

TEST_F(RefDataTest, DeletionIsRefusedWhileAnythingNamesTheEntry)
{
    const BetWorld w = world("Football");
    const int single = makeSingle(db(), w, 2, 10);
    const int round = this->round(w.champ, "Final");
    comboLeg(w);
    struct Case {
        Vocabulary vocabulary;
        int id;
    };
    // The sport has teams and more; the championship a round; the second team a bet; the market
    // a bet and a combination leg; the profile a bet.
    for (const Case& c : {Case{Vocabulary::Sports, w.sport}, Case{Vocabulary::Championships, w.champ},
                          Case{Vocabulary::Teams, w.team2}, Case{Vocabulary::Markets, w.base},
                          Case{Vocabulary::Profiles, w.profile}}) {
        // Each entry listed above has something naming it, so each is refused as InUse.
        EXPECT_EQ(DeleteEntry(db(), c.vocabulary, c.id), DeleteRefusal::InUse) << int(c.vocabulary);
    }
    // Removing the combination leg and clearing the bet's second team leaves nothing naming team2,
    // so its deletion now succeeds.
    db().exec(QStringLiteral("delete from combo"));
    db().exec(QStringLiteral("update bets set id_team2_bet=0 where id_bet=%1").arg(single));
    EXPECT_EQ(DeleteEntry(db(), Vocabulary::Teams, w.team2), DeleteRefusal::None);
    EXPECT_EQ(DeleteEntry(db(), Vocabulary::Rounds, round), DeleteRefusal::None);
    // A second delete of the same round finds no row and reports Missing.
    EXPECT_EQ(DeleteEntry(db(), Vocabulary::Rounds, round), DeleteRefusal::Missing);
    // The world made two teams, and one was deleted.
    EXPECT_EQ(count("select count(*) from teams"), 1);
}

TEST_F(RefDataTest, MergedEntryBecomesAnAliasThatCanBeDeletedWhileItsTargetCannot)
{
    const BetWorld a = world("Socker"), b = world("Football");
    const int single = makeSingle(db(), a, 2, 10);
    BetWorld mixed = b;
    mixed.sport = a.sport; // an express whose legs name both sports
    makeMultiLeg(db(), mixed, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
    db().exec(QStringLiteral("update bets set id_sport_bet=%1 where param3_bet=1").arg(b.sport));
    const int leg = comboLeg(a);

    ASSERT_EQ(MergeEntry(db(), Vocabulary::Sports, a.sport, b.sport), MergeRefusal::None);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_sport_bet=%1").arg(a.sport)), 0);
    // Three rows: the single and both express legs now name B's sport.
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_sport_bet=%1").arg(b.sport)), 3);
    EXPECT_EQ(count(QStringLiteral("select id_sport_combo from combo where id_combo=%1").arg(leg)), b.sport);
    // Championships, teams and markets moved along; the market "1X2" of both is one now.
    EXPECT_EQ(count(QStringLiteral("select count(*) from champs where id_sport_champ=%1").arg(b.sport)), 2);
    // Two teams of each world, all now under B.
    EXPECT_EQ(count(QStringLiteral("select count(*) from teams where id_sport_team=%1").arg(b.sport)), 4);
    // Both sports had a "1X2" market, and they fold into one row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from bases where id_sport_base=%1").arg(b.sport)), 1);
    // The keeper is the first of the same-named rows: the one of the older sport.
    EXPECT_EQ(count(QStringLiteral("select id_base_bet from bets where id_bet=%1").arg(single)), a.base);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_base_bet<>%1").arg(a.base)), 0);
    EXPECT_EQ(lines(Vocabulary::Sports, 0), (QStringList{"Football", "Socker -> Football"}));

    // The target now carries every reference and cannot be deleted. The alias has none left, so it
    // can be.
    EXPECT_EQ(CheckDelete(db(), Vocabulary::Sports, b.sport), DeleteRefusal::InUse);
    EXPECT_EQ(DeleteEntry(db(), Vocabulary::Sports, a.sport), DeleteRefusal::None);
    EXPECT_EQ(lines(Vocabulary::Sports, 0), QStringList{"Football"});
}

TEST_F(RefDataTest, SameNamedMarketsFoldIntoOneThatEveryBetAndLegNames)
{
    const BetWorld a = world("Socker", "Total"), b = world("Football", "Total");
    makeSingle(db(), a, 2, 10);
    makeMultiLeg(db(), b, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
    // Bets rows so far: 1 single + 2 express legs + 3 system legs = 6; the cup bet below makes the
    // 7 checked after the merge.
    makeMultiLeg(db(), a, BetSystem, {1.5, 2, 3}, {OutcomePending, OutcomePending, OutcomePending}, 10, 2);
    comboLeg(a);
    comboLeg(b);
    // Same-named championships fold too, and with them their same-named rounds.
    const int champA = makeChamp(db(), a.sport, "Cup"), champB = makeChamp(db(), b.sport, "Cup");
    const int finalA = round(champA, "Final");
    round(champB, "Final");
    BetWorld cup = a;
    cup.champ = champA;
    // The bet gets id 100, which the checks below read back.
    BetRecord r = cup.bet(100, BetSingle, 2, 10);
    r.tourId = finalA;
    InsertBetRecord(db(), r);

    // Merging A into B has two "Total" markets, two "Cup" championships and, under them, two
    // "Final" rounds to fold.
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Sports, a.sport, b.sport), MergeRefusal::None);
    const int total = toInt(db().scalar(QStringLiteral("select id_base from bases where name_base='Total'")));
    EXPECT_EQ(count("select count(*) from bases where name_base='Total'"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_base_bet<>%1").arg(total)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from combo where id_base_combo<>%1").arg(total)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets")), 7);

    EXPECT_EQ(count("select count(*) from champs where name_champ='Cup'"), 1);
    EXPECT_EQ(count("select count(*) from tours where name_tour='Final'"), 1);
    const int final = count("select id_tour from tours where name_tour='Final'");
    EXPECT_EQ(count("select id_tour_bet from bets where id_bet=100"), final);
    // The kept championship is A's "Cup", now moved under B's sport; the bet keeps naming it and
    // the one kept "Final".
    EXPECT_EQ(count("select id_champ_bet from bets where id_bet=100"), champA);
    EXPECT_EQ(count("select id_sport_champ from champs where name_champ='Cup'"), b.sport);
}

TEST_F(RefDataTest, AnAliasIsNoTargetAndATargetIsNoSource)
{
    const BetWorld a = world("A"), b = world("B"), c = world("C");
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Sports, a.sport, b.sport), MergeRefusal::None);
    // After the merge A is an alias, so it may not be a merge target; B is a target, so it may not
    // be merged away.
    EXPECT_EQ(CheckMergeTarget(db(), Vocabulary::Sports, a.sport), MergeRefusal::TargetIsAlias);
    EXPECT_EQ(MergeEntry(db(), Vocabulary::Sports, c.sport, a.sport), MergeRefusal::TargetIsAlias);
    EXPECT_EQ(MergeEntry(db(), Vocabulary::Sports, b.sport, c.sport), MergeRefusal::EntryIsTarget);
    EXPECT_EQ(MergeEntry(db(), Vocabulary::Sports, c.sport, c.sport), MergeRefusal::SameEntry);
    // A's market now sits under B's sport and C's under C's, so the two have different parents.
    EXPECT_EQ(MergeEntry(db(), Vocabulary::Markets, a.base, c.base), MergeRefusal::OtherParent);
    EXPECT_EQ(lines(Vocabulary::Sports, 0), (QStringList{"A -> B", "B", "C"}));
}

TEST_F(RefDataTest, AFoldWhoseSameNamedRowsAreAllAliasesKeepsThemAndEnds)
{
    const BetWorld a = world("A", "Total"), b = world("B", "Main");
    // "Total" of B is only an alias (of "Main"); A's "Total" turns into an alias of "Main" too.
    const int totalB = makeBase(db(), b.sport, "Total");
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Markets, totalB, b.base), MergeRefusal::None);
    const int otherA = makeBase(db(), a.sport, "Other");
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Markets, a.base, otherA), MergeRefusal::None);

    ASSERT_EQ(MergeEntry(db(), Vocabulary::Sports, a.sport, b.sport), MergeRefusal::None);
    // The only same-named rows are the two "Total" aliases. Neither is folded: after the move both
    // stay, each pointing at its own target.
    EXPECT_EQ(lines(Vocabulary::Markets, b.sport),
              (QStringList{"Main", "Other", "Total -> Other", "Total -> Main"}));
}

TEST_F(RefDataTest, AFailureInsideAMergeLeavesThatEntryExactlyAsItWas)
{
    const BetWorld a = world("A", "Total"), b = world("B", "Total"), t = world("T", "Total");
    const BetWorld c = world("C", "Only C");
    for (const BetWorld* w : {&a, &b, &t, &c}) {
        makeSingle(db(), *w, 2, 10);
        makeMultiLeg(db(), *w, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
        comboLeg(*w);
    }
    // C merges first: nothing of it is deleted. Then deleting a folded market fails.
    ASSERT_EQ(MergeEntry(db(), Vocabulary::Sports, c.sport, t.sport), MergeRefusal::None);
    // The temp trigger aborts any delete on bases. Merging A into T must fold their two "Total"
    // markets by deleting one, so the merge throws partway.
    db().exec(QStringLiteral("create temp trigger fail_fold before delete on bases "
                             "begin select raise(abort, 'injected failure'); end"));
    // Taken after C's merge, so it includes that merge's result.
    const QString before = snapshot();
    EXPECT_THROW(MergeEntry(db(), Vocabulary::Sports, a.sport, t.sport), DbError);
    EXPECT_EQ(snapshot(), before);
    // A failure at the very end (marking the alias) rolls back the moves and folds before it.
    db().exec(QStringLiteral("drop trigger fail_fold"));
    // This trigger lets every move and fold go through and aborts only the final update that marks
    // B as an alias.
    db().exec(QStringLiteral("create temp trigger fail_mark before update of id_subst_sport on sports "
                             "begin select raise(abort, 'injected failure'); end"));
    EXPECT_THROW(MergeEntry(db(), Vocabulary::Sports, b.sport, t.sport), DbError);
    EXPECT_EQ(snapshot(), before);
    // Only C's earlier merge remains; A and B are still plain entries.
    EXPECT_EQ(lines(Vocabulary::Sports, 0), (QStringList{"A", "B", "C -> T", "T"}));
}

} // namespace

TEST_F(RefDataTest, NamesAreUniqueUnderAParentWithoutRegardToCase)
{
    const BetWorld a = world("Tennis"), b = world("Футбол");
    struct Case {
        Vocabulary vocabulary;
        int parent;
        const char* name;
        NameChangeRefusal refusal;
    };
    // The world "Tennis" holds a market "1X2" and a team "Tennis one". "Tennis ONE" is added as a
    // market under the other sport, where no such name exists.
    const Case cases[] = {
        {Vocabulary::Sports, 0, "tennis", NameChangeRefusal::NameTaken},
        {Vocabulary::Sports, 0, "TENNIS ", NameChangeRefusal::NameTaken},
        {Vocabulary::Sports, 0, "футбол", NameChangeRefusal::NameTaken},
        {Vocabulary::Sports, 0, "ФУТБОЛ", NameChangeRefusal::NameTaken},
        {Vocabulary::Markets, a.sport, "1x2", NameChangeRefusal::NameTaken},
        {Vocabulary::Markets, b.sport, "Tennis ONE", NameChangeRefusal::None}, // another parent's
        // Wildcards stand for themselves: a name like another is no duplicate.
        {Vocabulary::Sports, 0, "Tenni_", NameChangeRefusal::None},
        {Vocabulary::Sports, 0, "Tennisx", NameChangeRefusal::None},
        {Vocabulary::Sports, 0, "Tenn%", NameChangeRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddEntry(db(), c.vocabulary, c.parent, QString::fromUtf8(c.name)).refusal, c.refusal);
    }
    // "TENNIS" collides with "Tennis" without regard to case, but an entry may change the case of
    // its own name.
    EXPECT_EQ(RenameEntry(db(), Vocabulary::Sports, 0, "Tennisx", "TENNIS"), NameChangeRefusal::NameTaken);
    EXPECT_EQ(RenameEntry(db(), Vocabulary::Sports, 0, "Футбол", "футбол"), NameChangeRefusal::None);
    EXPECT_TRUE(FindEntry(db(), Vocabulary::Sports, 0, "футбол"));
    // Five sports: Tennis, the renamed футбол, and the accepted "Tenni_", "Tennisx" and "Tenn%".
    EXPECT_EQ(count("select count(*) from sports"), 5);
}
