/*
 * Tests RatesCursor, which loads kurs rows into dated blocks of per-currency rates, finds the
 * block in force for a day and converts amounts between symbols through it. It also covers
 * CurrencyIndex, StoreRates and WriteRates. The RatesTest fixture adds Thursday and Friday blocks
 * to the seeded 2008 block and reloads, giving three blocks. Tests that change kurs directly must
 * call reload again before they query. blocksText renders every block as one text, so loads of the
 * same rows in different physical orders can be compared.
 */
#include "money/Rates.h"

#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// Three days in a row: two get their own block, and Saturday has none, so it must fall back to
// Friday.
const QDate Thursday(2010, 3, 4);
const QDate Friday(2010, 3, 5);
const QDate Saturday(2010, 3, 6);

// Rates of the delivered database plus two weekdays with their own dollar rate.
class RatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makeRateBlock(db(), Thursday, {{1, 29.0}});
        makeRateBlock(db(), Friday, {{1, 30.0}});
        // The cursor only sees rows present when reload runs, so the blocks are written first.
        rates.reload(db());
    }
    Database& db() { return m_db.db(); }
    // Dereferences both the block and the optional rate without checks, so it is only for days
    // known to have a block holding currency 1.
    double usdRate(const QDate& day) const { return *rates.blockFor(day)->rate(1); }

    TestDatabase m_db;
    RatesCursor rates;
};

TEST(CurrencyIndex, MatchesTheEighteenSymbolsExactly)
{
    // Indices run from 1 to 18 and matching is case-sensitive. Lower case, an unknown symbol or an
    // empty string all give -1.
    EXPECT_EQ(CurrencyIndex(QStringLiteral("USD")), 1);
    EXPECT_EQ(CurrencyIndex(QStringLiteral("RUB")), 4);
    EXPECT_EQ(CurrencyIndex(QStringLiteral("KGS")), 9);
    EXPECT_EQ(CurrencyIndex(QStringLiteral("JPY")), 18);
    EXPECT_EQ(CurrencyIndex(QStringLiteral("usd")), -1);
    EXPECT_EQ(CurrencyIndex(QStringLiteral("XYZ")), -1);
    EXPECT_EQ(CurrencyIndex(QString()), -1);
}

