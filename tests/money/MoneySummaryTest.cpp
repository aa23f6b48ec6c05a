/*
 * Checks the money summary: ComputeMoneySummary adds account balances, purse balances and the
 * stakes of unsettled bets, each converted into a main currency on a given day, and
 * FormatMoneySummary turns the figures into rounded texts with the currency. The fixture stores
 * one block with index 1 at 30 and index 2 at 40. Under it 30 RUB make 1 USD and 1 EUR makes 40 /
 * 30 USD. The fixture also builds a roubles account of 3000 through BetWorld::make.
 */
#include "money/MoneySummaryCommand.h"
#include "money/MoneySummary.h"

#include "shell/AppContext.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A world whose account is in roubles at 1 RUB = 1/30 USD after the block of 2020-01-01.
class MoneySummaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makeRateBlock(db(), QDate(2020, 1, 1), {{1, 30.0}, {2, 40.0}});
        ctx().rates.reload(db());
        w = BetWorld::make(db(), QStringLiteral("RUB"), 3000);
    }
    AppContext& ctx() { return t.ctx(); }
    Database& db() { return t.db(); }
    // The fixed day 2024-01-01 falls after the only block, so every conversion uses 30 and 40.
    MoneySummary compute()
    {
        return ComputeMoneySummary(db(), ctx().rates, QStringLiteral("USD"), QDate(2024, 1, 1));
    }
    // A surebet whose legs have their own stakes.
    int makeSurebet(const QList<double>& stakes, double outcomeOfFirst = OutcomePending)
    {
        QList<SurebetLeg> legs;
        for (int i = 0; i < stakes.size(); ++i) {
            legs.append({w.bookie, w.account, 2.1, stakes.at(i), i == 0 ? outcomeOfFirst : OutcomePending});
        }
        return ::makeSurebet(db(), w, legs);
    }

    TestContext t;
    BetWorld w;
};

TEST_F(MoneySummaryTest, SumsAccountsAndPursesInTheMainCurrency)
{
    makeAccount(db(), w.bookie, QStringLiteral("EUR"), 15, QStringLiteral("Euro account"));
    makePurse(db(), QStringLiteral("USD"), 20);
    makePurse(db(), QStringLiteral("RUB"), 600);
    const MoneySummary s = compute();
    // 3000 / 30 = 100 plus 15 EUR at 40 / 30 = 20, giving 120.
    EXPECT_DOUBLE_EQ(s.accounts, 3000.0 / 30 + 15 * 40.0 / 30);
    // 20 USD as they are plus 600 / 30 = 20.
    EXPECT_DOUBLE_EQ(s.purses, 20 + 600.0 / 30);
    EXPECT_DOUBLE_EQ(s.pendingStakes, 0);
    EXPECT_EQ(s.unconvertible, 0);
}

TEST_F(MoneySummaryTest, CountsAPendingBetOnceAndEverySurebetLeg)
{
    makeSingle(db(), w, 1.9, 300);
    makeMultiLeg(db(), w, BetExpress, {1.5, 1.6, 1.7}, {}, 600);
    makeSurebet({150, 90});
    // The system bet's 900 is counted once, not per combination.
    makeMultiLeg(db(), w, BetSystem, {1.5, 1.6, 1.7}, {}, 900, 2);
    makeSurebet({60, 30, 30});
    // Settled bets hold no stake.
    makeSingle(db(), w, 2.0, 3000, 2.0);
    makeMultiLeg(db(), w, BetExpress, {1.5, 1.6}, {0, 0}, 3000);
    // A surebet with one leg settled still counts its pending legs.
    makeSurebet({3000, 120}, 0);
    // The pending stakes sum to 2280 RUB, which at 30 per dollar is 76; the settled leg of 3000 is
    // left out.
    EXPECT_DOUBLE_EQ(compute().pendingStakes, (300 + 600 + 150 + 90 + 900 + 60 + 30 + 30 + 120) / 30.0);
}

TEST_F(MoneySummaryTest, AnExpressWithSomeLegsSettledCountsOnce)
{
    makeMultiLeg(db(), w, BetExpress, {1.5, 1.6, 1.7}, {1.5, OutcomePending, OutcomePending}, 300);
    // 300 RUB / 30 = 10: the express stake counts once even with one leg settled.
    EXPECT_DOUBLE_EQ(compute().pendingStakes, 10);
}

TEST_F(MoneySummaryTest, ShowsEachFigureRoundedWithTheCurrency)
{
    makePurse(db(), QStringLiteral("USD"), 0.456);
    makeSingle(db(), w, 1.9, 31);
    const MoneySummary s = compute();
    // The precision is a power of ten: 0 rounds to whole units, -2 to cents and 2 to hundreds;
    // balances are 100.456, pending 31 / 30 ≈ 1.0333, total ≈ 101.489.
    const MoneySummaryTexts whole = FormatMoneySummary(s, 0, QStringLiteral("USD"));
    EXPECT_EQ(whole.balances, QStringLiteral("100 USD"));
    EXPECT_EQ(whole.pending, QStringLiteral("1 USD"));
    EXPECT_EQ(whole.total, QStringLiteral("101 USD"));
    const MoneySummaryTexts cents = FormatMoneySummary(s, -2, QStringLiteral("USD"));
    EXPECT_EQ(cents.balances, QStringLiteral("100.46 USD"));
    EXPECT_EQ(cents.pending, QStringLiteral("1.03 USD"));
    EXPECT_EQ(cents.total, QStringLiteral("101.49 USD"));
    // At a precision of 2 the total 101.489 rounds to 100.
    EXPECT_EQ(FormatMoneySummary(s, 2, QStringLiteral("USD")).total, QStringLiteral("100 USD"));
}

TEST_F(MoneySummaryTest, UpdateStoresTheUnroundedTotal)
{
    // With roubles as the main currency nothing is converted; precision 1 rounds to tens, so the
    // pending 14 shows as 10 and the total 3014 as 3010, while the computed total keeps 3014.
    ctx().settings.MainCurrency = QStringLiteral("RUB");
    ctx().settings.Precision = 1;
    makeSingle(db(), w, 1.9, 14);
    const MoneySummaryTexts texts = UpdateMoneySummary(ctx());
    EXPECT_DOUBLE_EQ(
        ComputeMoneySummary(db(), ctx().rates, QStringLiteral("RUB"), QDate::currentDate()).total(), 3014);
    EXPECT_EQ(texts.balances, QStringLiteral("3000 RUB"));
    EXPECT_EQ(texts.pending, QStringLiteral("10 RUB"));
    EXPECT_EQ(texts.total, QStringLiteral("3010 RUB"));
}

TEST_F(MoneySummaryTest, AmountsWithoutARateAreLeftOutAndCounted)
{
    makeSingle(db(), w, 1.9, 30);
    // With every rate deleted nothing converts: the total is 0 and the two amounts are counted as
    // unconvertible.
    db().exec(QStringLiteral("delete from kurs"));
    ctx().rates.reload(db());
    const MoneySummary s = compute();
    EXPECT_DOUBLE_EQ(s.total(), 0);
    EXPECT_EQ(s.unconvertible, 2);
    EXPECT_EQ(FormatMoneySummary(s, 0, QStringLiteral("USD")).total, QStringLiteral("0 USD"));
}
} // namespace
