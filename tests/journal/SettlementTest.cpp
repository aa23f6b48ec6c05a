/*
 * Tests bet settlement. SettleBets scans the unbooked rows and derives each settled bet's profit
 * from its stake and outcome factors. It credits the stake plus that profit to the bet's account,
 * marks the rows booked and reports counts and ids in a SettlementResult. Other tests exercise the
 * calculation helpers SettleRow, SettleExpress and SettleSystem directly, along with BookPayment's
 * joint write of account and bet, and ApplyEventOutcome, which copies one event result onto the
 * matching rows. Outcomes are multipliers: 0 lost, 1 returned, the odds for a win, 0.5 for a half
 * loss and (1 + odds) / 2 for a half win.
 */
#include "journal/BetCommands.h"
#include "journal/Settlement.h"

#include "core/MoneyMath.h"
#include "journal/BetCodes.h"
#include "journal/Combinations.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace
{

// Returns the stored payment of one row of the bet; leg indexes ReadBet's rows, so 0 is the only
// row of a single.
double payment(Database& db, int betId, int leg = 0)
{
    return ReadBet(db, betId).at(leg).payment.toDouble();
}

// True once that row carries the booked (calc) flag.
bool booked(Database& db, int betId, int leg = 0)
{
    return ReadBet(db, betId).at(leg).calc;
}

} // namespace

TEST(Settlement, SinglesPayProfitAndCreditStakePlusProfit)
{
    struct Case {
        const char* name;
        double odds, stake, outcome, payment, credit;
    };
    // Payment is stake × (outcome − 1) and the credit is stake plus payment. For example, the half
    // win pays 100 × 0.425 = 42.5 and credits 142.5, 10 × 0.333 rounds to 3.33, and the lay case
    // pays 20 × 0.475 = 9.5.
    const Case cases[] = {
        {"win", 1.85, 100, 1.85, 85, 185},
        {"loss", 1.85, 100, 0, -100, 0},
        {"return", 1.85, 100, 1, 0, 100},
        {"half win", 1.85, 100, 1.425, 42.5, 142.5},
        {"half loss", 1.85, 100, 0.5, -50, 50},
        {"rounded to cents", 1.333, 10, 1.333, 3.33, 13.33},
        {"lay won: liability 20 at 1.475", 1.475, 20, 1.475, 9.5, 29.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const int id = makeSingle(t.db(), w, c.odds, c.stake, c.outcome);
        // Each case has its own database, so exactly one booking is expected.
        EXPECT_EQ(SettleBets(t.db()).booked, 1);
        EXPECT_TRUE(booked(t.db(), id));
        EXPECT_DOUBLE_EQ(payment(t.db(), id), c.payment);
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + c.credit);
    }
}

TEST(Settlement, APassSumsManyCentCreditsExactlyIntoTheBalance)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 0.1);
    // 3,000 credits of 0.3, 0.1 and 0.2 cents-wise: a binary running sum drifts off the cent.
    const QList<double> stakes{0.1, 0.05, 0.1};
    // The pattern repeats every three bets: 0.1 at 3 credits 0.3, 0.05 at 2 credits 0.1 and 0.1 at
    // 2 credits 0.2. 1000 rounds give 600, plus the opening 0.1, for 600.1.
    const QList<double> odds{3, 2, 2};
    // The inserts run in one transaction that is committed before SettleBets reads the rows.
    Transaction tx = t.db().transaction();
    for (int i = 0; i < 3000; ++i) {
        makeSingle(t.db(), w, odds.at(i % 3), stakes.at(i % 3), odds.at(i % 3), 2 * i + 2);
    }
    tx.commit();
    EXPECT_EQ(SettleBets(t.db()).booked, 3000);
    // EXPECT_EQ rather than DOUBLE_EQ: the balance must equal 600.1 exactly.
    EXPECT_EQ(accountBalance(t.db(), w.account), 600.1);
}

