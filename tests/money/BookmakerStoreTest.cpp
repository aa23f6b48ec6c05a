/*
 * Tests for commission parsing and for the bookmaker and account stores. Each store test builds
 * its own TestDatabase, seeds rows through the fixture helpers, calls the store, and then reads
 * the tables with direct SQL, so what a store returns is checked against what it actually wrote.
 * The commission tests change the process-wide decimal separator and set it back to '.' before
 * they end.
 */
#include "money/AccountStore.h"

#include "core/MoneyLimits.h"
#include "money/BookmakerStore.h"

#include "core/Numbers.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

// One row of the commission table: whether the bookmaker is an exchange, the text as typed, and
// the expected stored value, where an empty optional means the input is refused.
struct CommissionCase {
    bool exchange;
    const char* typed;
    std::optional<double> stored;
};

TEST(StoredCommission, ExchangeNeedsANonNegativeNumberOthersStoreZero)
{
    // Exchange rows accept either separator and surrounding spaces (" 3 " gives 3.0) but refuse
    // text, negatives, empty input and "1,2,3". Non-exchange rows store 0.0 whatever was typed,
    // even "abc".
    const CommissionCase cases[] = {
        {true, "2,5", 2.5},  {true, "2.5", 2.5}, {true, "0", 0.0},  {true, " 3 ", 3.0},
        {true, "abc", {}},   {true, "-2", {}},   {true, "", {}},    {true, "1,2,3", {}},
        {false, "abc", 0.0}, {false, "-2", 0.0}, {false, "7", 0.0},
    };
    for (const CommissionCase& c : cases) {
        EXPECT_EQ(StoredCommission(c.exchange, QString::fromUtf8(c.typed)), c.stored)
            << c.typed << " exchange=" << c.exchange;
    }
}

TEST(StoredCommission, FollowsTheDecimalSeparatorInForce)
{
    // With ',' in force, both "2.5" and "2,5" still read as 2.5.
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(StoredCommission(true, QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(StoredCommission(true, QStringLiteral("2,5")), 2.5);
    // Sets '.' back so the separator does not carry into later tests. EXPECT_EQ does not end the
    // test early, so this line runs even when a check above fails.
    SetDecimalSeparator(QLatin1Char('.'));
}

TEST(BookmakerStore, RemoveTakesOnlyItsOwnAccounts)
{
    TestDatabase t;
    // Two bookmakers, so the test can show that remove leaves the other bookmaker's account and
    // its balance untouched.
    const int gone = makeBookmaker(t.db(), QStringLiteral("Gone"));
    const int kept = makeBookmaker(t.db(), QStringLiteral("Kept"));
    makeAccount(t.db(), gone, QStringLiteral("USD"), 10, QStringLiteral("A"));
    makeAccount(t.db(), gone, QStringLiteral("EUR"), 20, QStringLiteral("B"));
    const int keptAccount = makeAccount(t.db(), kept);

    BookmakerStore(t.db()).remove(gone);

    EXPECT_FALSE(t.db().exists(QStringLiteral("select 1 from bookies where id_bookie=:1"), {gone}));
    // Both of the removed bookmaker's accounts are gone, and only the kept one is left.
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from accounts"))), 1);
    EXPECT_EQ(accountBalance(t.db(), keptAccount), 1000);
}

TEST(BookmakerStore, AllIsOrderedByNameIgnoringCase)
{
    TestDatabase t;
    // The lowercase "beta" must land between "Alpha" and "Gamma", which a case-sensitive sort
    // would not do.
    makeBookmaker(t.db(), QStringLiteral("beta"));
    makeBookmaker(t.db(), QStringLiteral("Alpha"));
    makeBookmaker(t.db(), QStringLiteral("Gamma"));
    QStringList names;
    for (const Bookmaker& b : BookmakerStore(t.db()).all()) {
        names << b.name;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));
}

TEST(AccountStore, InUseByBetLegOrTransferOnEitherSide)
{
    TestDatabase t;
    // Each fresh() call adds a new zero-balance USD account under the world's bookmaker, so every
    // check starts from an account that nothing refers to yet.
    const BetWorld w = BetWorld::make(t.db());
    AccountStore store(t.db());
    const auto fresh = [&] {
        return makeAccount(t.db(), w.bookie, QStringLiteral("USD"), 0, QStringLiteral("X"));
    };

    EXPECT_FALSE(store.isInUse(fresh()));
    makeSingle(t.db(), w, 2, 10);
    EXPECT_TRUE(store.isInUse(w.account));

    const int leg = fresh();
    makeComboLeg(t.db(), w.bookie, leg);
    EXPECT_TRUE(store.isInUse(leg));

    const int source = fresh();
    makeTransfer(t.db(), 3, source, 1, 0);
    EXPECT_TRUE(store.isInUse(source));

    const int target = fresh();
    makeTransfer(t.db(), 1, 0, 3, target);
    EXPECT_TRUE(store.isInUse(target));

    // A purse transfer with the same id as an account does not name the account.
    const int samePurseId = fresh();
    makeTransfer(t.db(), 2, samePurseId, 2, samePurseId + 100);
    EXPECT_FALSE(store.isInUse(samePurseId));
}

} // namespace

