/*
 * Tests the planning and applying of a closing-odds import without the form. A three-row results
 * file is parsed with the sharp close columns, then matched against a small football journal by
 * day, teams, team aliases and market name. Planning only reads the journal and lists the matches,
 * the bets it could not match and the names it does not know. Applying records every planned close
 * in one go. It throws and records nothing if a planned bet is gone, and it reports progress
 * through a callback that can cancel it. The last test covers how market names are looked up.
 */
#include "journal/ClosingImport.h"

#include "db/Database.h"
#include "journal/BetRecord.h"
#include "journal/ClosingOdds.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A small football journal and a file of closing odds in the results layout.
class ClosingImportTest : public ::testing::Test
{
protected:
    ClosingImportTest()
    {
        w = BetWorld::make(t.db());
        arsenal = makeTeam(t.db(), w.sport, QStringLiteral("Arsenal"));
        chelsea = makeTeam(t.db(), w.sport, QStringLiteral("Chelsea"));
        spartak = makeTeam(t.db(), w.sport, QStringLiteral("Spartak Moscow"));
        cska = makeTeam(t.db(), w.sport, QString::fromUtf8("ЦСКА"));
        makeTeam(t.db(), w.sport, QStringLiteral("Manchester United"));
        // The name the file uses, kept as an alias of the stored team.
        t.db().exec(QStringLiteral("insert into teams values (:1,:2,'Spartak, Moscow',:3)"),
                    {t.db().nextId(QStringLiteral("teams"), QStringLiteral("id_team")), w.sport, spartak});
        home = makeBase(t.db(), w.sport, QStringLiteral("1"));
        draw = makeBase(t.db(), w.sport, QString::fromUtf8("Ничья"));
        over = makeBase(t.db(), w.sport, QStringLiteral("Total over 2.5"));
        both = makeBase(t.db(), w.sport, QStringLiteral("Both to score"));
    }

    int bet(int team1, int team2, int base, const QDate& day, double odds = 2.1)
    {
        const int id = t.db().nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        BetRecord b = w.bet(id, BetSingle, odds, 10);
        b.team1Id = team1;
        b.team2Id = team2;
        b.baseId = base;
        b.date = day;
        InsertBetRecord(t.db(), b);
        return id;
    }

    QList<ClosingRow> file() const
    {
        // The rows use both two-digit and four-digit years and a quoted name containing a comma.
        // The second row leaves both total columns empty.
        const QByteArray bytes =
            "Date,HomeTeam,AwayTeam,PSCH,PSCD,PSCA,PC>2.5,PC<2.5\n"
            "01/03/24,Arsenal,Chelsea,2.00,3.50,4.00,1.80,2.05\n"
            "02/03/2024,\"Spartak, Moscow\",\xD0\xA6\xD0\xA1\xD0\x9A\xD0\x90,2.5,3.1,2.9,,\n"
            "01/03/24,Manchester Utd,Chelsea,1.9,3.6,4.2,1.7,2.1\n";
        const ClosingFile f =
            ReadClosingOddsFile(bytes, FootballResultsColumns(ClosingPick::Sharp), QDate(2026, 1, 1));
        EXPECT_EQ(f.refusal, ClosingFileRefusal::None);
        return f.rows;
    }

    TestDatabase t;
    BetWorld w;
    int arsenal = 0, chelsea = 0, spartak = 0, cska = 0;
    int home = 0, draw = 0, over = 0, both = 0;
};
} // namespace

TEST_F(ClosingImportTest, MatchesByDayTeamsAliasesAndMarketAndNamesWhatItCouldNot)
{
    const QDate day(2024, 3, 1);
    const int onHome = bet(arsenal, chelsea, home, day);
    const int overA = bet(arsenal, chelsea, over, day);
    const int overB = bet(arsenal, chelsea, over, day, 1.9);
    const int bothScore = bet(arsenal, chelsea, both, day);
    // A day before the file's row, through the alias and a Russian market name.
    const int onDraw = bet(spartak, cska, draw, day);
    const int notInFile = bet(chelsea, arsenal, home, day);
    // Five days away, this bet is neither matched nor listed as unmatched.
    bet(arsenal, chelsea, home, day.addDays(-5)); // far from every row: not named

    const ClosingImportPlan plan = PlanClosingImport(t.db(), file(), MarketOutcomes::defaults());
    const QList<ClosingMatch> expected = {
        {onHome, 0, 2, 2.00}, {overA, 0, 2, 1.80}, {overB, 0, 2, 1.80}, {onDraw, 0, 3, 3.1}};
    ASSERT_EQ(plan.matches.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.matches[i].betId, expected[i].betId);
        EXPECT_EQ(plan.matches[i].line, expected[i].line);
        EXPECT_EQ(plan.matches[i].odds, expected[i].odds);
    }
    EXPECT_EQ(plan.rowsMatchingSeveral, QList<int>({2}));
    ASSERT_EQ(plan.unmatched.size(), 2);
    EXPECT_EQ(plan.unmatched[0].betId, bothScore);
    // The file has the match but no column for both teams to score.
    EXPECT_EQ(plan.unmatched[0].why, UnmatchedBet::Why::NoOutcome);
    EXPECT_EQ(plan.unmatched[1].betId, notInFile);
    // The teams reversed, Chelsea at home, appear in no row.
    EXPECT_EQ(plan.unmatched[1].why, UnmatchedBet::Why::NoMatch);
    ASSERT_EQ(plan.unknownTeams.size(), 1);
    EXPECT_EQ(plan.unknownTeams[0].name, QStringLiteral("Manchester Utd"));
    EXPECT_EQ(plan.unknownTeams[0].line, 4);
    EXPECT_EQ(plan.unknownTeams[0].closest, QStringList({QStringLiteral("Manchester United")}));

    // Planning wrote nothing; applying records every match at once.
    EXPECT_TRUE(ReadClosingOdds(t.db()).isEmpty());
    // Returns how many closes it recorded: all four matches.
    EXPECT_EQ(ApplyClosingImport(t.db(), plan, QStringLiteral("E0.csv"), QDate(2026, 1, 2)), 4);
    const QList<ClosingOdds> stored = ReadClosingOdds(t.db());
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[0].source, QStringLiteral("E0.csv"));
}