TEST(Settlement, PendingSingleStaysUnbooked)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    // Without an outcome argument the single stays pending, so nothing is booked and the balance
    // keeps its 1000.
    const int id = makeSingle(t.db(), w, 1.85, 100);
    EXPECT_EQ(SettleBets(t.db()).booked, 0);
    EXPECT_FALSE(booked(t.db(), id));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
}

TEST(Settlement, AnUnreadableOutcomeCountsAsPendingNotAsALoss)
{
    // Each stored value is something other than a number, and each must be treated like a pending
    // outcome.
    for (const char* stored : {"NULL", "''", "'won'"}) {
        SCOPED_TRACE(stored);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db());
        const int single = makeSingle(t.db(), w, 1.85, 100);
        // An express whose second leg is unreadable waits like one with a pending leg, though its
        // first leg is lost.
        const int express = makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {0, 1.5}, 50);
        // The %1 text is spliced in raw so that NULL, an empty string or text reaches the column;
        // param3_bet=1 picks the express row that ReadBet returns at index 1.
        t.db().exec(
            QStringLiteral("update bets set outcome_bet=%1 where id_bet=%2 or (id_bet=%3 and param3_bet=1)")
                .arg(QLatin1String(stored))
                .arg(single)
                .arg(express));
        // Neither bet books: the express's lost first leg does not settle it while another leg is
        // unreadable.
        EXPECT_EQ(SettleBets(t.db()).booked, 0);
        EXPECT_FALSE(booked(t.db(), single));
        EXPECT_FALSE(booked(t.db(), express));
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
    }
}

