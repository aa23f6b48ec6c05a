/*
 * Tests ParseBankRates on sample files under tests/data/bankrates and on inline XML, then
 * ImportRatesFiles and StoreBankRates against a TestDatabase whose kurs table already holds an
 * earlier block. Parsing is checked by its refusal code and by the per-day, per-index rates it
 * returns; importing by the rows of kurs and by the RatesCursor the import reloads. A fixed Today
 * lets the date limits be tested without the clock. StoredRates renders the whole table, so a
 * refused import can be shown to change nothing.
 */
#include "money/BankRates.h"

#include "money/BoundedGet.h"
#include "money/Rates.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{
// The date limits are measured from here: the next day is accepted, the day after that is refused
// as future.
const QDate Today(2026, 12, 13);

QString SampleFile(const char* name)
{
    return QDir(SourceDir()).filePath(QStringLiteral("tests/data/bankrates/") + QLatin1String(name));
}

// A file that fails to open is reported as a test failure and yields an empty array.
QByteArray Sample(const char* name)
{
    QFile f(SampleFile(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Every stored rate as "date index rate" lines, to compare the table before and after.
QStringList StoredRates(Database& db)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral(
        "select DATE_RATES, ID_CURRENCY, RATE_CURRENCY from kurs order by DATE_RATES, ID_CURRENCY"));
    while (q.next()) {
        // Printing with 17 significant digits keeps every bit of a double, so any change to a
        // stored rate shows in the comparison.
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                    QString::number(q.value(2).toDouble(), 'g', 17);
    }
    return rows;
}

double StoredRate(Database& db, const QDate& day, int index)
{
    return db
        .scalar(QStringLiteral("select RATE_CURRENCY from kurs where DATE_RATES=:1 and ID_CURRENCY=:2"),
                {day, index})
        .toDouble();
}

class BankRatesTest : public ::testing::Test
{
protected:
    Database& db() { return m_db.db(); }
    // Imports one sample file alone, through the same entry point used for several files.
    BankRatesImport import(const char* name)
    {
        return ImportRatesFiles(db(), rates, {SampleFile(name)}, Today);
    }

    TestDatabase m_db;
    RatesCursor rates;
};

TEST(ParseBankRates, ReadsTheDailyListPerUnitOfEachIndexedCurrency)
{
    // Rates are per unit: a value is divided by its nominal, so nominals of 10, 100 and 1000 give
    // the small rates below.
    const BankRatesParse p = ParseBankRates(Sample("daily-2010-03-05.xml"), Today);
    ASSERT_EQ(p.refusal, BankRatesRefusal::None) << p.detail.toStdString();
    ASSERT_EQ(p.rates.size(), 1u);
    EXPECT_EQ(p.rates.begin()->first, QDate(2010, 3, 5));
    const DayRates& r = p.rates.begin()->second;
    struct Case {
        int index;
        double rate;
    };
    // Nominals of 1, 10, 100 and 1000; the commas are decimal commas.
    for (const Case& c :
         {Case{1, 29.517}, Case{2, 40.1944}, Case{5, 3.7028}, Case{6, 26.9013}, Case{7, 0.0102581},
          Case{10, 0.200633}, Case{18, 0.330734}, Case{3, 0}, Case{4, 0}}) {
        // Indexes 3 and 4 are absent from the file and read as 0; filling them from earlier blocks
        // is left to storing.
        EXPECT_DOUBLE_EQ(r[static_cast<size_t>(c.index)], c.rate) << "index " << c.index;
    }
}

TEST(ParseBankRates, ReadsTheDynamicSeriesByDay)
{
    const BankRatesParse p = ParseBankRates(Sample("dynamic-usd-2010-03.xml"), Today);
    ASSERT_EQ(p.refusal, BankRatesRefusal::None);
    // A dynamic series gives one entry per listed day, holding only the series' own index; other
    // indexes read 0.
    ASSERT_EQ(p.rates.size(), 3u);
    EXPECT_DOUBLE_EQ(p.rates.at(QDate(2010, 3, 10))[1], 29.5264);
    EXPECT_DOUBLE_EQ(p.rates.at(QDate(2010, 3, 12))[1], 29.4028);
    EXPECT_DOUBLE_EQ(p.rates.at(QDate(2010, 3, 12))[2], 0);
}

TEST(ParseBankRates, StoresTheNewBelarusianRoubleAsTenThousandOld)
{
    const BankRatesParse series = ParseBankRates(Sample("dynamic-byn-2016-07.xml"), Today);
    ASSERT_EQ(series.refusal, BankRatesRefusal::None);
    // The series and a daily list with the new code both store the rate divided by 10,000, keeping
    // index 7 in old units.
    EXPECT_DOUBLE_EQ(series.rates.at(QDate(2016, 7, 1))[7], 31.938 / 10000);
    const QByteArray daily = "<ValCurs Date=\"01.07.2016\"><Valute ID=\"R01090B\"><CharCode>BYN</CharCode>"
                             "<Nominal>1</Nominal><Value>31,9380</Value></Valute></ValCurs>";
    EXPECT_DOUBLE_EQ(ParseBankRates(daily, Today).rates.at(QDate(2016, 7, 1))[7], 31.938 / 10000);
}

TEST(ParseBankRates, RefusesWhatIsNoSoundRateList)
{
    struct Case {
        const char* what;
        QByteArray xml;
        BankRatesRefusal refusal;
    };
    // daily() wraps one currency in this header, varying only date, nominal and value.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    auto daily = [&](const char* date, const char* nominal, const char* value) {
        return head + "<ValCurs Date=\"" + date + "\"><Valute><CharCode>USD</CharCode><Nominal>" + nominal +
               "</Nominal><Value>" + value + "</Value></Valute></ValCurs>";
    };
    // Rate limits apply to value / nominal: 9.99 / 10,000,000 falls just below the smallest rate,
    // 1.0 / 1,000,000 below is the smallest itself; 1,000,000.01 is just above the largest,
    // 1,000,000.0 below is accepted.
    const Case cases[] = {
        {"cut off", Sample("daily-truncated.xml"), BankRatesRefusal::Malformed},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-martian\"?><ValCurs/>",
         BankRatesRefusal::UnknownEncoding},
        {"zero rate", daily("05.03.2010", "1", "0,0000"), BankRatesRefusal::InvalidRate},
        {"negative rate", daily("05.03.2010", "1", "-29,5"), BankRatesRefusal::InvalidRate},
        {"zero nominal", daily("05.03.2010", "0", "29,5"), BankRatesRefusal::InvalidRate},
        {"absurd rate", daily("05.03.2010", "1", "99999999,0"), BankRatesRefusal::InvalidRate},
        {"value no number", daily("05.03.2010", "1", "29;5"), BankRatesRefusal::Malformed},
        {"no date", daily("5 March", "1", "29,5"), BankRatesRefusal::Malformed},
        {"after tomorrow", daily("15.12.2026", "1", "29,5"), BankRatesRefusal::FutureDate},
        {"before 1992", daily("31.12.1991", "1", "29,5"), BankRatesRefusal::EarlyDate},
        {"year one",
         head + "<ValCurs ID=\"R01235\"><Record Date=\"01.01.0001\" Id=\"R01235\"><Nominal>1</Nominal>"
                "<Value>28,0</Value></Record></ValCurs>",
         BankRatesRefusal::EarlyDate},
        {"just below the smallest rate", daily("05.03.2010", "10000000", "9,99"),
         BankRatesRefusal::InvalidRate},
        {"just above the largest rate", daily("05.03.2010", "1", "1000000,01"),
         BankRatesRefusal::InvalidRate},
        {"error page", "<html><body>Error in parameters</body></html>", BankRatesRefusal::NotRates},
        {"plain text", "Error in parameters", BankRatesRefusal::Malformed},
        {"empty reply", "", BankRatesRefusal::Malformed},
        {"text after the list", daily("05.03.2010", "1", "29,5") + "<ValCurs/>", BankRatesRefusal::Malformed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBankRates(c.xml, Today).refusal, c.refusal) << c.what;
    }
    // Tomorrow's rates are published today; the first lists are of 1992; the smallest and the
    // largest rate are rates.
    for (const QByteArray& sound :
         {daily("14.12.2026", "1", "29,5"), daily("01.01.1992", "1", "29,5"),
          daily("05.03.2010", "1000000", "1,0"), daily("05.03.2010", "1", "1000000,0")}) {
        EXPECT_EQ(ParseBankRates(sound, Today).refusal, BankRatesRefusal::None) << sound.toStdString();
    }
    // A series with no day in its range is a sound answer with nothing in it.
    const BankRatesParse none = ParseBankRates(head + "<ValCurs ID=\"R01235\"></ValCurs>", Today);
    EXPECT_EQ(none.refusal, BankRatesRefusal::None);
    EXPECT_TRUE(none.rates.empty());
}

