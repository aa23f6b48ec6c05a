/*
 * Checks how rate files reach the journal. UpdateRateFiles asks a service for the newest file
 * number, then downloads and applies each file after the journal's counter in turn.
 * ParseRateStatement accepts only the rate-insert and counter-update forms of a line.
 * ApplyRateFile checks a whole file against date, rate and counter limits before it stores
 * anything. The HTTP tests use a local server that records request lines and a trickling server
 * for the size and time limits; the counter starts at 1, so 0002.qxc is the first file fetched.
 */
#include "money/RateFileUpdate.h"

#include "core/MoneyLimits.h"
#include "core/Settings.h"
#include "money/BankRates.h"
#include "money/ProxySettings.h"
#include "money/Rates.h"
#include "support/LocalHttpServer.h"
#include "support/TestDatabase.h"
#include "support/TricklingHttpServer.h"

#include <QNetworkAccessManager>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{
// Carries the same version that update() passes, so the served path matches the request.
const QString ServicePath = QStringLiteral("/cgi-bin/update.cgi?&v=1.2.0");

int counter(Database& db)
{
    return db.scalar(QStringLiteral("select cur from version")).toInt();
}

int ratesOn(Database& db, const QString& day)
{
    return db.scalar(QStringLiteral("select count(*) from kurs where DATE_RATES=:1"), {day}).toInt();
}

// Every stored rate as "date index rate" lines, to compare the table before and after.
QStringList StoredRates(Database& db)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral(
        "select DATE_RATES, ID_CURRENCY, RATE_CURRENCY from kurs order by DATE_RATES, ID_CURRENCY"));
    while (q.next()) {
        // Rates are printed with 17 significant digits so any change in the stored double shows in
        // the comparison.
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                    QString::number(q.value(2).toDouble(), 'g', 17);
    }
    return rows;
}

// Requests that give up quickly, so a failing test does not wait long.
GetLimits QuickLimits()
{
    GetLimits limits;
    // Five seconds for both the silence and the overall deadline; tests needing a tighter limit
    // copy and change these.
    limits.silenceMs = 5000;
    limits.deadlineMs = 5000;
    return limits;
}

class RateFileUpdateTest : public ::testing::Test
{
protected:
    // The service's reply: "OK", the files' base address, the newest file's number.
    void announce(int newest, const QByteArray& first = "OK")
    {
        // Three CRLF-terminated lines: the first word, the base address of the files on this
        // server, and the newest number.
        server.serve(ServicePath, first + "\r\n" + server.base().toLatin1() + "/rates/\r\n" +
                                      QByteArray::number(newest) + "\r\n");
    }
    RateUpdateResult update(const QString& at = QString())
    {
        // An empty address means this server; another one lets a test reach a closed or proxied
        // host.
        return UpdateRateFiles(t.db(), rates, client, at.isEmpty() ? server.base() : at,
                               QStringLiteral("1.2.0"), {}, QuickLimits());
    }

    TestDatabase t;
    RatesCursor rates;
    QNetworkAccessManager client;
    LocalHttpServer server;
};

TEST_F(RateFileUpdateTest, NothingNewFetchesNoFile)
{
    // The counter is already 1, so a newest number of 1 means nothing to fetch, and only the
    // service request is made.
    ASSERT_EQ(counter(t.db()), 1);
    announce(1);
    const RateUpdateResult r = update();
    EXPECT_EQ(r.outcome, RateUpdateOutcome::NothingNew);
    EXPECT_EQ(server.requests,
              QStringList{QStringLiteral("GET ") + ServicePath + QStringLiteral(" HTTP/1.1")});
}