TEST(Settlement, ExpressesPayTheProductOnceNoLegIsPending)
{
    const double pending = OutcomePending;
    struct Case {
        const char* name;
        QList<double> outcomes;
        bool books;
        double payment;
    };
    // With stake 10: all won gives 10 × 2 × 1.5 × 1.8 = 54, for a payment of 44; one returned
    // gives 36 → 26; one half lost gives 18 → 8; any lost leg gives −10.
    const QList<double> odds = {2.0, 1.5, 1.8};
    const Case cases[] = {
        {"all won", {2.0, 1.5, 1.8}, true, 44},
        {"one returned", {2.0, 1, 1.8}, true, 26},
        {"all returned", {1, 1, 1}, true, 0},
        {"one half lost", {2.0, 0.5, 1.8}, true, 8},
        {"one lost", {2.0, 0, 1.8}, true, -10},
        {"lost leg beside a pending one", {0, pending, 1.8}, false, 0},
        {"won legs beside a pending one", {2.0, pending, 1.8}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const int id = makeMultiLeg(t.db(), w, BetExpress, odds, c.outcomes, 10);
        EXPECT_EQ(SettleBets(t.db()).booked, c.books ? 1 : 0);
        // Every row of the express carries the same booked flag and the same whole-bet payment.
        for (const BetRecord& leg : ReadBet(t.db(), id)) {
            EXPECT_EQ(leg.calc, c.books);
            if (c.books) {
                EXPECT_NEAR(leg.payment.toDouble(), c.payment, 1e-9);
            }
        }
        // A booked express credits its stake of 10 plus the payment.
        EXPECT_NEAR(accountBalance(t.db(), w.account), 1000 + (c.books ? 10 + c.payment : 0), 1e-9);
    }
}

TEST(Settlement, SystemsPayEveryCombinationAsAnExpress)
{
    const double pending = OutcomePending;
    struct Case {
        const char* name;
        int k;
        double stake;
        QList<double> odds, outcomes;
        bool books;
        double payment;
    };
    // The stake is split evenly over the C(n, k) expresses. For 2 of 3 all won, shares of 10 pay
    // 20 + 26 + 17 = 63.
    const Case cases[] = {
        // Shares of 10: {1,2} pays 10 × 3.0 − 10, {1,3} and {2,3} lose their 10 each.
        {"2 of 3, third leg lost", 2, 30, {2.0, 1.5, 1.8}, {2.0, 1.5, 0}, true, 0},
        {"2 of 3, all won", 2, 30, {2.0, 1.5, 1.8}, {2.0, 1.5, 1.8}, true, 63},
        {"2 of 3, a leg pending", 2, 30, {2.0, 1.5, 1.8}, {2.0, pending, 1.8}, false, 0},
        // Shares of 10/3: {1,2} pays 10/3 × 1.21, the others lose 10/3 each: −2.6333… → −2.63.
        {"2 of 3, rounded to cents", 2, 10, {1.7, 1.3, 1.8}, {1.7, 1.3, 0}, true, -2.63},
        // 1 of 3 is three singles of 10.
        {"1 of 3", 1, 30, {2.0, 1.5, 1.8}, {2.0, 0, 1.8}, true, 8},
        // Shares of 7.5: {1,2,3} pays 7.5 × 8 − 7.5, the three with leg 4 lose.
        {"3 of 4, one lost", 3, 30, {2.0, 2.0, 2.0, 2.0}, {2.0, 2.0, 2.0, 0}, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        // The last argument is k, the size of each combination.
        const int id = makeMultiLeg(t.db(), w, BetSystem, c.odds, c.outcomes, c.stake, c.k);
        EXPECT_EQ(SettleBets(t.db()).booked, c.books ? 1 : 0);
        for (const BetRecord& leg : ReadBet(t.db(), id)) {
            EXPECT_EQ(leg.calc, c.books);
            if (c.books) {
                EXPECT_DOUBLE_EQ(leg.payment.toDouble(), c.payment);
            }
        }
        // The account receives the whole stake plus the payment, e.g. 30 + 63 when all legs are
        // won.
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + (c.books ? c.stake + c.payment : 0));
    }
}

TEST(Settlement, SystemWithKNotBelowItsLegsStopsThePassKeepingWhatWasBooked)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db());
    const int before = makeSingle(t.db(), w, 2.0, 10, 2.0);
    // With k equal to its three legs, this system is invalid.
    const int system = makeMultiLeg(t.db(), w, BetSystem, {2.0, 1.5, 1.8}, {2.0, 1.5, 1.8}, 30, 3);
    const int after = makeSingle(t.db(), w, 2.0, 10, 2.0);

    // The pass stops at the invalid system: the single before it books, but the one after it does
    // not, so the balance rises only by the first single's 20.
    const SettlementResult result = SettleBets(t.ctx());

    EXPECT_EQ(result.booked, 1);
    EXPECT_EQ(result.invalidSystemBet, system);
    // Exactly one error is shown; its text and caption come from the context's lang table.
    EXPECT_EQ(t.prompter().errors(), QStringList{t.ctx().lang[88]});
    EXPECT_EQ(t.prompter().last().caption, t.ctx().lang[1]);
    EXPECT_TRUE(booked(t.db(), before));
    EXPECT_FALSE(booked(t.db(), system));
    EXPECT_FALSE(booked(t.db(), after));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1020);
}

TEST(Settlement, SurebetLegsAreBookedToTheirOwnAccountsEachWhenItsOutcomeIsKnown)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int bookie2 = makeBookmaker(t.db(), QStringLiteral("Second"));
    const int account2 = makeAccount(t.db(), bookie2, QStringLiteral("EUR"), 500);
    // Each surebet leg names its own bookmaker and account. The first leg, 100 won at 2.1, pays
    // 110 and credits 210 to w.account; the second leg is pending.
    const int id = makeSurebet(
        t.db(), w, {{w.bookie, w.account, 2.1, 100, 2.1}, {bookie2, account2, 2.0, 105, OutcomePending}});

    EXPECT_EQ(SettleBets(t.db()).booked, 1);
    EXPECT_TRUE(booked(t.db(), id, 0));
    EXPECT_FALSE(booked(t.db(), id, 1));
    EXPECT_DOUBLE_EQ(payment(t.db(), id, 0), 110);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);

    // The second leg is now marked lost, which pays −105 and credits 0 to account2.
    t.db().exec(QStringLiteral("update bets set outcome_bet=0 where id_bet=:1 and param3_bet=1"), {id});
    // Only the newly settled leg counts; the leg booked on the first pass is not booked again.
    EXPECT_EQ(SettleBets(t.db()).booked, 1);
    EXPECT_DOUBLE_EQ(payment(t.db(), id, 1), -105);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);
}

