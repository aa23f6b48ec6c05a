/*
 * Tests the pending-events view. In it, pending bet rows on one match, market and bookmaker share
 * a single row, and a choice made on that row is written to every bet in its group.
 * ReadPendingEvents yields PendingEventRows, whose Item throws RowIndexError past its end.
 * ApplyEventChoices reports how many rows it wrote and which bet ids it could not find. Several
 * tests then run SettleBets and read balances, to show how a written outcome is booked. A back and
 * a lay on the same selection share one row, and each takes the choice as seen from its own side.
 */
#include "journal/PendingEvents.h"

#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/Settlement.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

// Takes the leg-th record that ReadBet returns for the bet.
double outcome(Database& db, int betId, int leg = 0)
{
    return ReadBet(db, betId).at(leg).outcome;
}

// The decided choice of a stored row, read back from its outcome at its odds.
int choiceOf(Database& db, int betId)
{
    const BetRecord b = ReadBet(db, betId).at(0);
    return OutcomeChoice(b.outcome, b.odds);
}

EventChoice decide(const PendingEvent& row, int choice, const QString& result = QString())
{
    // Passes the row's bet id, leg and note back unchanged with the choice.
    return {row.betId, row.leg, choice, row.note, result, std::nullopt};
}

} // namespace

TEST(PendingEvents, OneMatchMarketAndBookmakerIsOneRowWhoseWinSettlesSinglesAndTheExpressLeg)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    const int single1 = makeSingle(db, w, 1.8, 10);
    const int single2 = makeSingle(db, w, 2.2, 10);
    const int express = makeMultiLeg(db, w, BetExpress, {1.5, 3.0}, {OutcomePending, OutcomePending}, 10);
    // The express's second leg is another match.
    const int other = makeTeam(db, w.sport, QStringLiteral("Liverpool"));
    db.exec(QStringLiteral("update bets set id_team1_bet=:1 where id_bet=:2 and param3_bet=1"),
            {other, express});

    PendingEventRows rows = ReadPendingEvents(db);
    // single1, single2 and the express's first leg make one row, shown with single1. The express's
    // second leg, on another match, is its own row.
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.Item(0).betId, single1);
    EXPECT_EQ(rows.Item(0).leg, 0);
    EXPECT_EQ(rows.Item(1).betId, express);
    EXPECT_EQ(rows.Item(1).leg, 1);
    EXPECT_EQ(rows.Item(1).team1, QStringLiteral("Liverpool"));

    // Choice 1 is a win. Each grouped row takes its own odds as its outcome, 1.8, 2.2 and 1.5, and
    // the typed result goes to all of them.
    const EventChoicesResult done = ApplyEventChoices(db, {decide(rows.Item(0), 1, QStringLiteral("2:0"))});
    EXPECT_EQ(done.written, 1);
    EXPECT_TRUE(done.notFound.isEmpty());
    EXPECT_DOUBLE_EQ(outcome(db, single1), 1.8);
    EXPECT_DOUBLE_EQ(outcome(db, single2), 2.2);
    EXPECT_DOUBLE_EQ(outcome(db, express, 0), 1.5);
    // The leg on the other match is untouched.
    EXPECT_DOUBLE_EQ(outcome(db, express, 1), OutcomePending);
    EXPECT_EQ(ReadBet(db, single2).at(0).result, QStringLiteral("2:0"));

    // The singles are booked (18 + 22); the express waits for its other leg.
    SettleBets(db);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1040);
    // calc stays false while the express still has a leg pending.
    EXPECT_FALSE(ReadBet(db, express).at(0).calc);

    rows = ReadPendingEvents(db);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.Item(0).betId, express);
    ApplyEventChoices(db, {decide(rows.Item(0), 1)});
    SettleBets(db);
    // 10 × 1.5 × 3.0 = 45 back to the account.
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1085);
    // With both legs decided, nothing is left pending.
    EXPECT_TRUE(ReadPendingEvents(db).isEmpty());
}

