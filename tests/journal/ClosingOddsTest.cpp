/*
 * Tests how closing odds are kept per bet row, one close for each bet id and leg. A close can be
 * set directly with SetClosingOdds, taken from a saved draft's typed close, or written to every
 * row of one event at once. Each test builds a fresh database and a BetWorld, then creates bets
 * with the fixture helpers. ReadClosingOdds is expected to list the stored closes by bet and then
 * leg. Deleting or re-editing a bet is expected to remove the closes whose row is gone.
 */
#include "journal/BetBookkeeping.h"
#include "journal/BetCodes.h"
#include "journal/BetDraft.h"
#include "journal/ClosingOdds.h"

#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ClosingOdds, AreRecordedPerRowReplacedAndGoWithTheirBet)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int single = makeSingle(t.db(), w, 2.10, 10);
    const int express = makeMultiLeg(t.db(), w, 2, {1.5, 2.2}, {-1, -1}, 20);
    const QDate day(2024, 3, 1);
    EXPECT_EQ(SetClosingOdds(t.db(), {single, 0, 2.05, QString(), day}), ClosingOddsRefusal::None);
    // A second close for the same row replaces the first, so only 2.00 and its source remain.
    EXPECT_EQ(SetClosingOdds(t.db(), {single, 0, 2.00, QStringLiteral("E0.csv"), day}),
              ClosingOddsRefusal::None);
    EXPECT_EQ(SetClosingOdds(t.db(), {express, 1, 2.3, QString(), day}), ClosingOddsRefusal::None);

    struct Refused {
        const char* name;
        ClosingOdds closing;
        ClosingOddsRefusal refusal;
    };
    // Leg 2 does not exist in the two-leg express. Odds must be a finite number above 1 and below
    // a limit that 1e7 exceeds.
    const Refused refused[] = {
        {"no such bet", {999, 0, 2.0, QString(), day}, ClosingOddsRefusal::NoSuchBet},
        {"no such leg", {express, 2, 2.0, QString(), day}, ClosingOddsRefusal::NoSuchBet},
        {"odds of 1", {single, 0, 1.0, QString(), day}, ClosingOddsRefusal::BadOdds},
        {"odds beyond the limit", {single, 0, 1e7, QString(), day}, ClosingOddsRefusal::BadOdds},
        {"odds no number", {single, 0, std::nan(""), QString(), day}, ClosingOddsRefusal::BadOdds},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SetClosingOdds(t.db(), r.closing), r.refusal);
    }

    // The refused calls wrote nothing, so only the single's replaced close and the express's leg 1
    // are stored.
    QList<ClosingOdds> stored = ReadClosingOdds(t.db());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].betId, single);
    EXPECT_EQ(stored[0].odds, 2.00);
    EXPECT_EQ(stored[0].source, QStringLiteral("E0.csv"));
    EXPECT_EQ(stored[0].date, day);
    EXPECT_EQ(stored[1].betId, express);
    EXPECT_EQ(stored[1].leg, 1);

    // Deleting a bet takes its closes with it.
    ASSERT_TRUE(DeleteSelectedBet(t.db(), express));
    stored = ReadClosingOdds(t.db());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].betId, single);
    // The clear works by bet and leg, and here it leaves the table empty.
    ClearClosingOdds(t.db(), single, 0);
    EXPECT_TRUE(ReadClosingOdds(t.db()).isEmpty());
}

TEST(ClosingOdds, ASavedDraftRecordsItsCloseAndAnEditedCombinationDropsTheClosesOfGoneLegs)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    BetDraft draft;
    draft.date = QDate(2024, 3, 1);
    draft.profile = DraftRef::byId(w.profile);
    draft.money = {DraftRef::byId(w.bookie), DraftRef::byId(w.account), 10, SideNone, 0};
    DraftLeg leg;
    leg.event = {DraftRef::byId(w.sport), DraftRef::byId(w.champ), {},
                 DraftRef::byId(w.base),  DraftRef::byId(w.team1), DraftRef::byId(w.team2)};
    leg.odds = DraftOdds::text(QStringLiteral("2.1"), 0);
    // With format code 2 the text 21/20 is read as fractional odds, so the stored close is 1 +
    // 21/20 = 2.05.
    leg.closing = DraftOdds::text(QStringLiteral("21/20"), 2);
    draft.legs = {leg};
    const DraftResult saved = SaveBetDraft(t.db(), draft);
    ASSERT_TRUE(saved.saved());
    ASSERT_EQ(ReadClosingOdds(t.db()).size(), 1);
    EXPECT_DOUBLE_EQ(ReadClosingOdds(t.db()).first().odds, 2.05);

    // Closes that are no odds refuse the bet and write nothing.
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("1e7")}) {
        SCOPED_TRACE(typed.toStdString());
        draft.legs[0].closing = DraftOdds::text(typed, 0);
        const DraftResult refused = SaveBetDraft(t.db(), draft);
        EXPECT_EQ(refused.refusal, DraftRefusal::ClosingOddsInvalid);
        // The count is still only the first single, because a refused draft adds no bet row.
        EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from bets")).toInt(), 1);
    }

    const int express = makeMultiLeg(t.db(), w, 2, {1.5, 2.2, 1.8}, {-1, -1, -1}, 20);
    // Sets closes on legs 0 and 2 of the three-leg express.
    for (const int legNo : {0, 2}) {
        ASSERT_EQ(SetClosingOdds(t.db(), {express, legNo, 1.7, QString(), QDate(2024, 3, 1)}),
                  ClosingOddsRefusal::None);
    }
    BetDraft edited;
    edited.type = BetExpress;
    edited.editedId = express;
    edited.date = QDate(2024, 3, 1);
    edited.profile = DraftRef::byId(w.profile);
    edited.money = draft.money;
    DraftLeg second = leg;
    // The edited legs carry no close, yet leg 0's recorded close survives. Only the close of leg 2
    // is dropped, because the two-leg edit removes that leg.
    second.closing = {};
    second.odds = DraftOdds::text(QStringLiteral("1.5"), 0);
    edited.legs = {second, second};
    ASSERT_TRUE(SaveBetDraft(t.db(), edited).saved());
    const QList<ClosingOdds> kept = ReadClosingOdds(t.db());
    ASSERT_EQ(kept.size(), 2); // the single's and the express's first leg's
    EXPECT_EQ(kept[1].betId, express);
    EXPECT_EQ(kept[1].leg, 0);
}