TEST(Settlement, ThePassNamesEachBetItBooksOnce)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int single = makeSingle(t.db(), w, 1.85, 100, 1.85);
    const int pending = makeSingle(t.db(), w, 2.0, 10);
    const int surebet =
        makeSurebet(t.db(), w, {{w.bookie, w.account, 2.1, 100, 2.1}, {w.bookie, w.account, 2.0, 105, 0}});
    const int express = makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10);

    const SettlementResult result = SettleBets(t.db());
    // Two surebet legs are two bookings of one bet.
    EXPECT_EQ(result.booked, 4);
    // bookedBets lists each bet id once, so three ids stand for four bookings.
    EXPECT_EQ(result.bookedBets.size(), 3);
    EXPECT_EQ(QSet<int>(result.bookedBets.begin(), result.bookedBets.end()),
              (QSet<int>{single, surebet, express}));
    EXPECT_FALSE(result.bookedBets.contains(pending));
    // A second pass finds nothing left to book.
    EXPECT_TRUE(SettleBets(t.db()).bookedBets.isEmpty());
}

TEST(Settlement, ASecondPassBooksNothingMore)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    makeSingle(t.db(), w, 1.85, 100, 1.85);
    makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10);
    // The 2 of 3 system with its third leg lost pays 0 and so credits its 30.
    makeMultiLeg(t.db(), w, BetSystem, {2.0, 1.5, 1.8}, {2.0, 1.5, 0}, 30, 2);
    makeBonus(t.db(), w, 50);

    EXPECT_EQ(SettleBets(t.db()).booked, 3);
    const double balance = accountBalance(t.db(), w.account);
    // The balance gains 185 from the single, 30 from the express, 30 from the system and 50 from
    // the bonus, although booked counts 3.
    EXPECT_DOUBLE_EQ(balance, 1000 + 185 + 30 + 30 + 50);
    EXPECT_EQ(SettleBets(t.db()).booked, 0);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), balance);
}

TEST(Settlement, AFailedPassBooksNothingAndTheNextPassBooksOnce)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int first = makeSingle(t.db(), w, 1.85, 100, 1.85);
    const int second = makeSingle(t.db(), w, 2.0, 10, 2.0);
    // Marking the second bet fails after the first bet and the second's account were written.
    t.db().exec(
        QStringLiteral("create trigger fail_mark before update of calc_bet on bets when new.id_bet=%1 "
                       "begin select raise(abort, 'disk full'); end")
            .arg(second));

    // The whole pass is undone: the first bet's mark and the account credits are rolled back, so
    // booked reports 0.
    EXPECT_EQ(SettleBets(t.ctx()).booked, 0);
    EXPECT_TRUE(t.events().bets.isEmpty()); // nothing booked, nothing announced
    EXPECT_EQ(t.prompter().errors().size(), 1);
    // The error shown carries the database's abort message.
    EXPECT_TRUE(t.prompter().errors().first().contains(QStringLiteral("disk full")));
    EXPECT_FALSE(booked(t.db(), first));
    EXPECT_FALSE(booked(t.db(), second));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);

    t.db().exec(QStringLiteral("drop trigger fail_mark"));
    EXPECT_EQ(SettleBets(t.ctx()).booked, 2);
    // The next pass books what the failed one left, and names both bets for the list to follow.
    ASSERT_EQ(t.events().bets.size(), 1);
    EXPECT_EQ(t.events().lastIds(), (QList<int>{first, second}));
    EXPECT_EQ(t.events().lastSelect(), 0);
    // Once the trigger is gone the pass adds 185 and 20, as if the failed pass had never run.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + 185 + 20);
}