TEST_F(RateFileUpdateTest, TwoNewFilesAreAppliedInOrder)
{
    announce(3);
    // The two files mix the short ik form with a full insert, two date forms and both line
    // endings.
    server.serve(QStringLiteral("/rates/0002.qxc"),
                 "ik (1,'2024-03-01',1,90.5)\r\nik (1,'2024-03-01',2,99)\r\n"
                 "update version set cur=2\r\n");
    server.serve(QStringLiteral("/rates/0003.qxc"),
                 "insert into kurs values (1, #3/2/2024#, 1, 91.25);\nupdate version set cur=3\n");
    int lines = 0;
    RateUpdateProgress progress;
    // Called once per applied line: 3 in the first file and 2 in the second make 5.
    progress.lineApplied = [&](int, int) { ++lines; };
    const RateUpdateResult r = UpdateRateFiles(t.db(), rates, client, server.base(), QStringLiteral("1.2.0"),
                                               progress, QuickLimits());
    EXPECT_EQ(r.outcome, RateUpdateOutcome::Applied);
    EXPECT_EQ(r.filesApplied, 2);
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(counter(t.db()), 3);
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(server.requests[1].contains(QStringLiteral("/rates/0002.qxc")));
    EXPECT_TRUE(server.requests[2].contains(QStringLiteral("/rates/0003.qxc")));
    // Each day is stored as a whole block: the currencies a file leaves out keep the rates before.
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-01")), 18);
    // The cursor holds the new rates at once.
    const RateBlock* block = rates.blockFor(QDate(2024, 3, 2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->date, QDate(2024, 3, 2));
    EXPECT_DOUBLE_EQ(block->rate(1).value_or(0), 91.25);
}

TEST_F(RateFileUpdateTest, ForbiddenStatementRefusesItsFileAndKeepsTheEarlierOne)
{
    announce(3);
    server.serve(QStringLiteral("/rates/0002.qxc"),
                 "ik (1,'2024-03-01',1,90.5)\r\nupdate version set cur=2\r\n");
    server.serve(QStringLiteral("/rates/0003.qxc"),
                 "ik (1,'2024-03-02',1,91)\r\ndelete from bets\r\nupdate version set cur=3\r\n");
    const RateUpdateResult r = update();
    EXPECT_EQ(r.outcome, RateUpdateOutcome::FileRefused);
    EXPECT_EQ(r.filesApplied, 1);
    EXPECT_EQ(r.file, QStringLiteral("0003.qxc"));
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(counter(t.db()), 2);
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-01")), 18);
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-02")), 0);
}

TEST_F(RateFileUpdateTest, FailuresOfTheServiceAndItsFiles)
{
    // "ERROR" as the first word makes the reply bad.
    announce(2, "ERROR");
    EXPECT_EQ(update().outcome, RateUpdateOutcome::BadReply);

    // A file that is missing: nothing applied, the counter stays.
    announce(2);
    // 0002.qxc is not served, so its fetch fails as a network failure that names the file.
    const RateUpdateResult missing = update();
    EXPECT_EQ(missing.outcome, RateUpdateOutcome::NetworkFailure);
    EXPECT_EQ(missing.file, QStringLiteral("0002.qxc"));
    EXPECT_EQ(counter(t.db()), 1);

    // The address is saved so that the same server, now closed, is asked.
    const QString gone = server.base();
    server.close();
    EXPECT_EQ(update(gone).outcome, RateUpdateOutcome::NetworkFailure);
}

TEST_F(RateFileUpdateTest, RequestsGoThroughTheConfiguredProxy)
{
    announce(2);
    server.serve(QStringLiteral("/rates/0002.qxc"),
                 "ik (1,'2024-03-01',1,90.5)\r\nupdate version set cur=2\r\n");
    // The local server is set as the proxy; requests reach it in proxy form, with the full URL in
    // the request line.
    Settings s;
    s.UseProxy = true;
    s.ProxyAddr = QStringLiteral("127.0.0.1");
    s.ProxyPort = QString::number(server.port());
    ApplyProxySettings(s, client);
    // The service's host is reached only through the proxy (it has no address of its own).
    const RateUpdateResult r = update(QStringLiteral("http://update.quorvex.invalid"));
    EXPECT_EQ(r.outcome, RateUpdateOutcome::Applied);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests[0].startsWith(
        QStringLiteral("GET http://update.quorvex.invalid/cgi-bin/update.cgi?")));
    EXPECT_EQ(counter(t.db()), 2);
}

