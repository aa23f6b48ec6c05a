/*
 * Exercises the bet-entry path that turns a BetDraft into stored bet rows and an account movement.
 * A BetDraft names or references its profile, bookmaker, account and each leg's event. Each test
 * builds a TestDatabase and a BetWorld, fills a draft through the helpers below, and calls
 * CheckBetDraft, SaveBetDraft, AddDraftLeg or SaveScratchCombination. It then reads the outcome
 * back through ReadBet, FindUniqueRef and accountBalance. Refusals come back as a DraftRefusal in
 * the result; only a database failure throws DbError, and many tests compare whole-table snapshots
 * to prove a refused or failed save wrote nothing, not even new names.
 */
#include "journal/BetDraft.h"

#include "core/MoneyLimits.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"
#include "journal/RefLookup.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QSqlRecord>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

// Refusals print by number in failure messages.
static std::ostream& operator<<(std::ostream& os, DraftRefusal r)
{
    return os << "DraftRefusal(" << static_cast<int>(r) << ")";
}

namespace
{
// Non-finite inputs for the range cases below; NaN compares false against every bound, which is
// why it is tested apart from Inf.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Every row of every table a bet save can touch, as text: two equal snapshots mean nothing
// was written.
QStringList snapshot(Database& db)
{
    // Each row becomes "table|col1|col2|…", so rows from different tables never compare equal, and
    // the list follows the fixed table order.
    QStringList rows;
    for (const char* table : {"bets", "accounts", "sports", "champs", "tours", "bases", "teams", "combo",
                              "profiles", "bookies"}) {
        // Sorting on the first column makes two snapshots of unchanged tables list their rows in
        // the same order; the table name comes from the fixed list above.
        QSqlQuery q = db.exec(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(table)));
        while (q.next()) {
            QStringList values{QLatin1String(table)};
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                // Doubles are printed with 17 significant digits, enough to round-trip any double,
                // so a balance that moved by a tiny fraction still changes the snapshot; other
                // types use their text form.
                values << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                           : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Row count of one table, for tests that only need to know whether names or bets were added.
int count(Database& db, const QString& table)
{
    return toInt(db.scalar(QStringLiteral("select count(*) from %1").arg(table)));
}

// Builds an event entirely by name, so saving it looks each name up and creates it when missing.
// The parameters come in team-first order, but the returned list follows the struct order sport,
// champ, tour, base, team1, team2; the tour defaults to a by-name ref with an empty name.
DraftEvent namedEvent(const QString& sport, const QString& champ, const QString& team1, const QString& team2,
                      const QString& base, const QString& tour = QString())
{
    return {DraftRef::byName(sport), DraftRef::byName(champ), DraftRef::byName(tour),
            DraftRef::byName(base),  DraftRef::byName(team1), DraftRef::byName(team2)};
}

// Refers to the BetWorld's existing sport, championship, base and teams by id and leaves the tour
// as an empty DraftRef, so saving it creates no names.
DraftEvent worldEvent(const BetWorld& w)
{
    return {DraftRef::byId(w.sport), DraftRef::byId(w.champ), DraftRef(),
            DraftRef::byId(w.base),  DraftRef::byId(w.team1), DraftRef::byId(w.team2)};
}

// Assembles a leg with no result, note or own money. As the tests show, outcomeChoice 0 leaves it
// pending, 1 is a win at its odds, 2 a loss and 4 half won.
DraftLeg leg(const DraftEvent& event, const DraftOdds& odds, int outcomeChoice = 0)
{
    DraftLeg l;
    l.event = event;
    l.odds = odds;
    l.outcomeChoice = outcomeChoice;
    return l;
}

// Money by ids; SideNone is used for the world's ordinary bookmaker, while the surebet and range
// tests pass SideLay or SideBack for the exchange account.
DraftMoney money(int bookie, int account, double stake, int side = SideNone)
{
    return {DraftRef::byId(bookie), DraftRef::byId(account), stake, side, std::nullopt};
}

// A single on the world's event at decimal odds from the world's account.
BetDraft single(const BetWorld& w, double odds, double stake)
{
    BetDraft d;
    d.type = BetSingle;
    d.date = QDate(2024, 6, 1);
    // Profile, bookmaker and account all come by id, so a single built here is refused only for
    // what a test changes.
    d.profile = DraftRef::byId(w.profile);
    d.money = money(w.bookie, w.account, stake);
    d.legs = {leg(worldEvent(w), DraftOdds::value(odds))};
    return d;
}

// An express (or system) of legs at the given decimal odds on new teams of the world's sport.
BetDraft combination(const BetWorld& w, int type, const QList<double>& odds, double stake, int systemK = 0)
{
    BetDraft d;
    d.type = type;
    d.date = QDate(2024, 6, 2);
    // The profile is found by the name "Main", which the first test shows to be the BetWorld's
    // profile.
    d.profile = DraftRef::byName(QStringLiteral("Main"));
    d.money = money(w.bookie, w.account, stake);
    d.systemK = systemK;
    for (int i = 0; i < odds.size(); ++i) {
        // Every leg names a new team "Team i" with no second team, under sport, championship and
        // base names that the express test expects to match the world's existing ones, so only
        // teams are created.
        d.legs << leg(namedEvent(QStringLiteral("Football"), QStringLiteral("Premier League"),
                                 QStringLiteral("Team %1").arg(i), QString(), QStringLiteral("1X2")),
                      DraftOdds::value(odds.at(i)));
    }
    return d;
}
} // namespace

// One draft covers name creation, trimming, typed odds and the debit. " Nadal " and " 2:0 " come
// back trimmed, and American +150 becomes decimal 1 + 150/100 = 2.5. Outcome choice 1 stores the
// outcome as the odds, 2.5, and the stake of 50 takes the balance from 1000 to 950.
TEST(BetDraft, ASingleByNamesCreatesTheNewNamesReadsTypedOddsAndTakesItsStake)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    // Puts a stored bet with id 7 in place, so the new bet's id is derived from an existing one.
    makeSingle(t.db(), w, 1.5, 10, OutcomePending, 7);
    BetDraft d;
    d.type = BetSingle;
    d.date = QDate(2024, 6, 1);
    d.profile = DraftRef::byName(QStringLiteral("Main"));
    d.money = {DraftRef::byName(QStringLiteral("Bookie")), DraftRef::byName(QStringLiteral("Main account")),
               50, SideNone, std::nullopt};
    DraftLeg l = leg(namedEvent(QStringLiteral("Tennis"), QStringLiteral("ATP"), QStringLiteral(" Nadal "),
                                QStringLiteral("Federer"), QStringLiteral("Winner"), QStringLiteral("Final")),
                     DraftOdds::text(QStringLiteral("+150"), OddsAmerican), 1);
    l.result = QStringLiteral(" 2:0 ");
    l.prob = 55;
    l.note = QStringLiteral("note");
    l.live = true;
    d.legs = {l};

    const DraftResult r = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(r.saved()) << r.refusal;
    EXPECT_EQ(r.betId, 9); // the highest id + 2
    // The result echoes the resolved event, so a caller sees the trimmed names that were actually
    // stored.
    EXPECT_EQ(r.event.team1.name, QStringLiteral("Nadal"));
    const QList<BetRecord> rows = ReadBet(t.db(), 9);
    ASSERT_EQ(rows.size(), 1);
    const BetRecord& b = rows.first();
    EXPECT_EQ(b.sportId, FindUniqueRef(t.db(), RefKind::Sport, QStringLiteral("Tennis")));
    // The tour is looked up under the new championship and the team under the new sport, so names
    // are scoped to their parent.
    EXPECT_EQ(b.tourId, FindUniqueRef(t.db(), RefKind::Tour, QStringLiteral("Final"), b.champId));
    EXPECT_EQ(b.team2Id, FindUniqueRef(t.db(), RefKind::Team, QStringLiteral("Federer"), b.sportId));
    EXPECT_DOUBLE_EQ(b.odds, 2.5);
    EXPECT_DOUBLE_EQ(b.outcome, 2.5); // a win at its odds
    EXPECT_DOUBLE_EQ(b.stake, 50);
    EXPECT_EQ(b.result, QStringLiteral("2:0"));
    EXPECT_DOUBLE_EQ(b.prob, 55);
    EXPECT_TRUE(b.live);
    // Choosing a win at entry still leaves calc false; only the bonus test expects it set.
    EXPECT_FALSE(b.calc);
    EXPECT_EQ(b.profileId, w.profile);
    EXPECT_EQ(b.date, QDate(2024, 6, 1));
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 950);
}