TEST(Settlement, BookPaymentWritesTheAccountAndTheBetTogether)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int id = makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10);
    // With this trigger in place, every update of calc_bet fails.
    t.db().exec(QStringLiteral("create trigger fail_mark before update of calc_bet on bets "
                               "begin select raise(abort, 'locked'); end"));
    // The failing mark makes BookPayment throw DbError, and the balance shows that the account
    // credit was not kept.
    EXPECT_THROW(BookPayment(t.db(), w.account, id, 20, -1, 30), DbError);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);

    t.db().exec(QStringLiteral("drop trigger fail_mark"));
    // The account gains the last argument, 30, and every row of the bet gets the payment 20 and
    // the booked flag.
    BookPayment(t.db(), w.account, id, 20, -1, 30);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1030);
    for (const BetRecord& leg : ReadBet(t.db(), id)) {
        EXPECT_TRUE(leg.calc);
        EXPECT_DOUBLE_EQ(leg.payment.toDouble(), 20);
    }
}

TEST(Settlement, EventOutcomeGoesToEveryUnbookedRowOfTheEventMarketAndBookmaker)
{
    TestContext t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    const int single1 = makeSingle(db, w, 1.8, 10);
    const int single2 = makeSingle(db, w, 2.2, 10);
    const int express = makeMultiLeg(db, w, BetExpress, {1.5, 3.0}, {OutcomePending, OutcomePending}, 10);
    // Shifting team1 makes the express's second row a different event, so the event outcome must
    // skip it.
    db.exec(QStringLiteral("update bets set id_team1_bet=id_team1_bet+100 where id_bet=:1 and param3_bet=1"),
            {express});
    BetWorld elsewhere = w;
    // The same event at another bookmaker must stay untouched.
    elsewhere.bookie = makeBookmaker(db, QStringLiteral("Other"));
    const int otherBookie = makeSingle(db, elsewhere, 1.9, 10);
    const int alreadyBooked = makeSingle(db, w, 1.7, 10, 0);
    // An already booked row keeps its stored outcome 0.
    db.exec(QStringLiteral("update bets set calc_bet=1, payment_bet=-10 where id_bet=:1"), {alreadyBooked});

    // Choice 4 is a half win, worked out against each row's own odds: 1.8 → 1.4, 2.2 → 1.6, 1.5 →
    // 1.25. The note goes only to the named row, while the result goes to every matching row.
    ASSERT_TRUE(
        ApplyEventOutcome(t.ctx(), single1, 0, QStringLiteral("late goal"), QStringLiteral("2:1"), 4));

    EXPECT_DOUBLE_EQ(ReadBet(db, single1).at(0).outcome, 1.4);
    EXPECT_EQ(ReadBet(db, single1).at(0).note, QStringLiteral("late goal"));
    EXPECT_EQ(ReadBet(db, single1).at(0).result, QStringLiteral("2:1"));
    EXPECT_DOUBLE_EQ(ReadBet(db, single2).at(0).outcome, 1.6);
    EXPECT_EQ(ReadBet(db, single2).at(0).note, QString());
    EXPECT_EQ(ReadBet(db, single2).at(0).result, QStringLiteral("2:1"));
    EXPECT_DOUBLE_EQ(ReadBet(db, express).at(0).outcome, 1.25);
    EXPECT_DOUBLE_EQ(ReadBet(db, express).at(1).outcome, OutcomePending);
    EXPECT_DOUBLE_EQ(ReadBet(db, otherBookie).at(0).outcome, OutcomePending);
    EXPECT_DOUBLE_EQ(ReadBet(db, alreadyBooked).at(0).outcome, 0);
    // ApplyEventOutcome only records outcomes; nothing is booked, so the balance is unchanged.
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000);
    EXPECT_TRUE(t.prompter().errors().isEmpty());
}

TEST(Settlement, EventOutcomeChoicesFollowEachRowsOdds)
{
    struct Case {
        int choice;
        double outcome;
    };
    // At odds 2.5: 1 won → 2.5, 2 lost → 0, 3 returned → 1, 4 half won → (1 + 2.5) / 2 = 1.75, 5
    // half lost → 0.5.
    const Case cases[] = {{1, 2.5}, {2, 0}, {3, 1}, {4, 1.75}, {5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        TestContext t;
        const BetWorld w = BetWorld::make(t.db());
        const int id = makeSingle(t.db(), w, 2.5, 10);
        EXPECT_TRUE(ApplyEventOutcome(t.ctx(), id, 0, QString(), QString(), c.choice));
        EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, c.outcome);
    }
}