TEST(PendingEvents, TheSameMatchAtTwoBookmakersIsTwoRowsWithTheirNames)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    BetWorld elsewhere = w;
    elsewhere.bookie = makeBookmaker(db, QStringLiteral("Other"));
    elsewhere.account = makeAccount(db, elsewhere.bookie);
    const int here = makeSingle(db, w, 1.8, 10);
    const int there = makeSingle(db, elsewhere, 1.9, 10);
    // The note and result already on the bet appear on its row.
    db.exec(QStringLiteral("update bets set note_bet='early', result_bet='1:0' where id_bet=:1"), {here});

    const PendingEventRows rows = ReadPendingEvents(db);
    // A different bookmaker splits the same match into two rows.
    ASSERT_EQ(rows.count(), 2);
    const PendingEvent& first = rows.Item(0);
    EXPECT_EQ(first.betId, here);
    EXPECT_EQ(first.sport, QStringLiteral("Football"));
    EXPECT_EQ(first.date, QDate(2024, 3, 1));
    EXPECT_EQ(first.team1, QStringLiteral("Arsenal"));
    EXPECT_EQ(first.team2, QStringLiteral("Chelsea"));
    EXPECT_EQ(first.market, QStringLiteral("1X2"));
    EXPECT_EQ(first.bookmaker, QStringLiteral("Bookie"));
    EXPECT_EQ(first.note, QStringLiteral("early"));
    EXPECT_EQ(first.result, QStringLiteral("1:0"));
    EXPECT_EQ(first.side, SideNone);
    EXPECT_EQ(rows.Item(1).betId, there);
    EXPECT_EQ(rows.Item(1).bookmaker, QStringLiteral("Other"));

    // Deciding one leaves the other bookmaker's bet pending.
    ApplyEventChoices(db, {decide(first, 2)});
    // Choice 2, a loss, stores 0 as the outcome.
    EXPECT_DOUBLE_EQ(outcome(db, here), 0);
    EXPECT_DOUBLE_EQ(outcome(db, there), OutcomePending);
}

TEST(PendingEvents, ARowLeftPendingChangesNothing)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    const int id = makeSingle(db, w, 1.8, 10);
    const PendingEventRows rows = ReadPendingEvents(db);
    ASSERT_EQ(rows.count(), 1);

    // Choice 0 leaves the row pending. The note and result typed with it are not written either,
    // and written stays 0.
    const EventChoicesResult done =
        ApplyEventChoices(db, {{id, 0, 0, QStringLiteral("typed"), QStringLiteral("3:3"), std::nullopt}});
    EXPECT_EQ(done.written, 0);
    const BetRecord b = ReadBet(db, id).at(0);
    EXPECT_DOUBLE_EQ(b.outcome, OutcomePending);
    EXPECT_EQ(b.note, QString());
    EXPECT_EQ(b.result, QString());
    SettleBets(db);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000);
}

TEST(PendingEvents, ARowNoLongerFoundIsNamedAndTheOthersAreWritten)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    const int id = makeSingle(db, w, 1.8, 10);
    const EventChoicesResult done =
        ApplyEventChoices(db, {{999, 0, 1, {}, {}, std::nullopt}, {id, 0, 3, {}, {}, std::nullopt}});
    EXPECT_EQ(done.notFound, QList<int>{999});
    EXPECT_EQ(done.written, 1);
    EXPECT_DOUBLE_EQ(outcome(db, id), 1);
}

TEST(PendingEvents, NoPendingBetGivesNoRow)
{
    TestDatabase t;
    Database& db = t.db();
    const BetWorld w = BetWorld::make(db);
    // A single already decided at 1.8 and a bonus credit are not pending.
    makeSingle(db, w, 1.8, 10, 1.8);
    makeBonus(db, w, 25);
    EXPECT_TRUE(ReadPendingEvents(db).isEmpty());
}