// Three legs at 2.0, 1.5 and 1.8 with one stake of 20. Every leg row repeats the stake and
// account, yet the balance falls by 20 only once (1000 → 980).
TEST(BetDraft, AnExpressTakesItsStakeOnceAndKeepsTheLegsInOrder)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    makeSingle(t.db(), w, 1.5, 10, OutcomePending, 4);
    BetDraft d = combination(w, BetExpress, {2.0, 1.5, 1.8}, 20);
    d.legs[1].outcomeChoice = 2;                                             // lost
    // Fractional 4/5 is 1 + 4/5 = 1.8 in decimal.
    d.legs[2].odds = DraftOdds::text(QStringLiteral("4/5"), OddsFractional); // 1.8
    d.legs[2].outcomeChoice = 4;                                             // half won
    const DraftResult r = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(r.saved()) << r.refusal;
    EXPECT_EQ(r.betId, 5); // the highest id + 1
    const QList<BetRecord> rows = ReadBet(t.db(), 5);
    ASSERT_EQ(rows.size(), 3);
    // Half won at 1.8 stores (1 + 1.8) / 2 = 1.4; a loss stores 0.
    const double outcomes[] = {OutcomePending, 0, 1.4};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Leg numbers start at 0 and follow the draft's order.
        EXPECT_EQ(rows.at(i).leg, i);
        EXPECT_EQ(rows.at(i).type, BetExpress);
        EXPECT_DOUBLE_EQ(rows.at(i).stake, 20);
        EXPECT_EQ(rows.at(i).accountId, w.account);
        EXPECT_EQ(rows.at(i).team1Id,
                  FindUniqueRef(t.db(), RefKind::Team, QStringLiteral("Team %1").arg(i), w.sport));
        EXPECT_DOUBLE_EQ(rows.at(i).outcome, outcomes[i]);
    }
    EXPECT_DOUBLE_EQ(rows.at(2).odds, 1.8);
    EXPECT_EQ(rows.at(0).sportId, w.sport); // the existing names are found, not made again
    EXPECT_EQ(count(t.db(), QStringLiteral("sports")), 1);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 980);
}