TEST(RateStatement, OnlyTheRateFormsAreAccepted)
{
    // One line at a time: a rate insert in short or full form, the single-column counter update,
    // or blank space. Anything trailing, a second column, a subquery, an impossible date, an index
    // outside 1 to 18 or a rate outside MinRate to MaxRate is refused.
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"ik (1,'2024-03-01',1,90.5)", true},
        {"insert into kurs values (1, '2024-03-01', 18, 0.25);", true},
        {"INSERT INTO kurs VALUES (1,#12/31/2023#,4,1)", true},
        {"update version set cur=12", true},
        {"   ", true},
        {"ik (1,'2024-03-01',1,90.5); delete from bets", false},
        {"ik (1,'2024-03-01',1,90.5) -- comment", false},
        {"insert into bets values (1)", false},
        {"update version set cur=2, ver=1", false},
        {"update version set cur=(select 1)", false},
        {"ik (1,'2024-02-30',1,90.5)", false},
        {"ik (1,'2024-03-01',19,90.5)", false},
        {"ik (1,'2024-03-01',0,90.5)", false},
        {"ik (1,'2024-03-01',1,0)", false},
        {"ik (1,'2024-03-01',1,1e300)", false},
        // The rate range of every source: from MinRate to MaxRate.
        {"ik (1,'2024-03-01',1,0.000001)", true},
        {"ik (1,'2024-03-01',1,1e6)", true},
        {"ik (1,'2024-03-01',1,0.00000099)", false},
        {"ik (1,'2024-03-01',1,1e-300)", false},
        {"ik (1,'2024-03-01',1,1000000.5)", false},
        {"ik (1,'2024-03-01',2,1e12)", false},
        {"drop table kurs", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRateStatement(QString::fromLatin1(c.line)).has_value(), c.accepted) << c.line;
    }
    // An accepted short-form line yields its kind, date, currency index and rate.
    const std::optional<RateStatement> s = ParseRateStatement(QStringLiteral("ik (1,'2024-03-01',2,99.75)"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, RateStatement::Rate);
    EXPECT_EQ(s->date, QDate(2024, 3, 1));
    EXPECT_EQ(s->index, 2);
    EXPECT_DOUBLE_EQ(s->rate, 99.75);
    // File names pad the number to four digits and keep longer numbers whole.
    EXPECT_EQ(RateFileName(2), QStringLiteral("0002.qxc"));
    EXPECT_EQ(RateFileName(12345), QStringLiteral("12345.qxc"));
}
TEST_F(RateFileUpdateTest, AReplyBeyondTheSizeLimitIsRefusedAndSaidSo)
{
    announce(2);
    // One byte over the cap, with its length announced.
    server.serve(QStringLiteral("/rates/0002.qxc"), QByteArray(MaxRatesDownloadBytes + 1, ' '));
    // The stored rates are captured to show that a refused download changes nothing.
    const QStringList before = StoredRates(t.db());
    const RateUpdateResult r = update();
    EXPECT_EQ(r.outcome, RateUpdateOutcome::TooLarge);
    EXPECT_EQ(r.file, QStringLiteral("0002.qxc"));
    EXPECT_EQ(counter(t.db()), 1);
    EXPECT_EQ(StoredRates(t.db()), before);

    // A reply that announces no length is stopped once it has grown beyond the cap.
    TricklingHttpServer flood(QByteArray(64 * 1024, ' '), 1, 100000);
    GetLimits limits = QuickLimits();
    limits.maxBytes = 256 * 1024;
    const RateUpdateResult flooded =
        UpdateRateFiles(t.db(), rates, client, flood.base(), QStringLiteral("1.2.0"), {}, limits);
    EXPECT_EQ(flooded.outcome, RateUpdateOutcome::TooLarge);
    EXPECT_EQ(StoredRates(t.db()), before);
}

TEST_F(RateFileUpdateTest, AServerThatTricklesBytesTimesOutByTheDeadline)
{
    // A byte every 20 ms keeps the silence timeout from ever firing.
    TricklingHttpServer trickle("O", 20, 500);
    GetLimits limits = QuickLimits();
    // The overall deadline of 300 ms ends the request while bytes still arrive; the single request
    // shows nothing was retried.
    limits.deadlineMs = 300;
    const RateUpdateResult r =
        UpdateRateFiles(t.db(), rates, client, trickle.base(), QStringLiteral("1.2.0"), {}, limits);
    EXPECT_EQ(r.outcome, RateUpdateOutcome::TimedOut);
    EXPECT_EQ(trickle.requests, 1);
    EXPECT_EQ(counter(t.db()), 1);
}

// Rate files applied to a fresh journal, dated against a fixed today.
const QDate Today(2026, 12, 13);

class RateFileTest : public ::testing::Test
{
protected:
    Database& db() { return t.db(); }
    // Lines are split on LF only; fileNumber defaults to 2, the first number after the fresh
    // counter.
    RateFileResult apply(const QByteArray& text, int fileNumber = 2)
    {
        return ApplyRateFile(db(), rates, QString::fromLatin1(text).split(QLatin1Char('\n')), fileNumber,
                             Today);
    }
    double storedRate(const QDate& day, int index)
    {
        return db()
            .scalar(QStringLiteral("select RATE_CURRENCY from kurs where DATE_RATES=:1 and ID_CURRENCY=:2"),
                    {day, index})
            .toDouble();
    }

    TestDatabase t;
    RatesCursor rates;
};