TEST(Settlement, EventOutcomeOfAMissingRowShowsTheMessageAndChangesNothing)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db());
    const int id = makeSingle(t.db(), w, 2.5, 10);
    // A single has no row at index 1, so the call fails, shows the message and leaves the outcome
    // pending.
    EXPECT_FALSE(ApplyEventOutcome(t.ctx(), id, 1, QString(), QString(), 1));
    EXPECT_EQ(t.prompter().errors(), QStringList{t.ctx().lang[5]});
    EXPECT_EQ(t.prompter().last().caption, t.ctx().lang[1]);
    EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, OutcomePending);
}

namespace
{

// A single at an exchange as the bet dialog stores it: odds and stake folded with the side's
// commission.
int makeExchangeSingle(Database& db, const BetWorld& w, int side, double odds, double stake,
                       double commission, int choice)
{
    // FoldCommission turns the typed odds and stake into the values that are stored for the side.
    const OddsStake folded = FoldCommission(side, odds, stake, commission);
    // The new id is the highest stored id plus 2, which is 2 on an empty table.
    const int id = toInt(db.scalar(QStringLiteral("select ifnull(max(id_bet),0)+2 from bets")));
    // The outcome is derived from the folded odds, matching what the row stores.
    BetRecord b = w.bet(id, BetSingle, folded.odds, folded.stake, OutcomeValue(choice, folded.odds));
    b.side = side;
    b.commission = commission;
    InsertBetRecord(db, b);
    return id;
}

} // namespace

