/*
 * Tests BetEntry, which serves the bet dialog's name lists from the database, checks and saves a
 * draft, checks typed values, and imports bet texts as saved bets or as scratch legs. Each test
 * gets a fresh TestDatabase holding the BetWorld fixture: Football, Premier League, Arsenal,
 * Chelsea, 1X2, bookmaker Bookie, its account and profile Main. The balance assertions expect that
 * account to start at 1000. journalState snapshots every table an import may touch, plus the
 * balance, so a test can prove that a refused or check-only import wrote nothing.
 */
#include "journal/BetEntry.h"

#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"
#include "journal/RefLookup.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A fixed today keeps date-range checks and date defaults independent of the clock.
const QDate Today(2024, 6, 20);

class BetEntryTest : public ::testing::Test
{
protected:
    TestDatabase t;
    Database& db = t.db();
    BetWorld w = BetWorld::make(db);
    // Built with empty options. The list test builds a second entry with {0, true}, which offers
    // teams per championship instead of per sport.
    BetEntry entry{db, {}};

    // Names the fixture's bookmaker, account and profile by name, so the import resolves them the
    // way it resolves typed names. A test swaps the bookie for an unknown name to get every bet
    // refused.
    ImportTarget target() const
    {
        ImportTarget t;
        t.bookie = DraftRef::byName(QStringLiteral("Bookie"));
        t.account = DraftRef::byName(QStringLiteral("Main account"));
        t.profile = DraftRef::byName(QStringLiteral("Main"));
        t.today = Today;
        return t;
    }

    // Runs a scalar query and converts the result to int; used here for row counts.
    int count(const char* sql) { return toInt(db.scalar(QString::fromUtf8(sql))); }

    // Everything an import may write: bets, names, scratch legs, and the account's balance.
    std::vector<double> journalState()
    {
        // The counts are stored as doubles so they share one vector with the balance, and a whole
        // snapshot compares with a single EXPECT_EQ.
        return {double(count("select count(*) from bets")),   double(count("select count(*) from sports")),
                double(count("select count(*) from champs")), double(count("select count(*) from teams")),
                double(count("select count(*) from combo")),  accountBalance(db, w.account)};
    }
};

// Three bets in one text: a single, an express of two legs after its head line, another single.
const char* const ThreeBets =
    "*CSV*,2024-03-05,Football,Arsenal,Chelsea,Premier League,Round 30,1X2,100,1.85,\n"
    "*CSV*,2024-03-06,50,Экспресс\n"
    "Football,Arsenal,Chelsea,Premier League,,1X2,1.5,\n"
    "Tennis,Nadal,Federer,ATP Dubai,Final,Winner,2.1,2:0\n"
    "\n"
    "*CSV*,2024-03-07,Tennis,Nadal,Federer,ATP Dubai,,Winner,20,3,\n";