// With four legs, k must lie in 2..3, so 0, 1 and 4 are refused as SystemWithoutK. A two-leg
// system with k = 2 is refused for its leg count instead.
TEST(BetDraft, ASystemStoresItsKAndRefusesAKOutsideTwoToLegsLessOne)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    for (const int k : {0, 1, 4}) {
        SCOPED_TRACE(k);
        const DraftResult r = SaveBetDraft(t.db(), combination(w, BetSystem, {2.0, 1.5, 1.8, 1.7}, 30, k));
        EXPECT_EQ(r.refusal, DraftRefusal::SystemWithoutK);
    }
    EXPECT_EQ(SaveBetDraft(t.db(), combination(w, BetSystem, {2.0, 1.5}, 30, 2)).refusal,
              DraftRefusal::SystemTooFewLegs);
    // None of the refusals above wrote a bet.
    EXPECT_EQ(count(t.db(), QStringLiteral("bets")), 0);
    const DraftResult r = SaveBetDraft(t.db(), combination(w, BetSystem, {2.0, 1.5, 1.8, 1.7}, 30, 3));
    ASSERT_TRUE(r.saved()) << r.refusal;
    const QList<BetRecord> rows = ReadBet(t.db(), r.betId);
    ASSERT_EQ(rows.size(), 4);
    for (const BetRecord& b : rows) {
        EXPECT_EQ(b.type, BetSystem);
        EXPECT_EQ(b.systemK, 3);
        EXPECT_DOUBLE_EQ(b.stake, 30);
    }
    // Like an express, the system takes its 30 once, even though four rows carry it.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 970);
}

// Each surebet leg brings its own money instead of the draft's. The back leg debits 100 from the
// world's account; the lay leg is entered at an exchange named rather than given by id.
TEST(BetDraft, ASurebetTakesEachLegsStakeAndStoresALayLegsLiabilityAndFoldedOdds)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int exchange = makeBookmaker(t.db(), QStringLiteral("Exchange"), true, 5);
    const int xAccount = makeAccount(t.db(), exchange, QStringLiteral("EUR"), 500, QStringLiteral("Xch"));
    BetDraft d;
    d.type = BetSurebet;
    d.date = QDate(2024, 6, 3);
    d.profile = DraftRef::byId(w.profile);
    DraftLeg back = leg(worldEvent(w), DraftOdds::value(2.1));
    back.money = money(w.bookie, w.account, 100);
    // Decimal text with a comma is read as 2.2, as the folded check below assumes.
    DraftLeg lay = leg(worldEvent(w), DraftOdds::text(QStringLiteral("2,2"), OddsDecimal));
    lay.money = {DraftRef::byName(QStringLiteral("Exchange")), DraftRef::byName(QStringLiteral("Xch")), 90,
                 SideLay, std::nullopt};
    d.legs = {back, lay};
    const DraftResult r = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(r.saved()) << r.refusal;
    const QList<BetRecord> rows = ReadBet(t.db(), r.betId);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).accountId, w.account);
    EXPECT_DOUBLE_EQ(rows.at(0).stake, 100);
    EXPECT_EQ(rows.at(0).side, SideNone);
    EXPECT_EQ(rows.at(1).accountId, xAccount);
    EXPECT_EQ(rows.at(1).side, SideLay);
    EXPECT_DOUBLE_EQ(rows.at(1).commission, 5); // the exchange's own
    // The expected stored odds and liability come from FoldCommission with the exchange's
    // commission of 5, so the test follows whatever that folding computes.
    const OddsStake folded = FoldCommission(SideLay, 2.2, 90, 5);
    EXPECT_DOUBLE_EQ(rows.at(1).odds, folded.odds);
    EXPECT_DOUBLE_EQ(rows.at(1).stake, folded.stake); // the liability, 108
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 900);
    // The exchange account is debited by the folded liability, not by the entered stake of 90.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), xAccount), 500 - folded.stake);

    // A lay leg without its side at an exchange is refused, and names the leg.
    d.legs[1].money.side = SideNone;
    // The same draft, saved again with the lay side removed, is refused; leg 1 lets a caller point
    // at the lay leg.
    const DraftResult missing = SaveBetDraft(t.db(), d);
    EXPECT_EQ(missing.refusal, DraftRefusal::MissingExchangeSide);
    EXPECT_EQ(missing.leg, 1);
}