TEST_F(BankRatesTest, ADailyFileBecomesOneFullBlockKeepingEarlierRatesOfMissingCurrencies)
{
    // A day is stored complete: all 18 indexes, those missing from the file copied from the block
    // before.
    const BankRatesImport result = import("daily-2010-03-05.xml");
    ASSERT_EQ(result.refusal, BankRatesRefusal::None);
    EXPECT_EQ(result.days, 1);
    const QDate day(2010, 3, 5);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from kurs where DATE_RATES=:1"), {day}).toInt(),
              18);
    EXPECT_DOUBLE_EQ(StoredRate(db(), day, 1), 29.517);
    EXPECT_DOUBLE_EQ(StoredRate(db(), day, 4), 1);
    EXPECT_DOUBLE_EQ(StoredRate(db(), day, 18), 0.330734);
    // The pound is not in the file: it keeps the rate of the block before.
    EXPECT_DOUBLE_EQ(StoredRate(db(), day, 3), StoredRate(db(), QDate(2008, 1, 1), 3));
    // The cursor was reloaded: a Sunday after the block converts by it.
    const auto dollars = rates.convert(QStringLiteral("EUR"), QDate(2010, 3, 7), 100, QStringLiteral("USD"));
    ASSERT_TRUE(dollars);
    // The conversion divides the euro's rate by the dollar's: 100 × 40.1944 / 29.517.
    EXPECT_DOUBLE_EQ(*dollars, 100 * 40.1944 / 29.517);
}

