#include "app/BetCommands.h"
#include "journal/Settlement.h"

#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

double payment(Database& db, int betId, int leg = 0)
{
    return ReadBet(db, betId).at(leg).payment.toDouble();
}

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
        EXPECT_EQ(SettleBets(t.db()).booked, 1);
        EXPECT_TRUE(booked(t.db(), id));
        EXPECT_DOUBLE_EQ(payment(t.db(), id), c.payment);
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + c.credit);
    }
}

TEST(Settlement, PendingSingleStaysUnbooked)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int id = makeSingle(t.db(), w, 1.85, 100);
    EXPECT_EQ(SettleBets(t.db()).booked, 0);
    EXPECT_FALSE(booked(t.db(), id));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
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
        for (const BetRecord& leg : ReadBet(t.db(), id)) {
            EXPECT_EQ(leg.calc, c.books);
            if (c.books) {
                EXPECT_NEAR(leg.payment.toDouble(), c.payment, 1e-9);
            }
        }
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
        const int id = makeMultiLeg(t.db(), w, BetSystem, c.odds, c.outcomes, c.stake, c.k);
        EXPECT_EQ(SettleBets(t.db()).booked, c.books ? 1 : 0);
        for (const BetRecord& leg : ReadBet(t.db(), id)) {
            EXPECT_EQ(leg.calc, c.books);
            if (c.books) {
                EXPECT_DOUBLE_EQ(leg.payment.toDouble(), c.payment);
            }
        }
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + (c.books ? c.stake + c.payment : 0));
    }
}

TEST(Settlement, SystemWithKNotBelowItsLegsStopsThePassKeepingWhatWasBooked)
{
    TestContext t;
    const BetWorld w = BetWorld::make(t.db());
    const int before = makeSingle(t.db(), w, 2.0, 10, 2.0);
    const int system = makeMultiLeg(t.db(), w, BetSystem, {2.0, 1.5, 1.8}, {2.0, 1.5, 1.8}, 30, 3);
    const int after = makeSingle(t.db(), w, 2.0, 10, 2.0);

    const SettlementResult result = SettleBets(t.ctx());

    EXPECT_EQ(result.booked, 1);
    EXPECT_EQ(result.invalidSystemBet, system);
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
    const int id = makeSurebet(
        t.db(), w, {{w.bookie, w.account, 2.1, 100, 2.1}, {bookie2, account2, 2.0, 105, OutcomePending}});

    EXPECT_EQ(SettleBets(t.db()).booked, 1);
    EXPECT_TRUE(booked(t.db(), id, 0));
    EXPECT_FALSE(booked(t.db(), id, 1));
    EXPECT_DOUBLE_EQ(payment(t.db(), id, 0), 110);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);

    t.db().exec(QStringLiteral("update bets set outcome_bet=0 where id_bet=:1 and param3_bet=1"), {id});
    EXPECT_EQ(SettleBets(t.db()).booked, 1);
    EXPECT_DOUBLE_EQ(payment(t.db(), id, 1), -105);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1210);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), account2), 500);
}

TEST(Settlement, ASecondPassBooksNothingMore)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    makeSingle(t.db(), w, 1.85, 100, 1.85);
    makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10);
    makeMultiLeg(t.db(), w, BetSystem, {2.0, 1.5, 1.8}, {2.0, 1.5, 0}, 30, 2);
    makeBonus(t.db(), w, 50);

    EXPECT_EQ(SettleBets(t.db()).booked, 3);
    const double balance = accountBalance(t.db(), w.account);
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

    EXPECT_EQ(SettleBets(t.ctx()).booked, 0);
    EXPECT_EQ(t.prompter().errors().size(), 1);
    EXPECT_TRUE(t.prompter().errors().first().contains(QStringLiteral("disk full")));
    EXPECT_FALSE(booked(t.db(), first));
    EXPECT_FALSE(booked(t.db(), second));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);

    t.db().exec(QStringLiteral("drop trigger fail_mark"));
    EXPECT_EQ(SettleBets(t.ctx()).booked, 2);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000 + 185 + 20);
}

TEST(Settlement, BookPaymentWritesTheAccountAndTheBetTogether)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int id = makeMultiLeg(t.db(), w, BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10);
    t.db().exec(QStringLiteral("create trigger fail_mark before update of calc_bet on bets "
                               "begin select raise(abort, 'locked'); end"));
    EXPECT_THROW(BookPayment(t.db(), w.account, id, 20, -1, 30), DbError);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);

    t.db().exec(QStringLiteral("drop trigger fail_mark"));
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
    db.exec(QStringLiteral("update bets set id_team1_bet=id_team1_bet+100 where id_bet=:1 and param3_bet=1"),
            {express});
    BetWorld elsewhere = w;
    elsewhere.bookie = makeBookmaker(db, QStringLiteral("Other"));
    const int otherBookie = makeSingle(db, elsewhere, 1.9, 10);
    const int alreadyBooked = makeSingle(db, w, 1.7, 10, 0);
    db.exec(QStringLiteral("update bets set calc_bet=1, payment_bet=-10 where id_bet=:1"), {alreadyBooked});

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
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000);
    EXPECT_TRUE(t.prompter().errors().isEmpty());
}

TEST(Settlement, EventOutcomeChoicesFollowEachRowsOdds)
{
    struct Case {
        int choice;
        double outcome;
    };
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
    EXPECT_FALSE(ApplyEventOutcome(t.ctx(), id, 1, QString(), QString(), 1));
    EXPECT_EQ(t.prompter().errors(), QStringList{t.ctx().lang[5]});
    EXPECT_EQ(t.prompter().last().caption, t.ctx().lang[1]);
    EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, OutcomePending);
}
