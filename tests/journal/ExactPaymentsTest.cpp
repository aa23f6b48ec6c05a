// Payments of bets entered through the draft and settled by the settlement pass, against the
// exact decimal arithmetic of their typed values.

#include "core/MoneyMath.h"
#include "journal/BetCodes.h"
#include "journal/BetDraft.h"
#include "journal/BetRecord.h"
#include "journal/Settlement.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

// A single at an exchange whose commission the case names (an exchange with 0 % for plain bets,
// placed without a side), from an account of 1,000.
class ExactPayments
{
public:
    explicit ExactPayments(double commission)
        : w(BetWorld::make(t.db(), QStringLiteral("USD"), 1000)),
          exchange(makeBookmaker(t.db(), QStringLiteral("Exchange"), true, commission)),
          account(makeAccount(t.db(), exchange, QStringLiteral("USD"), 1000, QStringLiteral("Xch")))
    {
    }

    // Saves (or, with editedId, saves again) a single; side SideNone places it at the plain
    // bookmaker.
    DraftResult save(int side, const QString& odds, int format, double stake, int choice, int editedId = -1)
    {
        BetDraft d;
        d.type = BetSingle;
        d.editedId = editedId;
        d.date = QDate(2024, 6, 1);
        d.profile = DraftRef::byId(w.profile);
        d.money = side == SideNone ? DraftMoney{DraftRef::byId(w.bookie), DraftRef::byId(w.account), stake,
                                                SideNone, std::nullopt}
                                   : DraftMoney{DraftRef::byId(exchange), DraftRef::byId(account), stake,
                                                side, std::nullopt};
        DraftLeg leg;
        leg.event = {DraftRef::byId(w.sport), DraftRef::byId(w.champ), DraftRef(),
                     DraftRef::byId(w.base),  DraftRef::byId(w.team1), DraftRef::byId(w.team2)};
        leg.odds = DraftOdds::text(odds, format);
        leg.outcomeChoice = choice;
        d.legs = {leg};
        return SaveBetDraft(t.db(), d);
    }

    BetRecord stored(int id) { return ReadBet(t.db(), id).first(); }
    double balance(int side) { return accountBalance(t.db(), side == SideNone ? w.account : account); }

    TestDatabase t;
    BetWorld w;
    int exchange;
    int account;
};

struct PaymentCase {
    const char* name;
    int side;
    const char* odds; // typed in decimal
    double stake;
    double commission;
    int choice; // 1 win, 2 loss, 3 return, 4 half win, 5 half loss
    double payment;
};

// Each payment is the exact value of the typed decimals, rounded once, half away from zero.
const PaymentCase Payments[] = {
    // Liability 0.85 × 0.01 = 0.0085; the win 0.0085 × 0.9 / 0.01 = 0.765.
    {"lay tie at 1.01", SideLay, "1.01", 0.85, 10, 1, 0.77},
    // Liability 50 × 0.015 = 0.75; half of it lost is 0.375.
    {"half-lost lay at 1.015", SideLay, "1.015", 50, 0, 5, -0.38},
    // A lay wins its stake less the commission: 10.05 × 0.95 = 9.5475.
    {"lay at 1.005 with commission", SideLay, "1.005", 10.05, 5, 1, 9.55},
    {"lay at 3 with 5 %", SideLay, "3", 10, 5, 1, 9.5},
    // Half of 0.35 × 0.9 is 0.1575.
    {"half-won lay at 1.03", SideLay, "1.03", 0.35, 10, 4, 0.16},
    {"plain tie at 1.015", SideNone, "1.015", 1, 0, 1, 0.02},
    {"plain half win at 1.01", SideNone, "1.01", 0.5, 0, 4, 0},
    {"back 2.0 at 10 %", SideBack, "2", 10, 10, 1, 9},
    // 1.015 − 0.015 × 0.02 = 1.0147; 50 × 0.0147 = 0.735.
    {"back tie at 1.015 with 2 %", SideBack, "1.015", 50, 2, 1, 0.74},
};

} // namespace

TEST(ExactPayments, EachPaymentIsTheExactValueOfTheTypedDecimalsRoundedOnce)
{
    for (const PaymentCase& c : Payments) {
        SCOPED_TRACE(c.name);
        ExactPayments j(c.commission);
        const DraftResult saved = j.save(c.side, QString::fromLatin1(c.odds), OddsDecimal, c.stake, c.choice);
        ASSERT_TRUE(saved.saved()) << int(saved.refusal);
        SettleBets(j.t.db());
        const BetRecord row = j.stored(saved.betId);
        ASSERT_TRUE(row.calc);
        EXPECT_EQ(toDouble(row.payment), c.payment);
        // The account ends where the payment says: what left it and what came back, each rounded
        // once, add up to the payment.
        EXPECT_EQ(j.balance(c.side), 1000 + c.payment);
    }
}

TEST(ExactPayments, ALayStoresTheExactLiabilityOfItsTypedStakeAndOdds)
{
    ExactPayments j(10);
    const DraftResult saved = j.save(SideLay, QStringLiteral("1.01"), OddsDecimal, 0.85, 0);
    ASSERT_TRUE(saved.saved());
    const BetRecord row = j.stored(saved.betId);
    EXPECT_TRUE(ExactDecimal::fromDouble(row.stake) == ExactDecimal::fromUnits(85, 4)) << row.stake;
    EXPECT_EQ(row.odds, 91);
}

TEST(ExactPayments, SavingAnEditUnchangedInAnyOddsFormatKeepsEveryStoredValue)
{
    for (const PaymentCase& c : Payments) {
        for (const int format : {OddsDecimal, OddsAmerican, OddsFractional}) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format));
            ExactPayments j(c.commission);
            const DraftResult first =
                j.save(c.side, QString::fromLatin1(c.odds), OddsDecimal, c.stake, c.choice);
            ASSERT_TRUE(first.saved());
            const BetRecord before = j.stored(first.betId);
            // As the bet dialog shows the stored bet in the chosen format, saved again unchanged.
            const QString shownOdds = TypedOddsText(before.odds, before.side, before.commission, format);
            const double shownStake =
                UnfoldCommission(before.side, before.odds, before.stake, before.commission).stake;
            const DraftResult again = j.save(c.side, shownOdds, format, shownStake,
                                             OutcomeChoice(before.outcome, before.odds), first.betId);
            ASSERT_TRUE(again.saved()) << int(again.refusal);
            const BetRecord after = j.stored(first.betId);
            EXPECT_EQ(after.odds, before.odds) << shownOdds.toStdString();
            EXPECT_EQ(after.stake, before.stake);
            EXPECT_EQ(after.outcome, before.outcome);
            EXPECT_EQ(after.commission, before.commission);
            SettleBets(j.t.db());
            EXPECT_EQ(toDouble(j.stored(first.betId).payment), c.payment);
            EXPECT_EQ(j.balance(c.side), 1000 + c.payment);
        }
    }
}

TEST(ExactPayments, ChangedOddsTextIsReadAgainEvenWhenTheSideAndStakeStay)
{
    ExactPayments j(0);
    const DraftResult first = j.save(SideNone, QStringLiteral("1.015"), OddsDecimal, 1, 0);
    ASSERT_TRUE(first.saved());
    ASSERT_TRUE(j.save(SideNone, QStringLiteral("-200"), OddsAmerican, 1, 0, first.betId).saved());
    EXPECT_EQ(j.stored(first.betId).odds, 1.5);
}