TEST_F(BankRatesTest, ASeriesFileFillsItsDaysFromTheBlocksBeforeAndLeavesOtherDaysAlone)
{
    ASSERT_EQ(import("daily-2010-03-05.xml").days, 1);
    // A block of the 11th with its own dollar and euro lies between the daily block and the
    // series' later days.
    makeRateBlock(db(), QDate(2010, 3, 11), {{1, 31.0}, {2, 41.0}});
    const BankRatesImport result = import("dynamic-usd-2010-03.xml");
    ASSERT_EQ(result.refusal, BankRatesRefusal::None);
    EXPECT_EQ(result.days, 3);
    // The 10th takes the euro of the 5th; the 11th keeps its own euro and gets the new dollar;
    // the 12th follows the 11th.
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2010, 3, 10), 2), 40.1944);
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2010, 3, 11), 2), 41.0);
    // The series' dollar replaces the block's own 31.0 on the 11th, while its euro of 41.0 stays.
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2010, 3, 11), 1), 29.47);
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2010, 3, 12), 2), 41.0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("select count(*) from kurs where DATE_RATES=:1"), {QDate(2010, 3, 11)})
            .toInt(),
        18);
    // A day with no block of its own is served by the nearest earlier block.
    EXPECT_EQ(rates.blockFor(QDate(2010, 3, 8))->date, QDate(2010, 3, 5));
    // Importing the same file again replaces its blocks rather than adding rows.
    const int before = StoredRates(db()).size();
    // A second import replaces the three days' blocks, so the row count stays the same.
    EXPECT_EQ(import("dynamic-usd-2010-03.xml").days, 3);
    EXPECT_EQ(StoredRates(db()).size(), before);
}