TEST(BookmakerStore, NamesWithControlCharactersAreRefusedAndNothingIsWritten)
{
    TestDatabase t;
    BookmakerStore store(t.db());
    Bookmaker b;
    // The name carries a carriage return and line feed, so check reports ControlCharacter, add
    // returns 0 and no row is written.
    b.name = QStringLiteral("AAA\r\nDatabase=/some/other.db");
    EXPECT_EQ(BookmakerStore::check(b), NameRefusal::ControlCharacter);
    EXPECT_EQ(store.add(b), 0);
    EXPECT_EQ(toInt(t.db().scalar("select count(*) from bookies")), 0);

    b.name = QStringLiteral("Alpha");
    const int id = store.add(b);
    ASSERT_GT(id, 0);
    // A tab is refused on update as well, and the stored name stays "Alpha".
    b.name = QStringLiteral("Alpha\tBeta");
    EXPECT_FALSE(store.updateByName(QStringLiteral("Alpha"), b));
    EXPECT_EQ(t.db().scalar("select name_bookie from bookies where id_bookie=:1", {id}).toString(), "Alpha");
}

TEST(AccountStore, NamesWithControlCharactersAreRefusedAndNothingIsWritten)
{
    TestDatabase t;
    const int bookie = makeBookmaker(t.db());
    AccountStore store(t.db());
    Account a;
    a.bookieId = bookie;
    a.currencyId = 1;
    a.name = QStringLiteral("Main\naccount");
    EXPECT_EQ(AccountStore::check(a), NameRefusal::ControlCharacter);
    EXPECT_EQ(store.add(a), 0);
    EXPECT_EQ(toInt(t.db().scalar("select count(*) from accounts")), 0);

    a.name = QStringLiteral("Main");
    a.id = store.add(a);
    ASSERT_GT(a.id, 0);
    // Appending U+2028, a line separator outside the ASCII control codes, still makes update
    // refuse, and the stored name stays "Main".
    a.name = QStringLiteral("Main") + QChar(0x2028);
    EXPECT_FALSE(store.update(a));
    EXPECT_EQ(t.db().scalar("select name_account from accounts where id_account=:1", {a.id}).toString(),
              "Main");
}

TEST(AccountStore, ANewAccountStartsWithItsOpeningBalanceWithinRange)
{
    TestDatabase t;
    const int bookie = makeBookmaker(t.db());
    AccountStore store(t.db());
    Account a;
    a.name = QStringLiteral("Opening");
    a.bookieId = bookie;
    a.currencyId = 1;
    a.balance = 250.5;
    // The refusal starts as BalanceOutOfRange, so the check below proves that add wrote None
    // rather than leaving the value untouched.
    AccountRefusal refusal = AccountRefusal::BalanceOutOfRange;
    const int id = store.add(a, &refusal);
    EXPECT_EQ(refusal, AccountRefusal::None);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), id), 250.5);
    // Plus or minus 1e13, infinity and NaN are each refused both by add, which returns 0, and by
    // setBalance. None of them adds a row or changes the stored 250.5.
    for (const double bad :
         {1e13, -1e13, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        a.balance = bad;
        EXPECT_EQ(store.add(a, &refusal), 0);
        EXPECT_EQ(refusal, AccountRefusal::BalanceOutOfRange);
        EXPECT_EQ(store.setBalance(id, bad), AccountRefusal::BalanceOutOfRange);
    }
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from accounts"))), 1);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), id), 250.5);
    // -MaxBalance itself is accepted, so the lower bound is inclusive.
    EXPECT_EQ(store.setBalance(id, -MaxBalance), AccountRefusal::None);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), id), -MaxBalance);
}