// An edit keeps its id and settles only the difference: the first stake of 100 leaves 900, and the
// edit to 60 gives 40 back, for 940.
TEST(BetDraft, AnEditReplacesTheStoredBetUnderItsIdAndMovesOnlyTheDifference)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const DraftResult first = SaveBetDraft(t.db(), single(w, 1.85, 100));
    ASSERT_TRUE(first.saved());
    BetDraft edit = single(w, 2.0, 60);
    edit.editedId = first.betId;
    const DraftResult edited = SaveBetDraft(t.db(), edit);
    ASSERT_TRUE(edited.saved()) << edited.refusal;
    EXPECT_EQ(edited.betId, first.betId);
    ASSERT_EQ(ReadBet(t.db(), first.betId).size(), 1);
    EXPECT_DOUBLE_EQ(ReadBet(t.db(), first.betId).first().stake, 60);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 940);

    // A single becomes an express under the same id; its stake comes back first.
    BetDraft express = combination(w, BetExpress, {2.0, 1.5}, 25);
    // Changing the type gives back the 60 stake and takes the express's 25, so the balance is 1000
    // − 25 = 975, and the one row becomes two.
    express.editedId = first.betId;
    ASSERT_TRUE(SaveBetDraft(t.db(), express).saved());
    EXPECT_EQ(ReadBet(t.db(), first.betId).size(), 2);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 975);

    // An id with no stored bet is refused rather than saved as a new bet.
    edit.editedId = 77;
    EXPECT_EQ(SaveBetDraft(t.db(), edit).refusal, DraftRefusal::BetNotFound);
}

TEST(BetDraft, ABonusIsCreditedAndBookedAtOnce)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    // A bonus has no odds. Its amount of 25 is credited instead of debited (1000 → 1025), and it
    // is stored as already settled, with outcome 1 and a payment equal to the amount.
    BetDraft d = single(w, 0, 25);
    d.type = BetBonus;
    // A default DraftOdds with neither value nor text is accepted for a bonus.
    d.legs[0].odds = DraftOdds();
    const DraftResult r = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(r.saved()) << r.refusal;
    const BetRecord b = ReadBet(t.db(), r.betId).first();
    EXPECT_TRUE(b.calc);
    EXPECT_DOUBLE_EQ(b.outcome, 1);
    EXPECT_DOUBLE_EQ(toDouble(b.payment), 25);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1025);
}

// Each case runs on a fresh database with an exchange account and a wholly new event. A refusal
// must leave balances and unmade names untouched, and CheckBetDraft and SaveBetDraft must agree on
// it.
TEST(BetDraft, OutOfRangeStakesAndOddsAreRefusedAndWriteNothing)
{
    struct Case {
        const char* name;
        int type;
        double stake;
        double odds;
        int side; // of the single at the exchange, or of the surebet's second leg
        DraftRefusal refusal;
    };
    // The lay cases are refused for liability, roughly stake × (odds − 1) before commission: 2e6
    // at 1000 is near 2e9, and 5e8 at 4 near 1.5e9.
    const Case cases[] = {
        {"negative stake", BetSingle, -50, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"zero stake", BetSingle, 0, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"huge stake", BetSingle, 1e300, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"stake above the ceiling", BetSingle, MaxStake + 1, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"infinite stake", BetSingle, Inf, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"no-number stake", BetSingle, NaN, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"infinite odds", BetSingle, 10, Inf, SideNone, DraftRefusal::OddsOutOfRange},
        {"no-number odds", BetSingle, 10, NaN, SideNone, DraftRefusal::OddsOutOfRange},
        {"odds above the most offered", BetSingle, 10, MaxOdds * 1.5, SideNone, DraftRefusal::OddsOutOfRange},
        {"odds of 1", BetSingle, 10, 1, SideNone, DraftRefusal::OddsNotAboveOne},
        {"lay liability above the ceiling", BetSingle, 2e6, 1000, SideLay, DraftRefusal::LiabilityOutOfRange},
        {"negative bonus", BetBonus, -50, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"huge bonus", BetBonus, 1e300, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"negative express stake", BetExpress, -100, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"huge express stake", BetExpress, 1e308, 2, SideNone, DraftRefusal::StakeOutOfRange},
        {"express leg odds beyond the most offered", BetExpress, 10, 2e6, SideNone,
         DraftRefusal::OddsOutOfRange},
        {"negative surebet leg stake", BetSurebet, -100, 2, SideBack, DraftRefusal::StakeOutOfRange},
        {"surebet lay leg liability", BetSurebet, 5e8, 4, SideLay, DraftRefusal::LiabilityOutOfRange},
        {"surebet leg odds infinite", BetSurebet, 10, Inf, SideBack, DraftRefusal::OddsOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 900);
        const int exchange = makeBookmaker(t.db(), QStringLiteral("Exchange"), true, 2);
        const int xAccount = makeAccount(t.db(), exchange, QStringLiteral("USD"), 900, QStringLiteral("Xch"));
        // New names too: a refusal must not leave them behind.
        const DraftEvent fresh =
            namedEvent(QStringLiteral("Curling"), QStringLiteral("Worlds"), QStringLiteral("Sweden"),
                       QStringLiteral("Canada"), QStringLiteral("Winner"), QStringLiteral("Final"));
        BetDraft d;
        d.type = c.type;
        d.date = QDate(2024, 6, 1);
        d.profile = DraftRef::byId(w.profile);
        // Singles and bonuses use the draft's money; a side other than SideNone switches to the
        // exchange account.
        if (c.type == BetSingle || c.type == BetBonus) {
            d.money = c.side == SideNone ? money(w.bookie, w.account, c.stake)
                                         : money(exchange, xAccount, c.stake, c.side);
            d.legs = {leg(fresh, DraftOdds::value(c.odds))};
        } else if (c.type == BetExpress) {
            d.money = money(w.bookie, w.account, c.stake);
            // The fresh names sit on the first leg and the tested odds on the second, so the
            // refusal must also keep the earlier leg's names from being left behind.
            d.legs = {leg(fresh, DraftOdds::value(2)), leg(worldEvent(w), DraftOdds::value(c.odds))};
        } else {
            // For a surebet, the tested stake and side belong to the second leg at the exchange;
            // the first leg is a valid back bet.
            DraftLeg first = leg(fresh, DraftOdds::value(2.5));
            first.money = money(w.bookie, w.account, 100);
            DraftLeg second = leg(worldEvent(w), DraftOdds::value(c.odds));
            second.money = money(exchange, xAccount, c.stake, c.side);
            d.legs = {first, second};
        }
        const QStringList before = snapshot(t.db());
        // The check alone must already give the refusal that the save gives.
        EXPECT_EQ(CheckBetDraft(t.db(), d).refusal, c.refusal);
        EXPECT_EQ(SaveBetDraft(t.db(), d).refusal, c.refusal);
        EXPECT_EQ(snapshot(t.db()), before);
        EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 900);
    }
}