TEST_F(BankRatesTest, ARefusedOrUnreadableFileChangesNothing)
{
    const QStringList before = StoredRates(db());
    const BankRatesImport cut = import("daily-truncated.xml");
    EXPECT_EQ(cut.refusal, BankRatesRefusal::Malformed);
    // A refusal carries a detail text to show the user.
    EXPECT_FALSE(cut.detail.isEmpty());
    const BankRatesImport missing = import("no-such-file.xml");
    // A file that cannot be read is flagged apart from the refusal codes.
    EXPECT_TRUE(missing.unreadable);
    QFile other(QDir(m_db.dir()).filePath(QStringLiteral("other.xml")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<ValCurs Date=\"05.03.2010\"><Valute><CharCode>XDR</CharCode><Nominal>1</Nominal>"
                "<Value>45,5</Value></Valute></ValCurs>");
    other.close();
    // A list holding only a currency with no index is refused as not rates.
    EXPECT_EQ(ImportRatesFiles(db(), rates, {other.fileName()}, Today).refusal, BankRatesRefusal::NotRates);
    // One bad file among good ones refuses them all and names itself.
    QString failed;
    const QStringList mixed = {SampleFile("daily-2010-03-05.xml"), SampleFile("daily-truncated.xml")};
    // The failed out-parameter receives the path of the refusing file; the good file before it is
    // not stored either.
    EXPECT_EQ(ImportRatesFiles(db(), rates, mixed, Today, &failed).refusal, BankRatesRefusal::Malformed);
    EXPECT_EQ(failed, mixed[1]);
    EXPECT_EQ(StoredRates(db()), before);
}

TEST_F(BankRatesTest, FilesImportedTogetherMakeOneBlockPerDay)
{
    const BankRatesImport result = ImportRatesFiles(
        db(), rates, {SampleFile("daily-2010-03-05.xml"), SampleFile("dynamic-usd-2010-03.xml")}, Today);
    ASSERT_EQ(result.refusal, BankRatesRefusal::None);
    // One day from the daily file and three from the series make 4 days; with the block already
    // stored there are 5 blocks.
    EXPECT_EQ(result.days, 4);
    EXPECT_EQ(rates.blockCount(), 5);
    // The 12th takes index 18 from the daily file's day imported in the same call, though the
    // series lacks it.
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2010, 3, 12), 18), 0.330734);
}

TEST_F(BankRatesTest, DaysBeforeEveryStoredBlockBorrowTheFirstLaterRate)
{
    const QByteArray old =
        "<ValCurs ID=\"R01235\"><Record Date=\"03.06.2005\" Id=\"R01235\"><Nominal>1</Nominal>"
        "<Value>28,0</Value></Record></ValCurs>";
    const BankRatesParse p = ParseBankRates(old, Today);
    // StoreBankRates returns the number of days stored. This day is older than every block, so its
    // other indexes come from the first later block, and the newest day is still the existing
    // block.
    ASSERT_EQ(StoreBankRates(db(), rates, p.rates), 1);
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2005, 6, 3), 1), 28.0);
    EXPECT_DOUBLE_EQ(StoredRate(db(), QDate(2005, 6, 3), 2), StoredRate(db(), QDate(2008, 1, 1), 2));
    EXPECT_EQ(NewestRatesDay(db()), QDate(2008, 1, 1));
}
TEST_F(BankRatesTest, RefusedFilesAreNamedAndChangeNothing)
{
    // Writes the content to a file in the test database's directory and returns its path.
    auto write = [&](const char* name, const QByteArray& content) {
        QFile f(QDir(m_db.dir()).filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    const struct {
        const char* what;
        QString path;
        BankRatesRefusal refusal;
    } cases[] = {
        // Spaces after a sound list: only the size is wrong.
        {"one byte beyond the size limit",
         write("big.xml", Sample("daily-2010-03-05.xml").leftJustified(MaxRatesDownloadBytes + 1, ' ')),
         BankRatesRefusal::TooLarge},
        {"no indexed currency",
         write("xdr.xml", "<ValCurs Date=\"05.03.2010\"><Valute><CharCode>XDR</CharCode><Nominal>1</Nominal>"
                          "<Value>45,5</Value></Valute></ValCurs>"),
         BankRatesRefusal::NotRates},
        {"dated 1991",
         write("old.xml", "<ValCurs Date=\"31.12.1991\"><Valute><CharCode>USD</CharCode><Nominal>1</Nominal>"
                          "<Value>0,5</Value></Valute></ValCurs>"),
         BankRatesRefusal::EarlyDate},
    };
    // Each case pairs the sound daily file with one bad file; the bad one is named and neither is
    // stored.
    const QStringList before = StoredRates(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString failed;
        const BankRatesImport r =
            ImportRatesFiles(db(), rates, {SampleFile("daily-2010-03-05.xml"), c.path}, Today, &failed);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(failed, c.path);
        EXPECT_EQ(StoredRates(db()), before);
    }
    // The size limit is that of the file, not of what it holds: the sound list alone is taken.
    EXPECT_EQ(import("daily-2010-03-05.xml").days, 1);
}
} // namespace
