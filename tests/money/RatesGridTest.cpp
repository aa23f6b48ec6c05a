/*
 * Checks FillRatesGrid, which builds one row per currency from the rate block in force on a day,
 * priced in a chosen main currency. Each test starts from the seeded test database with a fresh
 * RatesCursor, then checks the grid's date, row order, symbols, names and rate texts. One test
 * shows that the call reloads the cursor itself. Another shows that an emptied rate table gives an
 * invalid date and no rows.
 */
#include "money/RatesGrid.h"

#include "core/Numbers.h"
#include "db/Schema.h"
#include "money/Rates.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
TEST(RatesGrid, RoublesAsMainCurrencyShowEachRoubleRate)
{
    TestDatabase t;
    RatesCursor rates;
    const RatesGrid grid = FillRatesGrid(t.db(), rates, QStringLiteral("RUB"), QDate(2024, 5, 1));
    // Asked for 2024-05-01, the latest seeded block on or before that day is the one of
    // 2008-01-01, so it becomes the grid's date.
    EXPECT_EQ(grid.date, QDate(2008, 1, 1));
    ASSERT_EQ(grid.rows.size(), 18);
    const auto& seed = Schema::seedCurrencies();
    for (int i = 0; i < 18; ++i) {
        // With roubles as main currency, each row's text is that seed entry's 2008 rate formatted
        // with up to five decimals, so the rows keep the seed order.
        EXPECT_EQ(grid.rows[i].rateText, FormatNumber(seed[i].rate2008, QStringLiteral("####0.#####"))) << i;
    }
    EXPECT_EQ(grid.rows[0].symbol, QStringLiteral("USD"));
    EXPECT_EQ(grid.rows[0].name, QStringLiteral("US Dollar"));
    EXPECT_EQ(grid.rows[0].rateText, QStringLiteral("24.5462"));
    EXPECT_EQ(grid.rows[3].symbol, QStringLiteral("RUB"));
    EXPECT_EQ(grid.rows[3].rateText, QStringLiteral("1"));
    EXPECT_EQ(grid.rows[6].rateText, QStringLiteral("0.01139"));
}

TEST(RatesGrid, PricesEveryCurrencyInTheMainOne)
{
    TestDatabase t;
    RatesCursor rates;
    const RatesGrid grid = FillRatesGrid(t.db(), rates, QStringLiteral("USD"), QDate(2024, 5, 1));
    EXPECT_EQ(grid.rows[0].rateText, QStringLiteral("1"));
    // Row 3 is RUB, and one rouble costs 1 / 24.5462 ≈ 0.0407395 dollars, shown as 0.04074 at five
    // decimals.
    EXPECT_EQ(grid.rows[3].rateText, QStringLiteral("0.04074"));
}

TEST(RatesGrid, ReloadsTheCursorAndReturnsTheBlocksDate)
{
    TestDatabase t;
    RatesCursor rates;
    rates.reload(t.db());
    makeRateBlock(t.db(), QDate(2015, 3, 6), {{1, 60.5}});
    // The cursor was loaded before the 2015 block existed, so the grid's 2015 date and the count
    // of 2 blocks show that FillRatesGrid reloaded it.
    const RatesGrid grid = FillRatesGrid(t.db(), rates, QStringLiteral("RUB"), QDate(2015, 3, 8));
    EXPECT_EQ(grid.date, QDate(2015, 3, 6));
    EXPECT_EQ(grid.rows[0].rateText, QStringLiteral("60.5"));
    EXPECT_EQ(rates.blockCount(), 2);
}

TEST(RatesGrid, NoRatesGiveAnEmptyGrid)
{
    TestDatabase t;
    // With kurs emptied, no block lies on or before any day.
    t.db().exec(QStringLiteral("delete from kurs"));
    RatesCursor rates;
    const RatesGrid grid = FillRatesGrid(t.db(), rates, QStringLiteral("USD"), QDate(2024, 5, 1));
    EXPECT_FALSE(grid.date.isValid());
    EXPECT_TRUE(grid.rows.isEmpty());
}
} // namespace