TEST(PendingEvents, AnIndexPastTheRowsIsRefusedWithItsMessage)
{
    // With two rows the valid indexes are 0 and 1. Negative or larger indexes throw, and so does
    // any index into an empty list.
    PendingEventRows rows;
    rows.append(PendingEvent{});
    rows.append(PendingEvent{});
    EXPECT_NO_THROW(rows.Item(1));
    for (int index : {2, 3, -1}) {
        SCOPED_TRACE(index);
        try {
            rows.Item(index);
            ADD_FAILURE() << "no exception";
        } catch (const RowIndexError& e) {
            EXPECT_STREQ(e.what(), "Dinamic Massive out of range. Index should be less than 2");
        }
    }
    EXPECT_THROW(PendingEventRows().Item(0), RowIndexError);
}

TEST(PendingEvents, OneChoiceSettlesABackAndALayOnTheSameSelectionEachFromItsOwnSide)
{
    struct Case {
        const char* name;
        int firstSide;
        int choice;
        int backChoice, layChoice;
    };
    // A win and a loss swap between the sides, a half win and a half loss swap too, and a return
    // stays a return.
    const Case cases[] = {
        {"back row won: the lay lost", SideBack, 1, 1, 2},
        {"back row lost: the lay won", SideBack, 2, 2, 1},
        {"back row returned: both returned", SideBack, 3, 3, 3},
        {"back row half won: the lay half lost", SideBack, 4, 4, 5},
        {"back row half lost: the lay half won", SideBack, 5, 5, 4},
        {"lay row won: the back lost", SideLay, 1, 2, 1},
        {"lay row half lost: the back half won", SideLay, 5, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        Database& db = t.db();
        const BetWorld w = BetWorld::make(db);
        BetWorld exchange = w;
        exchange.bookie = makeBookmaker(db, QStringLiteral("Exchange"), true, 5);
        const int backAccount = makeAccount(db, exchange.bookie, QStringLiteral("USD"), 1000);
        const int layAccount =
            makeAccount(db, exchange.bookie, QStringLiteral("USD"), 1000, QStringLiteral("Lay"));
        // Both at 3.0 for 10 at 5 % commission, as the bet dialog stores them.
        auto insert = [&](int side, int account) {
            // The record is inserted directly rather than through a draft, so the commission is
            // folded into the odds and stake here first.
            const OddsStake folded = FoldCommission(side, 3.0, 10, 5);
            // The id is taken before the insert, because the record needs it.
            const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
            BetRecord b = exchange.bet(id, BetSingle, folded.odds, folded.stake);
            b.accountId = account;
            b.side = side;
            b.commission = 5;
            InsertBetRecord(db, b);
            return id;
        };
        // The second bet takes the opposite side, and each side has its own account.
        const int other = c.firstSide == SideBack ? SideLay : SideBack;
        const int first = insert(c.firstSide, c.firstSide == SideBack ? backAccount : layAccount);
        const int second = insert(other, other == SideBack ? backAccount : layAccount);
        const int back = c.firstSide == SideBack ? first : second;
        const int lay = c.firstSide == SideBack ? second : first;

        const PendingEventRows rows = ReadPendingEvents(db);
        // The back and the lay make one row, whose side is that of the bet inserted first.
        ASSERT_EQ(rows.count(), 1);
        EXPECT_EQ(rows.Item(0).side, c.firstSide);
        ApplyEventChoices(db, {decide(rows.Item(0), c.choice)});
        EXPECT_EQ(choiceOf(db, back), c.backChoice);
        EXPECT_EQ(choiceOf(db, lay), c.layChoice);

        if (c.firstSide == SideBack && c.choice == 1) {
            // The back wins (3 − 1) × 0.95 × 10 = 19 on its stake of 10; the lay loses its
            // liability of 20.
            SettleBets(db);
            EXPECT_DOUBLE_EQ(accountBalance(db, backAccount), 1000 + 10 + 19);
            EXPECT_DOUBLE_EQ(accountBalance(db, layAccount), 1000 + 20 - 20);
        }
    }
}