// Limits are inclusive. MaxStake at odds MaxPayment / MaxStake pays exactly MaxPayment, MaxOdds
// with the matching stake does likewise, and MinStake is accepted.
TEST(BetDraft, TheLargestStakeAndOddsInRangeAreTaken)
{
    TestDatabase t;
    // The opening balance is 0, so the expected balance is minus the three stakes; the balance may
    // go negative.
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 0);
    // Each at its limit, with the other as large as the largest payment allows.
    ASSERT_TRUE(SaveBetDraft(t.db(), single(w, MaxPayment / MaxStake, MaxStake)).saved());
    ASSERT_TRUE(SaveBetDraft(t.db(), single(w, MaxOdds, MaxPayment / MaxOdds)).saved());
    ASSERT_TRUE(SaveBetDraft(t.db(), single(w, 2, MinStake)).saved());
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), -MaxStake - MaxPayment / MaxOdds - MinStake);
}

// Limits also apply to the whole bet. An express at 1000 × 1000 = 1e6 pays 1e10 at 10000 and is
// taken, while 2e10 at 20000 is refused as a payment. Three legs at 1e6 multiply to 1e18 and are
// refused as odds.
TEST(BetDraft, CombinedOddsAndPaymentsBeyondTheLimitsAreRefusedAndWriteNothing)
{
    struct Case {
        const char* name;
        int type;
        QList<double> odds;
        double stake;
        int systemK;
        DraftRefusal refusal;
    };
    // A system with k = 2 is judged by its dearest pair: 1e5 × 2e5 = 2e10 is refused, while 1e4 ×
    // 1e4 = 1e8 is taken. A single at odds 1e6 with stake 1e9 pays 1e15, and the refused 0.0099
    // puts the least stake above it.
    const Case cases[] = {
        {"three legs at the largest odds",
         BetExpress,
         {1e6, 1e6, 1e6},
         100,
         0,
         DraftRefusal::CombinedOddsOutOfRange},
        {"an express paying more than one bet may",
         BetExpress,
         {1000, 1000},
         20000,
         0,
         DraftRefusal::PaymentOutOfRange},
        {"an express within both limits", BetExpress, {1000, 1000}, 10000, 0, DraftRefusal::None},
        {"a system's dearest pair beyond the combined odds",
         BetSystem,
         {1e5, 1e5, 2e5},
         10,
         2,
         DraftRefusal::CombinedOddsOutOfRange},
        {"a system whose dearest pair is within them", BetSystem, {1e4, 1e4, 2}, 10, 2, DraftRefusal::None},
        {"the largest stake at the largest odds", BetSingle, {1e6}, 1e9, 0, DraftRefusal::PaymentOutOfRange},
        {"a stake far below a cent", BetSingle, {2}, 1e-300, 0, DraftRefusal::StakeOutOfRange},
        {"a stake just below a cent", BetSingle, {2}, 0.0099, 0, DraftRefusal::StakeOutOfRange},
        {"an express stake below a cent", BetExpress, {2, 2}, 1e-300, 0, DraftRefusal::StakeOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const BetDraft d = c.type == BetSingle ? single(w, c.odds.first(), c.stake)
                                               : combination(w, c.type, c.odds, c.stake, c.systemK);
        const QStringList before = snapshot(t.db());
        EXPECT_EQ(CheckBetDraft(t.db(), d).refusal, c.refusal);
        EXPECT_EQ(SaveBetDraft(t.db(), d).refusal, c.refusal);
        // Accepted cases are saved, so only refusals are held to an unchanged snapshot.
        if (c.refusal != DraftRefusal::None) {
            EXPECT_EQ(snapshot(t.db()), before);
        }
    }
}

// Whether a save stops by refusal or by a thrown error, it must drop any names it created for the
// draft.
TEST(BetDraft, AFailedOrRefusedSaveLeavesNoNewNamesBehind)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    BetDraft d = single(w, 2, 10);
    d.legs[0].event =
        namedEvent(QStringLiteral("Curling"), QStringLiteral("Worlds"), QStringLiteral("Sweden"),
                   QStringLiteral("Canada"), QStringLiteral("Winner"), QStringLiteral("Final"));
    const QStringList before = snapshot(t.db());

    // Refused at the last leg of an express, after the first leg's names would be made.
    BetDraft express = combination(w, BetExpress, {2, 1.5}, 10);
    express.legs[0].event = d.legs[0].event;
    // Removing the second leg's base makes the refusal come after the first leg's Curling names
    // would be made.
    express.legs[1].event.base = DraftRef();
    EXPECT_EQ(SaveBetDraft(t.db(), express).refusal, DraftRefusal::MissingBase);
    EXPECT_EQ(snapshot(t.db()), before);

    // Failed while writing the bet, after the names were made.
    express.legs[1].event.base = DraftRef::byName(QStringLiteral("1X2"));
    // A trigger that aborts every insert into bets makes the save fail at the row write, after the
    // names exist; SaveBetDraft lets the DbError through.
    t.db().exec(QStringLiteral(
        "create trigger no_bets before insert on bets begin select raise(abort, 'disk full'); end"));
    EXPECT_THROW(SaveBetDraft(t.db(), d), DbError);
    EXPECT_THROW(SaveBetDraft(t.db(), express), DbError);
    EXPECT_EQ(snapshot(t.db()), before);
    // Curling being absent shows the created names went away with the failed write.
    EXPECT_FALSE(FindUniqueRef(t.db(), RefKind::Sport, QStringLiteral("Curling")));
}