TEST(Settlement, PaymentsAreExactFromTheTypedDecimalsAndRoundHalfAwayFromZero)
{
    struct Case {
        const char* name;
        double odds, stake;
        int choice;
        double payment;
    };
    // Profit is computed in decimal as stake × (outcome − 1), so a typed 1.005 gives exactly
    // 0.005, which rounds up to 0.01. 3 × 0.335 = 1.005 → 1.01, and negatives round away from
    // zero: −0.025 → −0.03.
    const Case cases[] = {
        {"1 at 1.005 wins 0.005", 1.005, 1, 1, 0.01},     {"1 at 1.015 wins 0.015", 1.015, 1, 1, 0.02},
        {"1 at 1.025 wins 0.025", 1.025, 1, 1, 0.03},     {"1 at 1.035 wins 0.035", 1.035, 1, 1, 0.04},
        {"1 at 1.045 wins 0.045", 1.045, 1, 1, 0.05},     {"1 at 1.055 wins 0.055", 1.055, 1, 1, 0.06},
        {"1 at 1.065 wins 0.065", 1.065, 1, 1, 0.07},     {"3 at 1.335 wins 1.005", 1.335, 3, 1, 1.01},
        {"1 at 1.01 half won: 0.005", 1.01, 1, 4, 0.01},  {"10 at 1.85 half won", 1.85, 10, 4, 4.25},
        {"0.05 half lost: -0.025", 2.0, 0.05, 5, -0.03},  {"100 half lost", 1.85, 100, 5, -50},
        {"lost stake as stored", 1.85, 12.34, 2, -12.34}, {"returned", 1.85, 12.34, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = SettleRow(c.stake, OutcomeValue(c.choice, c.odds));
        ASSERT_TRUE(p.has_value());
        // Exact equality: the rounded profit must be the cent value itself.
        EXPECT_EQ(p->profit, c.payment);
        EXPECT_DOUBLE_EQ(p->credit, c.stake + c.payment);
    }
}

TEST(Settlement, ExchangeRowsPayFromTheTypedOddsAndCommission)
{
    struct Case {
        const char* name;
        int side;
        double odds, stake, commission;
        int choice;
        double payment;
    };
    // A lost lay pays the liability, e.g. 6.10 × (6.4 − 1) = 32.94. A half-won lay pays half its
    // net win: 9.5 / 2 = 4.75. At 2 % commission, 2 × 0.98 = 1.96.
    const Case cases[] = {
        // The lay stake less commission: 6.10 × 0.95 = 5.795, 1.10 × 0.95 = 1.045.
        {"lay 6.4 for 6.10 at 5 % won", SideLay, 6.4, 6.10, 5, 1, 5.8},
        {"lay 3.7 for 1.10 at 5 % won", SideLay, 3.7, 1.10, 5, 1, 1.05},
        {"lay 3 for 10 at 5 % won", SideLay, 3.0, 10, 5, 1, 9.5},
        {"lay 3 for 10 at 5 % half won", SideLay, 3.0, 10, 5, 4, 4.75},
        {"lay 25.005 for 2 at 2 % won", SideLay, 25.005, 2, 2, 1, 1.96},
        {"lay 6.4 for 6.10 lost: the liability", SideLay, 6.4, 6.10, 5, 2, -32.94},
        {"lay half lost: half the liability", SideLay, 3.0, 10.05, 5, 5, -10.05},
        // (2.5 − 1) × 0.95 = 1.425 per unit: 3 × 1.425 = 4.275.
        {"back 2.5 for 3 at 5 % won", SideBack, 2.5, 3, 5, 1, 4.28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const int id = makeExchangeSingle(t.db(), w, c.side, c.odds, c.stake, c.commission, c.choice);
        // The row is read before settling so that the expected credit uses the stored stake, not
        // the typed one.
        const BetRecord stored = ReadBet(t.db(), id).first();
        EXPECT_EQ(SettleBets(t.db()).booked, 1);
        EXPECT_EQ(payment(t.db(), id), c.payment);
        EXPECT_NEAR(accountBalance(t.db(), w.account), 1000 + stored.stake + c.payment, 1e-9);
    }
}

TEST(Settlement, ExpressesAndSystemsRoundTheirExactProfitOnce)
{
    const double pending = OutcomePending;
    // Express: 1 × 1.5 × 1.67 − 1 = 1.505; 10 × 2 × 1.425 (half won) − 10 = 18.5.
    EXPECT_EQ(SettleExpress(1, {1.5, 1.67}), 1.51);
    EXPECT_EQ(SettleExpress(10, {2.0, OutcomeValue(4, 1.85)}), 18.5);
    EXPECT_EQ(SettleExpress(10, {2.0, 0.5, 1}), 0);
    // A pending leg leaves the express unsettled even beside a lost one, and a lost leg otherwise
    // costs the whole stake.
    EXPECT_EQ(SettleExpress(10.01, {0, pending}), std::nullopt);
    EXPECT_EQ(SettleExpress(10.01, {0, 2.0}), -10.01);
    // System 2 of 3, stake 3: {1,3} pays 1 × 1.005 × 3 − 1 = 2.015, the two with the lost leg
    // lose 1 each: 0.015.
    EXPECT_EQ(SettleSystem(3, 2, {1.005, 0, 3.0}), 0.02);
    // Shares of 10/3 of which {1,2} pays 10/3 × 1.21: −2.6333… → −2.63.
    EXPECT_EQ(SettleSystem(10, 2, {1.7, 1.3, 0}), -2.63);
    // A pending leg blocks the system even when another leg is lost.
    EXPECT_EQ(SettleSystem(30, 2, {2.0, pending, 0}), std::nullopt);
}

TEST(Settlement, SystemsPayWhatTheirExpressesPayTogether)
{
    // Every express walked one by one with NthCombination, summed exactly: the reference.
    const auto walked = [](double stake, int k, const QList<double>& outcomes) {
        const int n = outcomes.size();
        const qint64 count = CombinationCountOrMinusOne(n, k);
        const ExactDecimal s = ExactDecimal::fromDouble(stake);
        ExactDecimal total;
        for (qint64 m = 1; m <= count; ++m) {
            ExactDecimal factor(1);
            bool lost = false;
            for (int position : NthCombination(n, k, m)) {
                const double o = outcomes.at(position - 1);
                lost = lost || o == 0;
                // Returned legs (1) leave the product unchanged and lost legs mark the whole
                // express lost.
                if (o > 1 || o == 0.5) {
                    factor = factor * ExactDecimal::fromDouble(o);
                }
            }
            total = total + (lost ? -s : s * factor - s);
        }
        return total.dividedToCents(ExactDecimal(count));
    };
    // A fixed seed makes the 300 rounds the same on every run.
    std::mt19937 random(7);
    const double odds[] = {1.05, 1.335, 1.5, 1.85, 2.0, 2.75, 3.1, 4.2};
    for (int round = 0; round < 300; ++round) {
        const int n = 3 + int(random() % 7);
        // n ranges from 3 to 9 and k from 1 to n − 1, so k never reaches n.
        const int k = 1 + int(random() % unsigned(n - 1));
        QList<double> outcomes;
        for (int i = 0; i < n; ++i) {
            const double o = odds[random() % 8];
            const int choice = 1 + int(random() % 5);
            // About a third of the legs get a random choice; the rest are won at their odds.
            outcomes << OutcomeValue(random() % 3 == 0 ? choice : 1, o);
        }
        // The stake ranges from 0.01 to 100.00 in whole cents.
        const double stake = double(1 + random() % 10000) / 100;
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " n " << n << " k " << k << " stake " << stake);
        EXPECT_EQ(SettleSystem(stake, k, outcomes), walked(stake, k, outcomes));
    }
}

TEST(Settlement, LargeSystemsSettleWithoutWalkingEveryExpress)
{
    // 40 legs, 20 of each: 137,846,528,820 expresses, every one won at 1.5: each pays 1.5^20.
    EXPECT_EQ(SettleSystem(1, 20, QList<double>(40, 1.5)), 3324.26);
    // 66 legs taken 33 (the count still fits 64 bits), all returned: nothing won or lost.
    EXPECT_EQ(SettleSystem(100, 33, QList<double>(66, 1.0)), 0);
    // A single pending leg among 26 leaves the system unsettled.
    QList<double> open(26, 2.0);
    open[25] = OutcomePending;
    EXPECT_EQ(SettleSystem(100, 13, open), std::nullopt);
}

TEST(Settlement, SystemsBeyondTheLegLimitAreLeftUnbookedAndNamed)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int before = makeSingle(t.db(), w, 2.0, 10, 2.0);
    // A system at exactly MaxSystemLegs legs still books, while one leg more is set aside.
    const int limit = makeMultiLeg(t.db(), w, BetSystem, QList<double>(MaxSystemLegs, 1.5),
                                   QList<double>(MaxSystemLegs, 1.5), 10, 2);
    const int oversized = makeMultiLeg(t.db(), w, BetSystem, QList<double>(MaxSystemLegs + 1, 1.5),
                                       QList<double>(MaxSystemLegs + 1, 1.5), 10, 2);
    // 64 legs taken 32: the walk of the old pass crashed on this one.
    const int huge = makeMultiLeg(t.db(), w, BetSystem, QList<double>(64, 1.5), QList<double>(64, 0), 10, 32);
    const int after = makeSingle(t.db(), w, 2.0, 10, 2.0);

    const SettlementResult result = SettleBets(t.db());

    // booked counts the two singles and the limit system; oversized systems don't stop the pass,
    // unlike an invalid k.
    EXPECT_EQ(result.booked, 3);
    // Oversized bets are listed in the order they were created.
    EXPECT_EQ(result.oversizedSystemBets, (QList<int>{oversized, huge}));
    // invalidSystemBet stays 0 when no system has k at or above its leg count.
    EXPECT_EQ(result.invalidSystemBet, 0);
    EXPECT_TRUE(booked(t.db(), before));
    EXPECT_TRUE(booked(t.db(), limit));
    EXPECT_EQ(payment(t.db(), limit), 12.5); // every express pays 10 × 1.25
    EXPECT_FALSE(booked(t.db(), oversized));
    EXPECT_FALSE(booked(t.db(), huge));
    EXPECT_TRUE(booked(t.db(), after));
    // The same bets stay unbooked and named on every pass until they are edited.
    EXPECT_EQ(SettleBets(t.db()).oversizedSystemBets, (QList<int>{oversized, huge}));
}