TEST_F(RatesTest, DeliveredRatesConvertRoublesToDollars)
{
    const auto dollars = rates.convert(QStringLiteral("RUB"), QDate(2009, 6, 1), 100, QStringLiteral("USD"));
    ASSERT_TRUE(dollars);
    // On 2009-06-01 the 2008 block applies: 100 roubles / 24.5462 roubles per dollar ≈ 4.07395
    // dollars.
    EXPECT_NEAR(*dollars, 4.07395, 1e-5);
    EXPECT_DOUBLE_EQ(*dollars, 100 / 24.5462);
    // Converting a currency into itself returns the amount unchanged.
    const auto same = rates.convert(QStringLiteral("EUR"), Friday, 12.5, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(*same, 12.5);
}

TEST_F(RatesTest, ADayWithoutRatesUsesTheLatestEarlierBlock)
{
    EXPECT_EQ(rates.blockCount(), 3);
    EXPECT_EQ(rates.blockFor(Thursday)->date, Thursday);
    EXPECT_EQ(rates.blockFor(Saturday)->date, Friday);
    EXPECT_DOUBLE_EQ(usdRate(Saturday), 30.0);
    // 2009-12-31 precedes both added blocks, so the 2008 block applies. A day past the last block
    // still resolves to that last block, Friday's.
    EXPECT_EQ(rates.blockFor(QDate(2009, 12, 31))->date, QDate(2008, 1, 1));
    EXPECT_EQ(rates.blockFor(QDate(2030, 1, 1))->date, Friday);
}

TEST_F(RatesTest, ADayBefore2008UsesTheFirstOfJanuary2008)
{
    EXPECT_EQ(rates.blockFor(QDate(2005, 7, 15))->date, QDate(2008, 1, 1));
    // A block of that very day is still found, but never searched back into.
    makeRateBlock(db(), QDate(2007, 6, 1), {{1, 20.0}});
    rates.reload(db());
    EXPECT_DOUBLE_EQ(usdRate(QDate(2007, 6, 1)), 20.0);
    // The day after the 2007 block is still before 2008, so it resolves to 2008-01-01 rather than
    // to the earlier 2007-06-01 block.
    EXPECT_EQ(rates.blockFor(QDate(2007, 6, 2))->date, QDate(2008, 1, 1));
}

TEST_F(RatesTest, NoBlockOnOrBeforeTheDayMeansNoRates)
{
    // With the 2008 block gone, days before Thursday have no block at all, yet Saturday still
    // resolves to Friday.
    db().exec(QStringLiteral("delete from kurs where DATE_RATES=:1"), {QDate(2008, 1, 1)});
    rates.reload(db());
    EXPECT_EQ(rates.blockFor(QDate(2009, 1, 1)), nullptr);
    EXPECT_EQ(rates.blockFor(QDate(2001, 1, 1)), nullptr);
    EXPECT_FALSE(rates.convert(QStringLiteral("USD"), QDate(2009, 1, 1), 1, QStringLiteral("RUB")));
    EXPECT_TRUE(rates.convert(QStringLiteral("USD"), Saturday, 1, QStringLiteral("RUB")));

    // With kurs emptied, the cursor is empty and every lookup and conversion fails.
    db().exec(QStringLiteral("delete from kurs"));
    rates.reload(db());
    EXPECT_TRUE(rates.isEmpty());
    EXPECT_EQ(rates.blockFor(Friday), nullptr);
    EXPECT_FALSE(rates.convert(QStringLiteral("USD"), Friday, 1, QStringLiteral("RUB")));
}

TEST_F(RatesTest, ASymbolOutsideTheEighteenReadsTheBlocksFirstRow)
{
    // XYZ maps to index -1, which reads Friday's USD row at 30: 2 × 30 = 60 roubles, and 60
    // roubles back to XYZ gives 2.
    const auto roubles = rates.convert(QStringLiteral("XYZ"), Friday, 2, QStringLiteral("RUB"));
    EXPECT_DOUBLE_EQ(*roubles, 60.0);
    const auto asMain = rates.convert(QStringLiteral("RUB"), Friday, 60, QStringLiteral("XYZ"));
    EXPECT_DOUBLE_EQ(*asMain, 2.0);
}

TEST_F(RatesTest, ACurrencyMissingFromTheBlockHasNoRate)
{
    // Only EUR's row leaves Friday's block. EUR then fails rather than taking a rate from an
    // earlier block, while GBP in the same block still converts.
    db().exec(QStringLiteral("delete from kurs where DATE_RATES=:1 and ID_CURRENCY=2"), {Friday});
    rates.reload(db());
    EXPECT_FALSE(rates.convert(QStringLiteral("EUR"), Saturday, 1, QStringLiteral("USD")));
    EXPECT_TRUE(rates.convert(QStringLiteral("GBP"), Saturday, 1, QStringLiteral("USD")));
}

TEST_F(RatesTest, ReadsDatesStoredWithATimePart)
{
    // The stored date carries a time part, yet reload must treat it as 2011-02-01 so that the
    // block applies two days later.
    db().exec(QStringLiteral("insert into kurs values (1,'2011-02-01 00:00:00',1,33.5)"));
    rates.reload(db());
    EXPECT_DOUBLE_EQ(usdRate(QDate(2011, 2, 3)), 33.5);
}

TEST_F(RatesTest, ABlockHoldsEachKnownCurrencyRowOnce)
{
    const QDate day(2012, 5, 5);
    db().exec(QStringLiteral("insert into kurs values (1,:1,1,31.5)"), {day});
    db().exec(QStringLiteral("insert into kurs values (1,:1,1,31.5)"), {day}); // the same row twice
    db().exec(QStringLiteral("insert into kurs values (1,:1,99,2.0)"), {day}); // no such currency
    db().exec(QStringLiteral("insert into kurs values (1,:1,99,2.0)"), {day.addDays(1)});
    rates.reload(db());
    EXPECT_EQ(rates.blockCount(), 4); // the unknown currency's own day makes no block
    const RateBlock* block = rates.blockFor(day);
    // The duplicated USD row collapses into one and currency 99 is dropped, so the block holds
    // only USD.
    const QVector<RateBlock::Row> rows = rates.rowsOf(*block);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().symbol, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(rows.first().rate, 31.5);
    // The next day held only the unknown currency, so it resolves back to the 2012-05-05 block
    // itself.
    EXPECT_EQ(rates.blockFor(day.addDays(1)), block);
}

// Every block with its rows and its rate of each currency index, as one text to compare.
QString blocksText(const RatesCursor& rates)
{
    QString text;
    // Walks every day over the span of the dates the tests insert, keeping only days where a block
    // starts, so fallback days add nothing.
    for (QDate day(2008, 1, 1); day <= QDate(2012, 6, 1); day = day.addDays(1)) {
        const RateBlock* block = rates.blockFor(day);
        if (!block || block->date != day) {
            continue;
        }
        text += day.toString(Qt::ISODate) + QLatin1Char(':');
        for (const RateBlock::Row& row : rates.rowsOf(*block)) {
            // Seventeen significant digits make any difference in a stored double show up in the
            // text.
            text += QStringLiteral(" %1=%2").arg(row.symbol).arg(row.rate, 0, 'g', 17);
        }
        // Covers index -1, the first-row fallback, up to 18. A missing rate prints as 0.
        for (int index = -1; index <= 18; ++index) {
            text += QStringLiteral(" [%1]%2").arg(index).arg(block->rate(index).value_or(0), 0, 'g', 17);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

TEST_F(RatesTest, TheBlocksDoNotDependOnTheOrderTheRowsLieIn)
{
    const QDate day(2012, 5, 5);
    db().exec(QStringLiteral("insert into kurs values (1,:1,1,31.5)"), {day});
    db().exec(QStringLiteral("insert into kurs values (1,:1,1,31.5)"), {day}); // the same row twice
    db().exec(QStringLiteral("insert into kurs values (1,'2012-05-06 00:00:00',2,41.25)"));
    db().exec(QStringLiteral("insert into kurs values (1,'2012-05-07',99,2.0)")); // no such currency
    db().exec(QStringLiteral("insert into kurs values (1,'2012-05-08',1,null)"));
    // Rows with a null rate or an unreadable date also pass through reload, so their handling must
    // not depend on order either.
    db().exec(QStringLiteral("insert into kurs values (1,'not a day',1,7.0)"));
    // A copy of the rows lets each case refill kurs in its own order.
    db().exec(QStringLiteral("create temp table lying as select * from kurs"));
    const struct {
        const char* what;
        const char* order;
    } cases[] = {
        {"by day and currency", "DATE_RATES, ID_CURRENCY"},
        {"newest day first", "DATE_RATES desc, ID_CURRENCY"},
        {"each day's currencies backwards", "DATE_RATES, ID_CURRENCY desc"},
        {"the first row out of place", "DATE_RATES='2012-05-05' desc, DATE_RATES, ID_CURRENCY"},
    };
    QString expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("delete from kurs"));
        // Refills kurs with the same rows, inserted in this case's order.
        db().exec(QStringLiteral("insert into kurs select * from lying order by ") + QLatin1String(c.order));
        rates.reload(db());
        const QString text = blocksText(rates);
        // The first case's text is kept as the reference and checked for the 2012-05-05 and
        // 2012-05-06 blocks. Every case must then match it.
        if (expected.isEmpty()) {
            expected = text;
            EXPECT_TRUE(text.contains(QStringLiteral("2012-05-05: USD=31.5 ["))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("2012-05-06: EUR=41.25 ["))) << text.toStdString();
        }
        EXPECT_EQ(text, expected);
    }
}
} // namespace

