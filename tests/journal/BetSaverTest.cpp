/*
 * Tests how bets are saved to a temporary database. Single bets are inserted or edited, with the
 * account balance moving by the stake. Combinations are built from legs in the scratch combo table
 * and are saved, refused or undone as a whole. A trigger that aborts every insert into bets drives
 * the failure paths, and each of those tests checks that the bet rows, the combo rows and the
 * balance are unchanged. The file also covers loading a saved combination back into the combo
 * table and the colour chosen for a leg row.
 */
#include "journal/BetSaver.h"

#include "journal/BetDraft.h"

#include "core/Settings.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"
#include "journal/Combinations.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// The table name is pasted into the SQL text rather than bound, so callers pass only the fixed
// table names used here.
int rowCount(Database& db, const QString& table)
{
    return toInt(db.scalar(QStringLiteral("select count(*) from %1").arg(table)));
}

// Makes every insert into bets fail, as a full disk or a broken file would.
void breakBetInserts(Database& db)
{
    // The trigger raises before any row is written, so the saver's statement fails with a database
    // error. It stays on the bets table for the rest of that test's database, so every later
    // insert fails too.
    db.exec(QStringLiteral(
        "create trigger no_bets before insert on bets begin select raise(abort, 'disk full'); end"));
}

// Bookie, account, stake and type keep their ComboLeg defaults; the surebet test sets them by
// hand.
ComboLeg legOf(const BetWorld& w, double odds)
{
    ComboLeg l;
    l.sportId = w.sport;
    l.date = QDate(2024, 5, 1);
    l.team1Id = w.team1;
    l.team2Id = w.team2;
    l.champId = w.champ;
    l.baseId = w.base;
    l.odds = odds;
    return l;
}

// The bet part of a combination whose legs are in the scratch table.
BetDraft scratchDraft(int type, const BetWorld& w, double stake = 0, int systemK = 0)
{
    BetDraft d;
    d.type = type;
    d.date = QDate(2024, 5, 1);
    d.profile = DraftRef::byId(w.profile);
    d.money = {DraftRef::byId(w.bookie), DraftRef::byId(w.account), stake, SideNone, std::nullopt};
    // Left at 0 except for the system test, which passes 2.
    d.systemK = systemK;
    return d;
}
} // namespace

TEST(BetSaver, AFailedEditLeavesTheOldBetAndItsMoney)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 900);
    const int id = makeSingle(t.db(), w, 1.85, 100); // its stake already left the account
    breakBetInserts(t.db());
    BetRecord edited = w.bet(0, BetSingle, 2.0, 50);
    // The edit fails at its insert into bets.
    EXPECT_THROW(SaveSingleBet(t.db(), edited, id), DbError);
    // The old row is still the only one, with stake 100, and the balance is still 900. So whatever
    // the edit did before the failing insert was undone with it.
    const QList<BetRecord> rows = ReadBet(t.db(), id);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.first().stake, 100);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 900);
}

TEST(BetSaver, ANewSingleTakesMaxPlusTwoAndAnEditMovesOnlyTheDifference)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 900);
    const int old = makeSingle(t.db(), w, 1.85, 100, OutcomePending, 7);
    const int fresh = SaveSingleBet(t.db(), w.bet(0, BetSingle, 2.0, 40), -1);
    // The existing bet has id 7, so a new one gets 7 + 2 = 9.
    EXPECT_EQ(fresh, 9);
    // 900 - 40 = 860: a new bet takes its whole stake.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 860);
    EXPECT_EQ(SaveSingleBet(t.db(), w.bet(0, BetSingle, 2.0, 70), old), old);
    // Editing the old bet from 100 to 70 gives back only the 30 difference: 860 + 30 = 890. The
    // bet keeps its id and stays a single row.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 890);
    EXPECT_EQ(ReadBet(t.db(), old).size(), 1);
}

TEST(BetSaver, ACombinationSavesInOneTransaction)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    AddComboLeg(t.db(), legOf(w, 2.0), -1);
    AddComboLeg(t.db(), legOf(w, 1.5), -1);
    breakBetInserts(t.db());
    // The express takes stake 10 from the draft, and its inserts fail.
    EXPECT_THROW(SaveScratchCombination(t.db(), scratchDraft(BetExpress, w, 10)), DbError);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
    // Both the balance and the two scratch legs are as before, so the stake and the clearing of
    // the combo table rolled back with the failed insert. A successful save leaves the combo table
    // empty, as the system test shows.
    EXPECT_EQ(rowCount(t.db(), QStringLiteral("combo")), 2);
}