TEST_F(BetEntryTest, ListsCascadeFromSportToChampionshipRoundsAndTeams)
{
    // A round is created under the championship so roundsOfChamp has something to list. Tennis is
    // added without championships, which shows an empty list as distinct from no list.
    const int round = LookupOrCreate(db, RefKind::Tour, QStringLiteral("Round 30"), w.champ).id;
    ASSERT_NE(round, 0);
    makeSport(db, QStringLiteral("Tennis"));

    EXPECT_EQ(entry.sports(), (QStringList{QStringLiteral("Football"), QStringLiteral("Tennis")}));
    // Surrounding spaces in the sport name are ignored: " Football " finds Football.
    EXPECT_EQ(entry.champsOfSport(QStringLiteral(" Football ")),
              QStringList{QStringLiteral("Premier League")});
    EXPECT_EQ(entry.marketsOfSport(QStringLiteral("Football")), QStringList{QStringLiteral("1X2")});
    EXPECT_EQ(entry.teamsOfSport(QStringLiteral("Football")),
              (QStringList{QStringLiteral("Arsenal"), QStringLiteral("Chelsea")}));
    EXPECT_EQ(entry.champsOfSport(QStringLiteral("Tennis")), QStringList());
    EXPECT_EQ(entry.roundsOfChamp(QStringLiteral("Football"), QStringLiteral("Premier League")),
              QStringList{QStringLiteral("Round 30")});
    // An unknown sport, or a championship under another sport, offers no list at all (the
    // dialog then keeps what is typed), which is not the same as an empty list.
    EXPECT_FALSE(entry.champsOfSport(QStringLiteral("Curling")).has_value());
    EXPECT_FALSE(entry.roundsOfChamp(QStringLiteral("Tennis"), QStringLiteral("Premier League")).has_value());
    // By sport, teams are not offered per championship.
    EXPECT_FALSE(
        entry.teamsOfChamp(QStringLiteral("Football"), QStringLiteral("Premier League")).has_value());

    // By championship: only the teams that played in it, and none by sport.
    const int other = makeTeam(db, w.sport, QStringLiteral("Everton"));
    ASSERT_NE(other, 0);
    makeSingle(db, w, 2, 10);
    // Options {0, true} reverse which of the two team lists is offered: teams by sport now has no
    // value.
    const BetEntry byChamp(db, {0, true});
    EXPECT_FALSE(byChamp.teamsOfSport(QStringLiteral("Football")).has_value());
    EXPECT_EQ(byChamp.teamsOfChamp(QStringLiteral("Football"), QStringLiteral("Premier League")),
              (QStringList{QStringLiteral("Arsenal"), QStringLiteral("Chelsea")}));

    // The bookmaker's accounts, and the profiles.
    EXPECT_EQ(entry.bookies(), QStringList{QStringLiteral("Bookie")});
    // Each account comes with its id, here the fixture's account. An unknown bookmaker gives an
    // empty list, not a missing one.
    const QList<AccountChoice> accounts = entry.accounts(QStringLiteral("Bookie"));
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first().id, w.account);
    EXPECT_TRUE(entry.accounts(QStringLiteral("Nobody")).isEmpty());
    EXPECT_EQ(entry.profiles(), QStringList{QStringLiteral("Main")});
}

TEST_F(BetEntryTest, TheDraftIsCheckedBeforeItIsSaved)
{
    // The draft is edited through this reference, and checkDraft and saveDraft read it from the
    // entry.
    BetDraft& d = entry.draft();
    d.date = QDate(2024, 3, 5);
    d.profile = DraftRef::byName(QStringLiteral("Main"));
    // A stake of 2e9 is out of range, so both the check and the save refuse with StakeOutOfRange,
    // and the bets table stays empty.
    d.money = {DraftRef::byId(w.bookie), DraftRef::byId(w.account), 2e9, SideNone, std::nullopt};
    DraftLeg leg;
    leg.event = {
        DraftRef::byName(QStringLiteral("Football")), DraftRef::byName(QStringLiteral("Premier League")), {},
        DraftRef::byName(QStringLiteral("1X2")),      DraftRef::byName(QStringLiteral("Arsenal")),        {}};
    leg.odds = DraftOdds::text(QStringLiteral("1.85"), 0);
    d.legs = {leg};
    EXPECT_EQ(entry.checkDraft().refusal, DraftRefusal::StakeOutOfRange);
    EXPECT_EQ(entry.saveDraft().refusal, DraftRefusal::StakeOutOfRange);
    EXPECT_EQ(count("select count(*) from bets"), 0);

    // With a stake of 100 the same draft saves as one bet record, and the stake leaves the
    // account: 1000 - 100 = 900.
    d.money.stake = 100;
    const DraftResult saved = entry.saveDraft();
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(ReadBet(db, saved.betId).size(), 1);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 900);
}

TEST_F(BetEntryTest, TypedValuesAreCheckedAsTheDialogChecksThem)
{
    // Every field the dialog asks for is filled. Only the odds of 1 are wrong, so the single check
    // is a refusal on the odds field.
    TypedEntry typed;
    typed.bookieSelected = true;
    typed.account = QStringLiteral("Main account");
    typed.profile = QStringLiteral("Main");
    typed.stake = QStringLiteral("100");
    typed.odds = QStringLiteral("1");
    typed.sport = QStringLiteral("Football");
    typed.team1 = QStringLiteral("Arsenal");
    typed.champ = QStringLiteral("Premier League");
    typed.base = QStringLiteral("1X2");
    const QList<EntryCheck> checks = entry.checkTyped(typed);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.first().kind, EntryCheck::Refuse);
    EXPECT_EQ(checks.first().field, EntryField::Odds);
}

