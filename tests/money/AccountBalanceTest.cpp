/*
 * Checks that account and purse balance changes add their delta exactly and round the stored
 * result to cents once. It also checks that AccountDeltas gathers many deltas per account and
 * writes them only on write(), and that changes to ids with no row create nothing. Each case runs
 * against a fresh TestDatabase built with the fixture helpers.
 */
#include "money/AccountBalance.h"

#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// Reads the purse balance as stored in the purses table; the account side uses the accountBalance
// fixture.
double purseBalance(Database& db, int id)
{
    return toDouble(db.scalar(QStringLiteral("select money_purse from purses where id_purse=:1"), {id}));
}
} // namespace

TEST(AccountBalance, AChangeAddsTheExactDeltaToTheStoredBalanceAndRoundsOnce)
{
    struct Case {
        const char* name;
        double before;
        double delta;
        double after;
    };
    // Each expected value is the exact sum rounded once. 0.1 + 0.2 is not 0.3 in binary, yet 0.3
    // is expected. 100 - 0.0085 = 99.9915 gives 99.99. -0.005 - 0.01 = -0.015 rounds away from
    // zero to -0.02. 12.3456 + 1 = 13.3456 gives 13.35, so the unrounded stored digits take part
    // in the sum.
    const Case cases[] = {
        {"cents that binary sums miss", 0.1, 0.2, 0.3},
        {"a stake taken", 1000, -0.07, 999.93},
        {"a liability below a cent", 100, -0.0085, 99.99},
        {"a half cent away from zero", -0.005, -0.01, -0.02},
        {"a stored balance beyond cents", 12.3456, 1, 13.35},
        {"a large balance keeps its cents", 987654321.01, 0.02, 987654321.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        const int bookie = makeBookmaker(t.db());
        const int account = makeAccount(t.db(), bookie, QStringLiteral("USD"), c.before);
        const int purse = makePurse(t.db(), QStringLiteral("USD"), c.before);
        // Account and purse start and change alike, so both must land on the same value.
        ChangeAccountBalance(t.db(), account, c.delta);
        ChangePurseBalance(t.db(), purse, c.delta);
        EXPECT_EQ(accountBalance(t.db(), account), c.after);
        EXPECT_EQ(purseBalance(t.db(), purse), c.after);
    }
}

TEST(AccountBalance, ManyDeltasOfOneAccountAreSummedExactlyAndWrittenOnce)
{
    TestDatabase t;
    const int bookie = makeBookmaker(t.db());
    const int first = makeAccount(t.db(), bookie, QStringLiteral("USD"), 0.1, QStringLiteral("One"));
    const int second = makeAccount(t.db(), bookie, QStringLiteral("USD"), 0, QStringLiteral("Two"));
    // Both accounts share one bookmaker; the deltas are collected in the object and kept apart per
    // account.
    AccountDeltas deltas(t.db());
    for (int i = 0; i < 1000; ++i) {
        deltas.change(first, ExactDecimal::fromUnits(1, 1));
        // Fractions of a cent count in the sum and are rounded only there: 1000 × 0.0045 = 4.5.
        deltas.change(second, ExactDecimal::fromUnits(45, 4));
    }
    // Nothing is written before write().
    EXPECT_EQ(accountBalance(t.db(), first), 0.1);
    deltas.write();
    // 1000 × 0.1 = 100 on top of the stored 0.1, compared exactly, so no binary error may build up
    // over the thousand additions.
    EXPECT_EQ(accountBalance(t.db(), first), 100.1);
    EXPECT_EQ(accountBalance(t.db(), second), 4.5);
}

TEST(AccountBalance, AMissingAccountOrPurseIsLeftAlone)
{
    TestDatabase t;
    // Id 42 names no row in the empty database, and neither the direct calls nor write() may
    // insert one.
    ChangeAccountBalance(t.db(), 42, 10);
    ChangePurseBalance(t.db(), 42, 10);
    AccountDeltas deltas(t.db());
    deltas.change(42, ExactDecimal(10));
    deltas.write();
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from accounts"))), 0);
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from purses"))), 0);
}