// Every case is all or nothing: the rate rows, the counter and the cursor's block count must match
// the state before, even when earlier lines were valid; line is the 1-based line that caused the
// refusal.
TEST_F(RateFileTest, AFileBeyondTheLimitsIsRefusedWholeAndChangesNothing)
{
    const struct {
        const char* what;
        QByteArray file;
        RateFileRefusal refusal;
        int line;
    } cases[] = {
        {"a dollar of 1e-300",
         "ik (1,'2024-03-01',2,99)\nik (1,'2024-03-01',1,1e-300)\nupdate version set cur=2",
         RateFileRefusal::NotAccepted, 2},
        {"just below the smallest rate", "ik (1,'2024-03-01',1,0.00000099)\nupdate version set cur=2",
         RateFileRefusal::NotAccepted, 1},
        {"a euro of 1e12", "ik (1,'2024-03-01',2,1e12)\nupdate version set cur=2",
         RateFileRefusal::NotAccepted, 1},
        {"just above the largest rate", "ik (1,'2024-03-01',2,1000000.01)", RateFileRefusal::NotAccepted, 1},
        {"dated 9999-12-31", "ik (1,'2024-03-01',2,99)\nik (1,'9999-12-31',1,90)\nupdate version set cur=2",
         RateFileRefusal::DateOutOfRange, 2},
        {"dated the day after tomorrow", "ik (1,'2026-12-15',1,90)", RateFileRefusal::DateOutOfRange, 1},
        {"dated before 1992", "ik (1,#12/31/1991#,1,90)", RateFileRefusal::DateOutOfRange, 1},
        {"the counter far ahead", "ik (1,'2024-03-01',1,90)\nupdate version set cur=999999999",
         RateFileRefusal::CounterOutOfStep, 2},
        {"the counter past the file's number", "ik (1,'2024-03-01',1,90)\nupdate version set cur=3",
         RateFileRefusal::CounterOutOfStep, 2},
        {"the counter not moving", "update version set cur=1\nik (1,'2024-03-01',1,90)",
         RateFileRefusal::CounterOutOfStep, 1},
        {"the counter without rates", "\nupdate version set cur=2\n", RateFileRefusal::CounterWithoutRates,
         2},
    };
    // Dates must fall from 1992-01-01 to the day after Today; the counter must end at exactly the
    // file's number and must follow at least one rate line.
    rates.reload(db());
    const QStringList before = StoredRates(db());
    const int blocks = rates.blockCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RateFileResult r = apply(c.file);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(StoredRates(db()), before);
        EXPECT_EQ(counter(db()), 1);
        EXPECT_EQ(rates.blockCount(), blocks);
    }
}

TEST_F(RateFileTest, RatesAndDaysAtTheLimitsAreTaken)
{
    // The edges are accepted: 1992-01-01, the day after Today, MinRate and MaxRate.
    const RateFileResult r = apply("ik (1,'1992-01-01',1,0.000001)\nik (1,'2026-12-14',2,1000000)\n"
                                   "update version set cur=2\n");
    ASSERT_EQ(r.refusal, RateFileRefusal::None) << r.detail.toStdString();
    EXPECT_EQ(counter(db()), 2);
    EXPECT_DOUBLE_EQ(storedRate(QDate(1992, 1, 1), 1), MinRate);
    EXPECT_DOUBLE_EQ(storedRate(QDate(2026, 12, 14), 2), MaxRate);
    // The next file may move the counter on by one more.
    EXPECT_EQ(apply("ik (1,'2026-12-13',1,91)\nupdate version set cur=3", 3).refusal, RateFileRefusal::None);
    EXPECT_EQ(counter(db()), 3);
}

TEST_F(RateFileTest, AOneCurrencyFileMakesTheBlockTheBankImportMakes)
{
    const QDate day(2024, 3, 1);
    ASSERT_EQ(apply("ik (1,'2024-03-01',1,90.5)\nupdate version set cur=2").refusal, RateFileRefusal::None);
    TestDatabase twin;
    RatesCursor twinRates;
    BankRates same;
    same[day][1] = 90.5;
    ASSERT_EQ(StoreBankRates(twin.db(), twinRates, same), 1);
    EXPECT_EQ(StoredRates(db()), StoredRates(twin.db()));
    EXPECT_EQ(ratesOn(db(), QStringLiteral("2024-03-01")), 18);
    // Money in the currencies the file left out still converts on that day, at the rates before.
    const std::optional<double> euros = rates.convert(QStringLiteral("EUR"), day, 100, QStringLiteral("USD"));
    ASSERT_TRUE(euros);
    const RateBlock* before = rates.blockFor(day.addDays(-1));
    ASSERT_NE(before, nullptr);
    // 100 EUR at the earlier block's euro rate, divided by the new dollar rate of 90.5.
    EXPECT_DOUBLE_EQ(*euros, 100 * before->rate(2).value_or(0) / 90.5);
}
} // namespace