TEST_F(BetEntryTest, ATextOfSeveralBetsIsSavedInOneGo)
{
    const BetTextResult result = entry.importText(QString::fromUtf8(ThreeBets), target());
    ASSERT_EQ(result.refusedCount(), 0);
    ASSERT_TRUE(result.saved);
    ASSERT_EQ(result.lines.size(), 3);
    EXPECT_EQ(result.lines.at(0).line, 1);
    EXPECT_EQ(result.lines.at(1).line, 2);
    EXPECT_EQ(result.lines.at(2).line, 6);

    const QList<BetRecord> single = ReadBet(db, result.lines.at(0).betId);
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single.first().type, BetSingle);
    EXPECT_EQ(single.first().date, QDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(single.first().odds, 1.85);
    const QList<BetRecord> express = ReadBet(db, result.lines.at(1).betId);
    ASSERT_EQ(express.size(), 2);
    EXPECT_EQ(express.first().type, BetExpress);
    EXPECT_EQ(express.at(1).result, QStringLiteral("2:0"));
    EXPECT_EQ(ReadBet(db, result.lines.at(2).betId).size(), 1);
    // Each stake left the account once, and the new names were created with the bets.
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000 - 100 - 50 - 20);
    // Tennis was not in the fixture, so the import creates it, making two sports.
    EXPECT_EQ(count("select count(*) from sports"), 2);
}

TEST_F(BetEntryTest, OneRefusedLineRefusesTheWholeTextAndNothingIsWritten)
{
    struct Case {
        const char* name;
        const char* badLine; // put between the bets of ThreeBets, as line 6
        BetLineRefusal refusal;
        DraftRefusal draft;
        int line;
    };
    const Case cases[] = {
        {"odds not above 1", "*CSV*,2024-03-08,Football,A,B,L,,1X2,10,1,", BetLineRefusal::Checks,
         DraftRefusal::OddsNotAboveOne, 6},
        {"stake beyond the money limits", "*CSV*,2024-03-08,Football,A,B,L,,1X2,1e12,1.5,",
         BetLineRefusal::Checks, DraftRefusal::StakeOutOfRange, 6},
        {"stake no number", "*CSV*,2024-03-08,Football,A,B,L,,1X2,lots,1.5,", BetLineRefusal::StakeNotNumber,
         DraftRefusal::None, 6},
        {"no sport", "*CSV*,2024-03-08,,A,B,L,,1X2,10,1.5,", BetLineRefusal::Checks,
         DraftRefusal::MissingSport, 6},
        {"a name with a control character", "*CSV*,2024-03-08,Football,A\x01,B,L,,1X2,10,1.5,",
         BetLineRefusal::Checks, DraftRefusal::NameRefused, 6},
        {"date before the journal's first", "*CSV*,1970-01-01,Football,A,B,L,,1X2,10,1.5,",
         BetLineRefusal::DateOutOfRange, DraftRefusal::None, 6},
        {"a field missing", "*CSV*,2024-03-08,Football,A,B", BetLineRefusal::Unreadable, DraftRefusal::None,
         6},
        {"a line outside every bet", "*CSV*,2024-03-08,Football,A,B,L,,1X2,10,1.5,\nstray words",
         BetLineRefusal::NotABet, DraftRefusal::None, 7},
        {"an express leg with bad odds, named by its line",
         "*CSV*,2024-03-08,10,Экспресс\nFootball,A,B,L,,1,1.5,\nFootball,C,D,L,,1,x,", BetLineRefusal::Checks,
         DraftRefusal::OddsNotNumber, 8},
        {"a system without its size",
         "*CSV*,2024-03-08,10,Система,1\nFootball,A,B,L,,1,1.5,\n"
         "Football,C,D,L,,1,1.5,\nFootball,E,F,L,,1,1.5,",
         BetLineRefusal::SystemSizeUnfit, DraftRefusal::None, 6},
    };
    // The state is taken once, before all cases. Since each case must leave it unchanged, a write
    // leaked by one case also fails the cases after it.
    const std::vector<double> before = journalState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = QString::fromUtf8(ThreeBets).split(QLatin1Char('\n'));
        lines.insert(5, QString::fromUtf8(c.badLine));
        const BetTextResult result = entry.importText(lines.join(QLatin1Char('\n')), target());
        EXPECT_FALSE(result.saved);
        ASSERT_EQ(result.refusedCount(), 1);
        // Exactly one line is refused, as asserted above, so find_if reaches a line before the
        // end.
        const auto refused = std::find_if(result.lines.cbegin(), result.lines.cend(),
                                          [](const BetLineResult& r) { return r.refused(); });
        EXPECT_EQ(refused->refusal, c.refusal);
        EXPECT_EQ(refused->draft, c.draft);
        EXPECT_EQ(refused->line, c.line);
        // The other bets are still read and checked, a single before a stray line too.
        EXPECT_EQ(result.betCount(), c.refusal == BetLineRefusal::NotABet ? 4 : 3);
        // When the text is refused no line gets a bet id, not even the bets that passed their own
        // checks.
        for (const BetLineResult& r : result.lines) {
            EXPECT_EQ(r.betId, 0);
        }
        EXPECT_EQ(journalState(), before);
    }
}