// All cases share one database, so each must leave it unchanged for the next; each case edits one
// part of a valid single.
TEST(BetDraft, MissingAndUnknownPartsAreRefusedBeforeAnythingIsWritten)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int other = makeBookmaker(t.db(), QStringLiteral("Other"));
    struct Case {
        const char* name;
        std::function<void(BetDraft&)> change;
        DraftRefusal refusal;
    };
    // An account id paired with a different bookmaker is refused as MissingAccount. A team name of
    // blanks counts as no team, and 5/0 is refused as not a number.
    const std::vector<Case> cases = {
        {"no date", [](BetDraft& d) { d.date = QDate(); }, DraftRefusal::InvalidShape},
        {"unknown type", [](BetDraft& d) { d.type = 9; }, DraftRefusal::InvalidShape},
        {"two legs on a single", [](BetDraft& d) { d.legs << d.legs.first(); }, DraftRefusal::InvalidShape},
        {"outcome choice 6", [](BetDraft& d) { d.legs[0].outcomeChoice = 6; }, DraftRefusal::InvalidShape},
        {"no profile", [](BetDraft& d) { d.profile = DraftRef(); }, DraftRefusal::MissingProfile},
        {"unknown profile", [](BetDraft& d) { d.profile = DraftRef::byName(QStringLiteral("Nobody")); },
         DraftRefusal::MissingProfile},
        {"no bookmaker", [](BetDraft& d) { d.money.bookie = DraftRef(); }, DraftRefusal::MissingBookie},
        {"account of another bookmaker", [other](BetDraft& d) { d.money.bookie = DraftRef::byId(other); },
         DraftRefusal::MissingAccount},
        {"odds no number",
         [](BetDraft& d) { d.legs[0].odds = DraftOdds::text(QStringLiteral("abc"), OddsDecimal); },
         DraftRefusal::OddsNotNumber},
        {"fraction over zero",
         [](BetDraft& d) { d.legs[0].odds = DraftOdds::text(QStringLiteral("5/0"), OddsFractional); },
         DraftRefusal::OddsNotNumber},
        {"no sport", [](BetDraft& d) { d.legs[0].event.sport = DraftRef(); }, DraftRefusal::MissingSport},
        {"no first team", [](BetDraft& d) { d.legs[0].event.team1 = DraftRef::byName(QStringLiteral("  ")); },
         DraftRefusal::MissingTeam1},
        {"no championship", [](BetDraft& d) { d.legs[0].event.champ = DraftRef(); },
         DraftRefusal::MissingChamp},
        {"unknown team id", [](BetDraft& d) { d.legs[0].event.team2 = DraftRef::byId(999); },
         DraftRefusal::UnknownEventId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BetDraft d = single(w, 2, 10);
        c.change(d);
        const QStringList before = snapshot(t.db());
        EXPECT_EQ(SaveBetDraft(t.db(), d).refusal, c.refusal);
        EXPECT_EQ(snapshot(t.db()), before);
    }
}

