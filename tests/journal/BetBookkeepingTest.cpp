/*
 * Checks how deleting a settled bet or setting it back to pending undoes its effect on account
 * balances, for singles, bonuses, express bets and surebets. Each test builds a BetWorld, creates
 * bets with the fixtures and books them with SettleBets. It then runs DeleteBet, ToPendingBet,
 * DeleteSelectedBet or ReverseAmount and checks balances, bet rows, questions and announced
 * events. TestContext adds a scripted prompter and an event log to the database, while
 * TestDatabase is used where only the database matters. Database triggers force failures
 * mid-command to check that every write is rolled back.
 */
#include "journal/BetCommands.h"
#include "journal/BetBookkeeping.h"

#include "journal/Settlement.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

// Counts bet rows, to see a delete inside an open transaction and then its rollback.
int betCount(Database& db)
{
    return toInt(db.scalar(QStringLiteral("select count(*) from bets")));
}

// A pending, won, lost or bonus single of stake 100 at odds 1.85, settled as saved.
int makeState(Database& db, const BetWorld& w, const QString& state)
{
    if (state == QLatin1String("bonus")) {
        return makeBonus(db, w, 50);
    }
    // A won single takes its odds as outcome, a lost one 0, and any other state text is left
    // pending.
    const double outcome = state == QLatin1String("won")    ? 1.85
                           : state == QLatin1String("lost") ? 0
                                                            : OutcomePending;
    const int id = makeSingle(db, w, 1.85, 100, outcome);
    SettleBets(db);
    return id;
}

} // namespace

TEST(BetBookkeeping, ReversalsTakeBackExactlyWhatTheBetAdded)
{
    // Balances after settling, before the command: pending 1000, won 1185, lost 1000, bonus 1050.
    struct Case {
        const char* state;
        bool toPending; // else delete
        // Expected return; false means the command refused and left the bet as it was.
        bool changes;
        // Expected balance after the command minus the balance before it.
        double change;
    };
    // Delete gives back what the bet added net of stake: a won single loses its 85 profit, and a
    // pending or lost one returns its 100 stake. Back to pending keeps the stake taken, so it
    // removes the whole 185 of a won bet and nothing from a lost one, and a bonus is refused.
    const Case cases[] = {
        {"pending", false, true, +100}, {"won", false, true, -85},  {"lost", false, true, +100},
        {"bonus", false, true, -50},    {"pending", true, true, 0}, {"won", true, true, -185},
        {"lost", true, true, 0},        {"bonus", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.toPending ? " back to pending" : " deleted"));
        // A fresh context per case keeps balances, prompts and events from leaking between cases.
        TestContext t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const int id = makeState(t.db(), w, QString::fromLatin1(c.state));
        const double before = accountBalance(t.db(), w.account);
        // -1 is passed as the leg for a single.
        const bool changed = c.toPending ? ToPendingBet(t.ctx(), id, -1) : DeleteBet(t.ctx(), id);
        EXPECT_EQ(changed, c.changes);
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account) - before, c.change);
        const QList<BetRecord> rows = ReadBet(t.db(), id);
        if (!c.toPending) {
            EXPECT_TRUE(rows.isEmpty());
        } else if (c.changes) {
            // Back to pending leaves one row with outcome, booked flag and payment cleared, ready
            // to settle again.
            ASSERT_EQ(rows.size(), 1);
            EXPECT_DOUBLE_EQ(rows.at(0).outcome, OutcomePending);
            EXPECT_FALSE(rows.at(0).calc);
            EXPECT_TRUE(rows.at(0).payment.isNull());
        } else {
            EXPECT_TRUE(t.prompter().shown.isEmpty()); // a bonus is refused without a question
            EXPECT_TRUE(rows.at(0).calc);
        }
    }
}