TEST_F(ClosingImportTest, AMatchGoneSinceThePlanRecordsNothing)
{
    const QDate day(2024, 3, 1);
    bet(arsenal, chelsea, home, day);
    const int gone = bet(arsenal, chelsea, over, day);
    const ClosingImportPlan plan = PlanClosingImport(t.db(), file(), MarketOutcomes::defaults());
    ASSERT_EQ(plan.matches.size(), 2);
    // The bet vanishes between planning and applying.
    t.db().exec(QStringLiteral("delete from bets where id_bet=:1"), {gone});
    EXPECT_THROW(ApplyClosingImport(t.db(), plan, QStringLiteral("E0.csv"), day), DbError);
    // The still-present home bet's close is not kept either.
    EXPECT_TRUE(ReadClosingOdds(t.db()).isEmpty());
}

TEST_F(ClosingImportTest, ProgressIsToldEachCloseAndACancelRecordsNothing)
{
    const QDate day(2024, 3, 1);
    const int kept = bet(arsenal, chelsea, home, day);
    bet(arsenal, chelsea, over, day);
    bet(spartak, cska, draw, day);
    // A close recorded earlier stays as it was whatever the cancelled import would have written.
    ASSERT_EQ(SetClosingOdds(t.db(), {kept, 0, 1.95, QString(), day}), ClosingOddsRefusal::None);
    const ClosingImportPlan plan = PlanClosingImport(t.db(), file(), MarketOutcomes::defaults());
    ASSERT_EQ(plan.matches.size(), 3);

    // The callback is told (0, 3) first and then (n, 3) after each close. Returning false cancels.
    // With stopAt 0 it is called once, with 2 it is called three times, and with 3 it is called
    // four times, the last after every close is written, yet even that cancel keeps nothing.
    for (const int stopAt : {0, 2, 3}) {
        SCOPED_TRACE(stopAt);
        QList<QPair<int, int>> told;
        const std::optional<int> recorded =
            ApplyClosingImport(t.db(), plan, QStringLiteral("E0.csv"), day, [&](int done, int total) {
                told.append({done, total});
                return done < stopAt;
            });
        EXPECT_FALSE(recorded.has_value());
        EXPECT_EQ(told.size(), stopAt + 1);
        EXPECT_EQ(told.last(), qMakePair(stopAt, 3));
        const QList<ClosingOdds> stored = ReadClosingOdds(t.db());
        ASSERT_EQ(stored.size(), 1);
        // Only the close recorded before the import is left, at 1.95.
        EXPECT_EQ(stored[0].odds, 1.95);
    }
    int calls = 0;
    EXPECT_EQ(ApplyClosingImport(t.db(), plan, QStringLiteral("E0.csv"), day,
                                 [&](int, int) { return ++calls > 0; }),
              3);
    // A callback that never cancels is called 0, 1, 2 and 3 times done: four calls for three
    // closes.
    EXPECT_EQ(calls, 4);
    // The import overwrote the earlier 1.95 with the file's PSCH 2.00.
    EXPECT_EQ(ClosingOddsOf(t.db(), kept, 0)->odds, 2.0);
}

TEST(MarketOutcomes, NamesCompareWithoutCaseAndCanBeAdded)
{
    MarketOutcomes m = MarketOutcomes::defaults();
    // Spaces around the name are ignored, and the default names include Russian ones.
    EXPECT_EQ(m.outcomeOf(QStringLiteral(" Draw ")), ClosingOutcome::Draw);
    EXPECT_EQ(m.outcomeOf(QString::fromUtf8("ТБ 2.5")), ClosingOutcome::Over25);
    // A market with no single outcome gives no value rather than a default.
    EXPECT_FALSE(m.outcomeOf(QStringLiteral("1X2")).has_value());
    m.set(QStringLiteral("Home to win"), ClosingOutcome::Home);
    EXPECT_EQ(m.outcomeOf(QStringLiteral("home TO win")), ClosingOutcome::Home);
}