TEST_F(BetEntryTest, ACheckOnlyImportWritesNothingAndABookieMissingRefusesEveryBet)
{
    const std::vector<double> before = journalState();
    // CheckOnly parses and checks the three bets and keeps the parsed express with its two legs,
    // but writes nothing.
    const BetTextResult checked =
        entry.importText(QString::fromUtf8(ThreeBets), target(), ImportMode::CheckOnly);
    EXPECT_EQ(checked.betCount(), 3);
    EXPECT_FALSE(checked.saved);
    EXPECT_EQ(checked.lines.at(1).bet.legs.size(), 2);
    EXPECT_EQ(journalState(), before);

    ImportTarget nowhere = target();
    // An unknown bookmaker refuses each of the three bets with MissingBookie, and the journal
    // again stays unchanged.
    nowhere.bookie = DraftRef::byName(QStringLiteral("Nobody"));
    const BetTextResult refused = entry.importText(QString::fromUtf8(ThreeBets), nowhere);
    EXPECT_EQ(refused.refusedCount(), 3);
    EXPECT_EQ(refused.lines.first().draft, DraftRefusal::MissingBookie);
    EXPECT_EQ(journalState(), before);
}

TEST_F(BetEntryTest, ImportedLegsPassTheTypedChecksAndAreAddedTogether)
{
    // Three legs under an express head: a complete one with a result, one without a sport, and one
    // at odds 60, above the 50 at which the checks ask a question.
    const EntryImport import =
        entry.readImport(QStringLiteral("*CSV*,2024-03-05,50,Экспресс\n"
                                        "Football,Arsenal,Chelsea,Premier League,,1X2,1.85,2:1\n"
                                        ",Nadal,Federer,ATP Dubai,,Winner,2.1,\n"
                                        "Tennis,Nadal,Federer,ATP Dubai,,Winner,60,\n"),
                         0, Today);
    ASSERT_EQ(import.legChecks.size(), 3);
    // A result while pending is no question for an imported leg; a missing sport is refused,
    // high odds are a question for the user.
    EXPECT_TRUE(import.legChecks.at(0).isEmpty());
    ASSERT_EQ(import.legChecks.at(1).size(), 1);
    EXPECT_EQ(import.legChecks.at(1).first().field, EntryField::Sport);
    ASSERT_EQ(import.legChecks.at(2).size(), 1);
    EXPECT_EQ(import.legChecks.at(2).first().kind, EntryCheck::AskStopOnNo);

    // Only the flagged legs 0 and 2 are added, so two results come back. They land in the combo
    // scratch table, and no bet is written yet.
    const QList<DraftResult> added =
        entry.addImportedLegs(import, {true, false, true}, {QDate(2024, 3, 5), 0, 0, {}, false});
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added.at(0).saved());
    EXPECT_TRUE(added.at(1).saved());
    EXPECT_EQ(count("select count(*) from combo"), 2);
    EXPECT_EQ(count("select count(*) from bets"), 0);

    // The composed legs are then saved as one express of the entry's draft.
    BetDraft& d = entry.draft();
    d.type = BetExpress;
    d.date = QDate(2024, 3, 5);
    d.profile = DraftRef::byName(QStringLiteral("Main"));
    d.money = {DraftRef::byId(w.bookie), DraftRef::byId(w.account), 50, SideNone, std::nullopt};
    // saveCombination turns the two scratch legs into one express of two records and empties
    // combo. It takes the stake of 50 from the account: 1000 - 50 = 950.
    const DraftResult saved = entry.saveCombination();
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(ReadBet(db, saved.betId).size(), 2);
    EXPECT_EQ(count("select count(*) from combo"), 0);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 950);
}

} // namespace