TEST(BetBookkeeping, ReverseAmountReadsStakePaymentAndBooking)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int pending = makeSingle(t.db(), w, 1.85, 100);
    const int won = makeSingle(t.db(), w, 1.85, 100, 1.85);
    const int bonus = makeBonus(t.db(), w, 50);
    SettleBets(t.db());
    // ReverseAmount is what the command takes off the account, so the balance moves by its
    // negative: -100 on deleting the pending single gives its stake back, and 0 on setting it to
    // pending changes nothing.
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), pending, ReverseForDelete), -100);
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), pending, ReverseForPending), 0);
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), won, ReverseForDelete), 85);
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), won, ReverseForPending), 185);
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), bonus, ReverseForDelete), 50);
    // An id with no bet yields 0.
    EXPECT_DOUBLE_EQ(ReverseAmount(t.db(), 999, ReverseForDelete), 0);
}

TEST(BetBookkeeping, OneLegOfAnExpressBackToPendingUnbooksTheWholeBet)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    // All three legs won at stake 10 book 10 × 2.0 × 1.5 × 1.8 = 54 over 1000.
    const int id = makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5, 1.8}, {2.0, 1.5, 1.8}, 10);
    SettleBets(t.db());
    ASSERT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1054);

    // Only leg 1 goes back to pending, yet the whole bet is unbooked and its 54 taken back.
    EXPECT_TRUE(ToPendingBet(t.ctx(), id, 1));

    const QList<BetRecord> legs = ReadBet(t.db(), id);
    ASSERT_EQ(legs.size(), 3);
    EXPECT_DOUBLE_EQ(legs.at(0).outcome, 2.0);
    EXPECT_DOUBLE_EQ(legs.at(1).outcome, OutcomePending);
    EXPECT_DOUBLE_EQ(legs.at(2).outcome, 1.8);
    for (const BetRecord& leg : legs) {
        EXPECT_FALSE(leg.calc);
        EXPECT_TRUE(leg.payment.isNull());
    }
    // A tolerance is used because the booked amount came from a product of doubles.
    EXPECT_NEAR(accountBalance(t.db(), w.account), 1000, 1e-9);
    EXPECT_EQ(t.events().lastIds(), QList<int>{id});
    EXPECT_EQ(t.events().lastSelect(), id);

    // Settled again with the leg returned, the express pays 26 this time.
    t.db().exec(QStringLiteral("update bets set outcome_bet=1 where id_bet=:1 and param3_bet=1"), {id});
    // With the row whose param3_bet is 1 set to outcome 1, settlement books 10 × 2.0 × 1 × 1.8 =
    // 36, hence 1036.
    SettleBets(t.db());
    EXPECT_NEAR(accountBalance(t.db(), w.account), 1036, 1e-9);
}

TEST(BetBookkeeping, SurebetLegsAreReversedOnTheirOwnAccounts)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int bookie2 = makeBookmaker(t.db(), QStringLiteral("Second"));
    const int account2 = makeAccount(t.db(), bookie2, QStringLiteral("EUR"), 500);
    // Leg 0 won (payment 110) on the first account, leg 1 still pending on the second.
    const int id = makeSurebet(
        t.db(), w, {{w.bookie, w.account, 2.1, 100, 2.1}, {bookie2, account2, 2.0, 105, OutcomePending}});
    SettleBets(t.db());
    // Only the first account moved, by 100 × 2.1 = 210; the second leg is still pending.
    ASSERT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);

    EXPECT_TRUE(ToPendingBet(t.ctx(), id, 0));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);
    EXPECT_FALSE(ReadBet(t.db(), id).at(0).calc);

    SettleBets(t.db()); // nothing to book: leg 0 is pending again
    t.db().exec(QStringLiteral("update bets set outcome_bet=2.1 where id_bet=:1 and param3_bet=0"), {id});
    SettleBets(t.db());
    ASSERT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);

    // Delete: the booked leg gives back its payment, the pending leg its stake.
    EXPECT_TRUE(DeleteBet(t.ctx(), id, 77));
    // 1210 - 110 on the first account and 500 + 105 on the second.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1100);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 605);
    EXPECT_TRUE(ReadBet(t.db(), id).isEmpty());
    // The deleted bet is announced with the following row's bet to select.
    EXPECT_EQ(t.events().lastIds(), QList<int>{id});
    EXPECT_EQ(t.events().lastSelect(), 77);
}

