/*
 * Checks PurseStore against a test database: adding and finding a purse, setting its balance,
 * updating it, refusing values it cannot store, and telling whether transfers name a purse.
 */
#include "money/PurseStore.h"

#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{

// Looks up a currency's id by its symbol, passed as a bound parameter.
int currencyId(Database& db, const char* symbol)
{
    return toInt(db.scalar(QStringLiteral("select id_currency from currencies where symbol_currency=:1"),
                           {QString::fromLatin1(symbol)}));
}

TEST(PurseStoreTest, AddsWithBalanceZeroAndEditingTheCurrencyKeepsTheBalanceNumber)
{
    TestDatabase t;
    PurseStore store(t.db());
    Purse p;
    p.name = QStringLiteral("Wallet \"one\"");
    p.system = QStringLiteral("My own bank");
    p.currencyId = currencyId(t.db(), "USD");
    // A note with quotes and SQL text must be stored and read back unchanged.
    p.note = QStringLiteral("'; drop table purses; --");
    p.balance = 77; // not taken: a new purse starts at 0
    const int id = store.add(p);
    ASSERT_GT(id, 0);
    std::optional<Purse> read = store.find(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, p.name);
    EXPECT_EQ(read->system, QStringLiteral("My own bank"));
    EXPECT_EQ(read->note, p.note);
    EXPECT_EQ(read->balance, 0);

    // The balance is set by its own call; update then changes the currency and leaves 7.25
    // unconverted.
    ASSERT_EQ(store.setBalance(id, 7.25), PurseRefusal::None);
    read->currencyId = currencyId(t.db(), "EUR");
    ASSERT_EQ(store.update(*read), PurseRefusal::None);
    read = store.find(id);
    EXPECT_EQ(read->currencySymbol, QStringLiteral("EUR"));
    EXPECT_EQ(read->balance, 7.25);
}

TEST(PurseStoreTest, RefusesWhatCannotBeStored)
{
    TestDatabase t;
    PurseStore store(t.db());
    const int usd = currencyId(t.db(), "USD");
    // Each case has one bad field; add returns 0 and reports the reason through the optional
    // pointer.
    const struct {
        const char* label;
        Purse purse;
        PurseRefusal refusal;
    } cases[] = {
        {"empty name", {0, QString(), QString(), 0, usd, QString(), QString()}, PurseRefusal::Name},
        {"line break",
         {0, QStringLiteral("a\nb"), QString(), 0, usd, QString(), QString()},
         PurseRefusal::Name},
        {"no currency",
         {0, QStringLiteral("Card"), QString(), 0, 0, QString(), QString()},
         PurseRefusal::NoCurrency},
    };
    for (const auto& c : cases) {
        PurseRefusal why = PurseRefusal::None;
        EXPECT_EQ(store.add(c.purse, &why), 0) << c.label;
        EXPECT_EQ(why, c.refusal) << c.label;
    }
    const int id = makePurse(t.db(), QStringLiteral("USD"), 3);
    // 1e13 is refused as out of range and the balance of 3 stays; the count of 1 shows no refused
    // add left a row.
    EXPECT_EQ(store.setBalance(id, 1e13), PurseRefusal::BalanceOutOfRange);
    EXPECT_EQ(store.find(id)->balance, 3);
    EXPECT_EQ(toInt(t.db().scalar(QStringLiteral("select count(*) from purses"))), 1);
}

TEST(PurseStoreTest, APurseNamedInATransferOnEitherSideIsInUse)
{
    TestDatabase t;
    PurseStore store(t.db());
    const int source = makePurse(t.db(), QStringLiteral("USD"), 0, QStringLiteral("A"));
    const int target = makePurse(t.db(), QStringLiteral("USD"), 0, QStringLiteral("B"));
    const int free = makePurse(t.db(), QStringLiteral("USD"), 0, QStringLiteral("C"));
    // A is named as a sending side and B as a receiving side, both with side kind 2, while C's id
    // appears only with kind 3.
    makeTransfer(t.db(), 2, source, 1, 0);
    makeTransfer(t.db(), 1, 0, 2, target);
    // An account with the free purse's id does not count.
    makeTransfer(t.db(), 3, free, 1, 0);
    EXPECT_TRUE(store.isNamedByTransfers(source));
    EXPECT_TRUE(store.isNamedByTransfers(target));
    EXPECT_FALSE(store.isNamedByTransfers(free));
    QStringList names;
    for (const Purse& p : store.bySystem()) {
        names << p.name;
    }
    // bySystem returns all three purses, A, B and C, in that order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

} // namespace