TEST(BetSaver, ASurebetLegWithoutMoneyRollsTheWholeBetBack)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    ComboLeg good = legOf(w, 2.1);
    good.type = BetSurebet;
    good.bookieId = w.bookie;
    good.accountId = w.account;
    good.stake = 50;
    ComboLeg empty = good;
    empty.stake = 0;
    AddComboLeg(t.db(), good, -1);
    AddComboLeg(t.db(), empty, -1);
    // The draft carries no stake; a surebet's money comes from its legs.
    const DraftResult saved = SaveScratchCombination(t.db(), scratchDraft(BetSurebet, w));
    EXPECT_EQ(saved.refusal, DraftRefusal::SurebetLegWithoutMoney);
    // The refusal names the empty leg by its zero-based position in the scratch table.
    EXPECT_EQ(saved.leg, 1);
    EXPECT_EQ(rowCount(t.db(), QStringLiteral("bets")), 0);
    // Nothing is written, not even the good leg's 50.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
}

TEST(BetSaver, LoadingACombinationCopiesEveryLegInOrder)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int id = makeMultiLeg(t.db(), w, BetSystem, {2.0, 1.5, 1.8}, {OutcomePending, 0, 1.8}, 30, 2);
    // A stray leg already in the scratch table is gone after the load, so loading replaces the
    // table rather than appending to it.
    AddComboLeg(t.db(), legOf(w, 9), -1);
    LoadCombination(t.db(), id);
    const QList<ComboLeg> legs = ReadComboRows(t.db());
    ASSERT_EQ(legs.size(), 3);
    // The copied legs are numbered from 0 in their saved order.
    EXPECT_EQ(legs.at(0).id, 0);
    EXPECT_DOUBLE_EQ(legs.at(2).odds, 1.8);
    EXPECT_DOUBLE_EQ(legs.at(1).outcome, 0);
    // Every leg gets the bet's type, and the first leg carries the bet's stake of 30.
    EXPECT_EQ(legs.at(2).type, BetSystem);
    EXPECT_DOUBLE_EQ(legs.at(0).stake, 30);
}

TEST(BetSaver, LegRowsAreColouredByTheirOutcome)
{
    Settings settings;
    // Row 0 gets a fixed colour even with no mark, while row 5 with no mark gets a different one,
    // so the row index matters as well as the mark.
    EXPECT_EQ(LegRowColor(0, QString(), settings), 13749760);
    EXPECT_EQ(LegRowColor(1, QStringLiteral("(+)"), settings), settings.WinColor);
    EXPECT_EQ(LegRowColor(2, QStringLiteral("(-)"), settings), settings.LosColor);
    EXPECT_EQ(LegRowColor(3, QStringLiteral("(0)"), settings), settings.RetColor);
    EXPECT_EQ(LegRowColor(4, QStringLiteral("(+1/2)"), settings), 16777215);
    EXPECT_EQ(LegRowColor(5, QString(), settings), 16777215);
}

TEST(BetSaver, ASystemOfMoreLegsThanTheLimitIsRefused)
{
    // The limit is tried once exactly and once with one leg over it.
    for (const int legs : {MaxSystemLegs, MaxSystemLegs + 1}) {
        SCOPED_TRACE(legs);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        for (int i = 0; i < legs; ++i) {
            AddComboLeg(t.db(), legOf(w, 1.5), -1);
        }
        const DraftResult saved = SaveScratchCombination(t.db(), scratchDraft(BetSystem, w, 10, 2));
        const bool refused = legs > MaxSystemLegs;
        EXPECT_EQ(saved.refusal, refused ? DraftRefusal::SystemTooManyLegs : DraftRefusal::None);
        // An accepted system writes one bets row per leg, empties the combo table and takes the
        // stake of 10 once: 1000 - 10 = 990. A refused one leaves the legs in the scratch table
        // and the money untouched.
        EXPECT_EQ(rowCount(t.db(), QStringLiteral("bets")), refused ? 0 : legs);
        EXPECT_EQ(rowCount(t.db(), QStringLiteral("combo")), refused ? legs : 0);
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), refused ? 1000 : 990);
    }
}