TEST(BetBookkeeping, QuestionsAskFirstAndNoChangesNothing)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int id = makeSingle(t.db(), w, 1.85, 100, 1.85);
    SettleBets(t.db());
    // Two scripted answers of no, taken in order by the pending question and then the delete
    // question.
    t.prompter().answers << false << false;

    EXPECT_FALSE(ToPendingBet(t.ctx(), id, -1));
    EXPECT_FALSE(DeleteBet(t.ctx(), id, 5));

    ASSERT_EQ(t.prompter().shown.size(), 2);
    EXPECT_EQ(t.prompter().shown.at(0).text, t.ctx().lang[85] + QStringLiteral("?"));
    EXPECT_EQ(t.prompter().shown.at(1).text, t.ctx().lang[84] + QStringLiteral("?"));
    EXPECT_EQ(t.prompter().shown.at(1).caption, t.ctx().lang[3]);
    EXPECT_TRUE(t.events().bets.isEmpty());
    EXPECT_TRUE(ReadBet(t.db(), id).at(0).calc);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1185);
}

TEST(BetBookkeeping, AFailureInsideRollsBackBalancesAndBets)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int bookie2 = makeBookmaker(t.db(), QStringLiteral("Second"));
    const int account2 = makeAccount(t.db(), bookie2, QStringLiteral("EUR"), 500);
    // Leg 1 is lost at outcome 0, so after settlement it is booked with payment -105.
    const int id =
        makeSurebet(t.db(), w, {{w.bookie, w.account, 2.1, 100, 2.1}, {bookie2, account2, 2.0, 105, 0}});
    SettleBets(t.db());
    ASSERT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);

    // Deleting fails after both accounts were written; putting back fails at the account, after the bet.
    t.db().exec(QStringLiteral("create trigger fail_delete before delete on bets "
                               "begin select raise(abort, 'disk full'); end"));
    // Aborts only balance updates on the second account.
    t.db().exec(QStringLiteral("create trigger fail_account before update of money_account on accounts "
                               "when old.id_account=%1 begin select raise(abort, 'disk full'); end")
                    .arg(account2));

    // Each failure is reported as lang[1] followed by the trigger's message, so the error list
    // holds that pair twice.
    EXPECT_FALSE(DeleteBet(t.ctx(), id));
    EXPECT_FALSE(ToPendingBet(t.ctx(), id, 1));

    EXPECT_EQ(t.prompter().errors(), (QStringList{t.ctx().lang[1], QStringLiteral("disk full"),
                                                  t.ctx().lang[1], QStringLiteral("disk full")}));
    // Balances and the lost leg's row are as settled, so the writes each command made before its
    // failure were rolled back.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);
    const QList<BetRecord> legs = ReadBet(t.db(), id);
    ASSERT_EQ(legs.size(), 2);
    EXPECT_TRUE(legs.at(1).calc);
    EXPECT_DOUBLE_EQ(legs.at(1).outcome, 0);
    EXPECT_DOUBLE_EQ(legs.at(1).payment.toDouble(), -105);
}

TEST(BetBookkeeping, DeleteJoinsTheEditorsTransaction)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int id = makeSingle(t.db(), w, 1.85, 100, 1.85);
    SettleBets(t.db());
    {
        // An edit that fails after the old bet was deleted leaves the old bet and its money.
        Transaction edit = t.db().transaction();
        // Runs inside the caller's open transaction, so the delete is visible here but not
        // committed.
        EXPECT_TRUE(DeleteSelectedBet(t.db(), id));
        EXPECT_EQ(betCount(t.db()), 0);
    }
    // Leaving the block without commit undoes the delete and its balance change together.
    EXPECT_EQ(betCount(t.db()), 1);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1185);
    {
        Transaction edit = t.db().transaction();
        EXPECT_TRUE(DeleteSelectedBet(t.db(), id));
        // The replacement reuses the old id, with odds 2.0 and no outcome yet.
        makeSingle(t.db(), w, 2.0, 100, OutcomePending, id);
        edit.commit();
    }
    // The old won single's 85 is taken back and the pending replacement adds nothing.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1100);
    EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).odds, 2.0);
    EXPECT_FALSE(DeleteSelectedBet(t.db(), 999));
}