TEST(ClosingOdds, AreSetOnAnEventsRowsOrOnTheEventSelectedBetsShare)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int single = makeSingle(t.db(), w, 2.1, 10);
    const int twin = makeSingle(t.db(), w, 2.2, 10);
    // An express whose first leg is the same event and market; its second leg another match.
    BetWorld other = w;
    other.team1 = makeTeam(t.db(), w.sport, QStringLiteral("Leeds"));
    const int express = makeMultiLeg(t.db(), w, 2, {2.0, 1.5}, {-1, -1}, 20);
    // Moves only the express's second leg, param3_bet=1, onto the other match.
    t.db().exec(QStringLiteral("update bets set id_team1_bet=:1 where id_bet=:2 and param3_bet=1"),
                {other.team1, express});
    const int elsewhere = makeSingle(t.db(), other, 1.9, 10);
    // The same event at another bookmaker: not the calculator row's.
    const int otherBookie = makeSingle(t.db(), w, 2.3, 10);
    // Same match and market as the single, but another bookmaker.
    t.db().exec(QStringLiteral("update bets set id_bookie_bet=:1 where id_bet=:2"),
                {makeBookmaker(t.db(), QStringLiteral("Second")), otherBookie});
    const QDate day(2024, 3, 2);
    // Renders each stored close as bet/leg=odds, so the whole table can be compared in one
    // expectation.
    const auto closedRows = [&t] {
        QStringList rows;
        for (const ClosingOdds& c : ReadClosingOdds(t.db())) {
            rows << QStringLiteral("%1/%2=%3").arg(c.betId).arg(c.leg).arg(c.odds);
        }
        return rows;
    };

    // The matched rows are the single, the twin and the express's leg 0. elsewhere and otherBookie
    // stay without a close.
    EventClosingResult r = SetEventClosingOdds(t.db(), single, 0, 2.0, day);
    EXPECT_EQ(r.refusal, ClosingOddsRefusal::None);
    EXPECT_EQ(r.recorded, 3);
    EXPECT_EQ(closedRows(),
              QStringList({QStringLiteral("%1/0=2").arg(single), QStringLiteral("%1/0=2").arg(twin),
                           QStringLiteral("%1/0=2").arg(express)}));
    EXPECT_EQ(SetEventClosingOdds(t.db(), 999, 0, 2.0, day).refusal, ClosingOddsRefusal::NoSuchBet);
    // 0.5 is refused like any odds that are not above 1.
    EXPECT_EQ(SetEventClosingOdds(t.db(), single, 0, 0.5, day).refusal, ClosingOddsRefusal::BadOdds);

    // Selected bets: the express and the other match share its second leg's event only.
    r = SetSharedEventClosingOdds(t.db(), {express, elsewhere, express}, 1.45, day);
    EXPECT_EQ(r.refusal, ClosingOddsRefusal::None);
    EXPECT_EQ(r.recorded, 2);
    EXPECT_EQ(ClosingOddsOf(t.db(), express, 1)->odds, 1.45);
    // The express's other leg keeps the 2.0 set above.
    EXPECT_EQ(ClosingOddsOf(t.db(), express, 0)->odds, 2.0);
    // Bets on two different events share none: nothing is written.
    EXPECT_EQ(SetSharedEventClosingOdds(t.db(), {single, elsewhere}, 1.8, day).refusal,
              ClosingOddsRefusal::NoSuchBet);
    // The refused call left the single's close as it was.
    EXPECT_EQ(ClosingOddsOf(t.db(), single, 0)->odds, 2.0);
}