TEST_F(RatesTest, StoredRatesConvertAtOnceWithoutAReloadByTheCaller)
{
    // StoreRates updates the cursor itself, so Saturday gets its own block at once.
    EXPECT_EQ(StoreRates(db(), rates, Saturday, {{1, 31.0}, {2, 40.0}}), RatesRefusal::None);
    EXPECT_DOUBLE_EQ(usdRate(Saturday), 31.0);
    // 31 euros × 40 roubles = 1240 roubles, and at 31 roubles per dollar that is 40 dollars.
    EXPECT_DOUBLE_EQ(*rates.convert(QStringLiteral("EUR"), Saturday, 31, QStringLiteral("USD")), 40.0);
    // Stored again, the day's rate is replaced rather than doubled.
    EXPECT_EQ(StoreRates(db(), rates, Saturday, {{1, 32.0}}), RatesRefusal::None);
    EXPECT_DOUBLE_EQ(usdRate(Saturday), 32.0);
    // Exactly one USD row remains for Saturday after the second store.
    EXPECT_EQ(
        toInt(db().scalar(QStringLiteral("select count(*) from kurs where DATE_RATES=:1 and ID_CURRENCY=1"),
                          {Saturday})),
        1);
}

TEST_F(RatesTest, InvalidRatesAreRefusedAndAFailedWriteLeavesTheCursorOnTheStoredRates)
{
    const int before = toInt(db().scalar(QStringLiteral("select count(*) from kurs")));
    // A null date is refused before anything is written.
    EXPECT_EQ(StoreRates(db(), rates, QDate(), {{1, 31.0}}), RatesRefusal::InvalidDate);
    // Zero, negative and infinite rates are all refused.
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(StoreRates(db(), rates, Saturday, {{1, bad}}), RatesRefusal::InvalidRate);
    }
    // Currency 19 lies beyond the eighteen, and it is refused as InvalidRate too.
    EXPECT_EQ(StoreRates(db(), rates, Saturday, {{19, 1.0}}), RatesRefusal::InvalidRate);
    // None of the refused calls changed the row count of kurs.
    EXPECT_EQ(toInt(db().scalar(QStringLiteral("select count(*) from kurs"))), before);

    // The writer inserts a Saturday row and then fails. WriteRates lets DbError through, and the
    // cursor still gives Friday's 30 for Saturday.
    EXPECT_THROW(WriteRates(db(), rates,
                            [&](Database& d) {
                                d.exec(QStringLiteral("insert into kurs values (1,:1,1,33)"), {Saturday});
                                d.exec(QStringLiteral("insert into no_such_table values (1)"));
                            }),
                 DbError);
    EXPECT_DOUBLE_EQ(usdRate(Saturday), 30.0); // Friday's, as stored
}