// Scratch legs are stored one by one in combo through AddDraftLeg and later saved together as one
// express. A refused leg adds no combo row and no Curling sport, leaving the world's single sport.
TEST(BetDraft, ScratchLegsAreCheckedOnAddingAndSavedAsOneBet)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const DraftLeg bad = leg(namedEvent(QStringLiteral("Curling"), QStringLiteral("Worlds"),
                                        QStringLiteral("Sweden"), QString(), QStringLiteral("Winner")),
                             DraftOdds::value(Inf));
    EXPECT_EQ(AddDraftLeg(t.db(), BetExpress, QDate(2024, 6, 1), bad, -1).refusal,
              DraftRefusal::OddsOutOfRange);
    EXPECT_EQ(count(t.db(), QStringLiteral("combo")), 0);
    EXPECT_EQ(count(t.db(), QStringLiteral("sports")), 1);
    DraftLeg good = bad;
    good.odds = DraftOdds::value(2);
    ASSERT_TRUE(AddDraftLeg(t.db(), BetExpress, QDate(2024, 6, 1), good, -1).saved());
    ASSERT_TRUE(
        AddDraftLeg(t.db(), BetExpress, QDate(2024, 6, 1), leg(worldEvent(w), DraftOdds::value(1.5), 1), -1)
            .saved());
    // The draft supplies type and money only; its own legs are cleared because the legs come from
    // combo.
    BetDraft d = combination(w, BetExpress, {}, 10);
    d.legs.clear();
    d.money.stake = -10;
    // A refusal keeps both combo rows, so the stake can be corrected and the save retried.
    EXPECT_EQ(SaveScratchCombination(t.db(), d).refusal, DraftRefusal::StakeOutOfRange);
    EXPECT_EQ(count(t.db(), QStringLiteral("combo")), 2); // kept for another try
    d.money.stake = 10;
    const DraftResult r = SaveScratchCombination(t.db(), d);
    ASSERT_TRUE(r.saved()) << r.refusal;
    const QList<BetRecord> rows = ReadBet(t.db(), r.betId);
    ASSERT_EQ(rows.size(), 2);
    // Outcome choice 1 on the second leg stores a win at its odds of 1.5.
    EXPECT_DOUBLE_EQ(rows.at(1).outcome, 1.5);
    // A successful save empties combo and takes the stake of 10 once.
    EXPECT_EQ(count(t.db(), QStringLiteral("combo")), 0);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 990);
}

// A refusal inside the caller's open Transaction must not break it: the next save succeeds and the
// commit keeps it, for 1000 − 5 = 995.
TEST(BetDraft, ARefusalInsideTheCallersTransactionLeavesItUsable)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    Transaction tx = t.db().transaction();
    EXPECT_EQ(SaveBetDraft(t.db(), single(w, 2, -5)).refusal, DraftRefusal::StakeOutOfRange);
    ASSERT_TRUE(SaveBetDraft(t.db(), single(w, 2, 5)).saved());
    EXPECT_NO_THROW(tx.commit());
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 995);
}

// Profile names are trimmed before the uniqueness and length checks: "  Tennis bets " is found as
// "Tennis bets", blanks alone are empty, and exactly 50 characters is the upper bound.
TEST(BetDraft, ProfilesAreCreatedOnceUnderATrimmedNameOfAtMostFiftyCharacters)
{
    TestDatabase t;
    const ProfileResult made = CreateProfile(t.db(), QStringLiteral("  Tennis bets "));
    ASSERT_EQ(made.refusal, ProfileRefusal::None);
    EXPECT_EQ(FindProfileId(t.db(), QStringLiteral("Tennis bets")), made.id);
    EXPECT_EQ(CreateProfile(t.db(), QStringLiteral("Tennis bets")).refusal, ProfileRefusal::NameTaken);
    EXPECT_EQ(CreateProfile(t.db(), QStringLiteral("   ")).refusal, ProfileRefusal::EmptyName);
    EXPECT_EQ(CreateProfile(t.db(), QString(51, QLatin1Char('x'))).refusal, ProfileRefusal::NameTooLong);
    EXPECT_EQ(CreateProfile(t.db(), QString(50, QLatin1Char('x'))).refusal, ProfileRefusal::None);
    // Only the two accepted names made rows.
    EXPECT_EQ(count(t.db(), QStringLiteral("profiles")), 2);
}

// A refused name anywhere in the event creates none of the others either.
TEST(BetDraft, ANameWithAControlCharacterAnywhereInTheEventIsRefusedBeforeAnyIsCreated)
{
    // Every part is named and new, so a clean save would create all of them.
    const DraftEvent good{
        DraftRef::byName(QStringLiteral("Curling")), DraftRef::byName(QStringLiteral("Worlds")),
        DraftRef::byName(QStringLiteral("Final")),   DraftRef::byName(QStringLiteral("Winner")),
        DraftRef::byName(QStringLiteral("Canada")),  DraftRef::byName(QStringLiteral("Sweden"))};
    // Member pointers let one loop spoil each of the six parts in turn, each time on a fresh
    // database.
    DraftRef DraftEvent::*const parts[] = {&DraftEvent::sport, &DraftEvent::champ, &DraftEvent::tour,
                                           &DraftEvent::base,  &DraftEvent::team1, &DraftEvent::team2};
    for (DraftRef DraftEvent::*part : parts) {
        TestDatabase t;
        const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
        const auto before = [&](const char* table) { return count(t.db(), QLatin1String(table)); };
        const int counts[] = {before("sports"), before("champs"), before("tours"), before("bases"),
                              before("teams")};
        BetDraft d = single(w, 2, 10);
        d.legs[0].event = good;
        (d.legs[0].event.*part).name += QStringLiteral("\r\nDatabase=x");
        EXPECT_EQ(SaveBetDraft(t.db(), d).refusal, DraftRefusal::NameRefused);
        int i = 0;
        for (const char* table : {"sports", "champs", "tours", "bases", "teams"}) {
            EXPECT_EQ(before(table), counts[i++]) << table;
        }
    }
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    BetDraft d = single(w, 2, 10);
    d.legs[0].event = good;
    const DraftResult saved = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(saved.saved());
    // The clean event saves, showing that the refusals came from the appended characters alone.
    EXPECT_GT(saved.event.team2.id, 0);
    // Asked directly, the lookup still creates nothing for such a name.
    const int teams = count(t.db(), QStringLiteral("teams"));
    // A tab inside a name is refused too: the lookup gives id 0 and adds no team.
    EXPECT_EQ(LookupOrCreate(t.db(), RefKind::Team, QStringLiteral("Nor\tway"), saved.event.sport.id).id, 0);
    EXPECT_EQ(count(t.db(), QStringLiteral("teams")), teams);
}

// The list joins a multi-leg bet's names with "|=|"; a name holding it would shift the legs of
// every reader of joined cells, so it is refused at entry and nothing is created.
TEST(BetDraft, ANameHoldingTheLegMarkIsRefusedAndNothingIsCreated)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int teams = count(t.db(), QStringLiteral("teams"));
    const int bets = count(t.db(), QStringLiteral("bets"));
    BetDraft d = single(w, 2, 10);
    // Only the first team carries the mark; tour and second team are left empty.
    d.legs[0].event = {DraftRef::byName(QStringLiteral("Curling")),
                       DraftRef::byName(QStringLiteral("Worlds")),
                       DraftRef(),
                       DraftRef::byName(QStringLiteral("Winner")),
                       DraftRef::byName(QStringLiteral("Canada|=|2. Curling >> Sweden")),
                       DraftRef()};
    EXPECT_EQ(SaveBetDraft(t.db(), d).refusal, DraftRefusal::NameWithLegSeparator);
    EXPECT_EQ(count(t.db(), QStringLiteral("teams")), teams);
    EXPECT_EQ(count(t.db(), QStringLiteral("bets")), bets);
}

// An unnamed tour and second team resolve to id 0 and create nothing, so Nadal is the only team
// added.
TEST(BetDraft, RoundAndSecondTeamStayEmptyWhenNotNamed)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    const int teams = count(t.db(), QStringLiteral("teams"));
    const int tours = count(t.db(), QStringLiteral("tours"));
    BetDraft d = single(w, 2, 10);
    d.legs[0].event = {
        DraftRef::byName(QStringLiteral("Tennis")), DraftRef::byName(QStringLiteral("ATP")),   DraftRef(),
        DraftRef::byName(QStringLiteral("Winner")), DraftRef::byName(QStringLiteral("Nadal")), DraftRef()};
    const DraftResult saved = SaveBetDraft(t.db(), d);
    ASSERT_TRUE(saved.saved());
    EXPECT_GT(saved.event.sport.id, 0);
    EXPECT_EQ(saved.event.tour.id, 0);
    EXPECT_EQ(saved.event.team2.id, 0);
    EXPECT_EQ(count(t.db(), QStringLiteral("teams")), teams + 1);
    EXPECT_EQ(count(t.db(), QStringLiteral("tours")), tours);
}
