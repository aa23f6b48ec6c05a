/*
 * Tests fetching bank rate series over HTTP against FakeBank, a local QTcpServer that answers each
 * series request with made-up XML, an error page or a dropped connection, and against
 * TricklingHttpServer for slow, silent and oversized replies. The fixture copies the stored rates
 * to a Friday, so FetchBankRates run for the next Monday asks only for the days after that block.
 * Results are checked through the returned status, the request targets FakeBank records, the kurs
 * table and the RatesCursor. The last test drives the window-side entry points and checks what the
 * prompter shows and which events fire.
 */
#include "money/BankRatesFetcher.h"

#include "money/BankRatesRunner.h"
#include "money/Rates.h"
#include "support/EventLog.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/TricklingHttpServer.h"

#include <QDir>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace
{
// A stand-in for the central bank on 127.0.0.1: answers each series request with one record per
// weekday of the asked range, the value 10 + the currency index (for 100 units of the yen).
// It can also answer with an error page or drop the connection. Used as the proxy too: a
// request line then carries the whole address.
class FakeBank
{
public:
    // Rates answers with a series; ErrorPage sends an HTML page with status 200; Drop aborts once
    // the request has been read.
    enum class Mode { Rates, ErrorPage, Drop };
    Mode mode = Mode::Rates;
    // The target of each complete request, in arrival order; a full address when FakeBank serves
    // as the proxy.
    QStringList requestTargets;

    FakeBank()
    {
        // Port 0 lets the system pick a free port, which port() reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // Drains every pending connection; each socket deletes itself once disconnected.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The socket is the context object, so the handler goes away with the socket.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/scripts").arg(port()); }

private:
    void serve(QTcpSocket* socket)
    {
        // A request may arrive in pieces; the bytes so far are kept on the socket as a property
        // until the blank line ending the headers has come.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // The second space-separated word of the request line is the target: a path with a query,
        // or through a proxy the whole address.
        const QString target = QString::fromLatin1(request.left(request.indexOf("\r\n")).split(' ').value(1));
        requestTargets << target;
        if (mode == Mode::Drop) {
            socket->abort();
            return;
        }
        const QByteArray body = mode == Mode::ErrorPage
                                    ? QByteArray("<html><body>Error in parameters</body></html>")
                                    : series(QUrlQuery(QUrl(target).query()));
        // Content-Length and Connection: close tell the client where the body ends; the socket is
        // then closed from this side.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    static QByteArray series(const QUrlQuery& query)
    {
        // The series code and both dates come from the query items, the dates in dd/MM/yyyy form.
        const QString code = query.queryItemValue(QStringLiteral("VAL_NM_RQ"));
        const QDate from = QDate::fromString(query.queryItemValue(QStringLiteral("date_req1")),
                                             QStringLiteral("dd/MM/yyyy"));
        const QDate to = QDate::fromString(query.queryItemValue(QStringLiteral("date_req2")),
                                           QStringLiteral("dd/MM/yyyy"));
        // An unknown code keeps index 0, which stops the loop below at once: a well-formed series
        // with no records.
        int index = 0;
        for (const BankSeriesCode& c : BankSeriesCodes()) {
            if (code == QLatin1String(c.code)) {
                index = c.index;
            }
        }
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ValCurs ID=\"" +
                         code.toLatin1() + "\" name=\"Foreign Currency Market Dynamic\">\r\n";
        // Saturdays and Sundays (dayOfWeek 6 and 7) are skipped, so a Saturday-to-Monday range
        // yields one record.
        for (QDate d = from; index > 0 && d <= to; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) {
                continue;
            }
            // Index 1 gives the value 11,5000 with a decimal comma; index 18 gives 28,5000 for a
            // nominal of 100.
            const QByteArray nominal = index == 18 ? "100" : "1";
            const QByteArray value = QByteArray::number(10 + index) + ",5000";
            xml += "<Record Date=\"" + d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "\" Id=\"" +
                   code.toLatin1() + "\"><Nominal>" + nominal + "</Nominal><Value>" + value +
                   "</Value></Record>\r\n";
        }
        return xml + "</ValCurs>\r\n";
    }

    QTcpServer m_server;
};

// The Monday of a week whose Friday is stored; the fetch then covers Saturday to Monday.
const QDate Friday(2025, 3, 7);
const QDate Monday(2025, 3, 10);

class BankRatesFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.BankRatesAddress = bank.address();
        // Copies every stored rate row to the Friday, making it the newest block, so the update
        // starts on the Saturday after it.
        db().exec(
            QStringLiteral("insert into kurs select ID_SOURCE, :1, ID_CURRENCY, RATE_CURRENCY from kurs"),
            {Friday});
    }
    Database& db() { return m_db.db(); }
    int rows() { return db().scalar(QStringLiteral("select count(*) from kurs")).toInt(); }
    double stored(const QDate& day, int index)
    {
        return db()
            .scalar(QStringLiteral("select RATE_CURRENCY from kurs where DATE_RATES=:1 and ID_CURRENCY=:2"),
                    {day, index})
            .toDouble();
    }
    // Each call builds a fresh fetcher from the current settings, so a test can change the address
    // or proxy between calls; the timeout is 5000 ms.
    BankRatesUpdate update(const BankFetchProgress& progress = {})
    {
        BankRatesFetcher fetcher(settings);
        fetcher.setTimeout(5000);
        return FetchBankRates(db(), rates, fetcher, Monday, progress);
    }

    FakeBank bank;
    TestDatabase m_db;
    Settings settings;
    RatesCursor rates;
};

TEST_F(BankRatesFetchTest, FetchesEverySeriesFromTheDayAfterTheNewestBlock)
{
    std::vector<std::pair<int, int>> steps;
    const BankRatesUpdate u = update([&](int done, int total) { steps.emplace_back(done, total); });
    ASSERT_EQ(u.status, BankRatesUpdate::Status::Done) << u.detail.toStdString();
    // Only Monday is a weekday of the range; after 2016 the Belarusian rouble has one series.
    EXPECT_EQ(u.days, 1);
    // One request per series; the progress callback first reports 0 of 17 and last 17 of 17.
    ASSERT_EQ(bank.requestTargets.size(), 17);
    EXPECT_EQ(steps.front(), std::make_pair(0, 17));
    EXPECT_EQ(steps.back(), std::make_pair(17, 17));
    // The first request asks from the Saturday after the stored Friday through the Monday.
    EXPECT_TRUE(bank.requestTargets.first().startsWith(QStringLiteral(
        "/scripts/XML_dynamic.asp?date_req1=08/03/2025&date_req2=10/03/2025&VAL_NM_RQ=R01235")));
    // FakeBank sends 10 + index and a half: index 1 stores 11.5. Index 4 is stored as 1 though no
    // series gives it; index 7 is 17.5 per 10,000 old units and index 18 is 28.5 per 100.
    EXPECT_DOUBLE_EQ(stored(Monday, 1), 11.5);
    EXPECT_DOUBLE_EQ(stored(Monday, 4), 1);
    EXPECT_DOUBLE_EQ(stored(Monday, 7), 17.5 / 10000);
    EXPECT_DOUBLE_EQ(stored(Monday, 18), 28.5 / 100);
    // The Tuesday has no block of its own and converts by the Monday's: 2 × 11.5 = 23.
    EXPECT_DOUBLE_EQ(*rates.convert(QStringLiteral("USD"), Monday.addDays(1), 2, QStringLiteral("RUB")),
                     23.0);
    // Nothing newer to fetch the second time.
    bank.requestTargets.clear();
    EXPECT_EQ(update().status, BankRatesUpdate::Status::UpToDate);
    EXPECT_TRUE(bank.requestTargets.isEmpty());
}

TEST_F(BankRatesFetchTest, GoesThroughTheConfiguredProxy)
{
    // The .invalid host can never resolve, so a Done status shows that every request went through
    // the proxy, which FakeBank serves.
    settings.BankRatesAddress = QStringLiteral("http://bank.invalid/scripts/");
    settings.UseProxy = true;
    settings.ProxyAddr = QStringLiteral("127.0.0.1");
    settings.ProxyPort = QString::number(bank.port());
    const BankRatesUpdate u = update();
    ASSERT_EQ(u.status, BankRatesUpdate::Status::Done) << u.detail.toStdString();
    ASSERT_FALSE(bank.requestTargets.isEmpty());
    // Through a proxy the request line carries the whole address, not only the path.
    EXPECT_TRUE(bank.requestTargets.first().startsWith(
        QStringLiteral("http://bank.invalid/scripts/XML_dynamic.asp?")));
}

TEST_F(BankRatesFetchTest, FailuresRefusalsAndCancelChangeNothing)
{
    const int before = rows();
    // An HTML page sent with status 200 is refused as not rates, not counted as a network failure.
    bank.mode = FakeBank::Mode::ErrorPage;
    const BankRatesUpdate page = update();
    EXPECT_EQ(page.status, BankRatesUpdate::Status::Refused);
    EXPECT_EQ(page.refusal, BankRatesRefusal::NotRates);

    bank.mode = FakeBank::Mode::Drop;
    EXPECT_EQ(update().status, BankRatesUpdate::Status::NetworkFailure);

    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails.
    settings.BankRatesAddress = QStringLiteral("http://127.0.0.1:1/scripts/");
    EXPECT_EQ(update().status, BankRatesUpdate::Status::NetworkFailure);

    settings.BankRatesAddress = bank.address();
    bank.mode = FakeBank::Mode::Rates;
    BankRatesFetcher fetcher(settings);
    bank.requestTargets.clear();
    // The callback cancels once three series are done; no fourth request follows and none of the
    // three fetched series is stored.
    const BankRatesUpdate cancelled = FetchBankRates(db(), rates, fetcher, Monday, [&](int done, int) {
        if (done == 3) {
            fetcher.cancel();
        }
    });
    EXPECT_EQ(cancelled.status, BankRatesUpdate::Status::Cancelled);
    EXPECT_EQ(bank.requestTargets.size(), 3);
    // The row count equals the one taken before the first failure, so no failure stored part of
    // its rates.
    EXPECT_EQ(rows(), before);
}

TEST_F(BankRatesFetchTest, SlowSilentAndOversizedRepliesEndInTimeAndChangeNothing)
{
    // Each case pairs a server behaviour with the fetcher's 300 ms silence timeout and its own
    // overall deadline, and names the status and refusal expected.
    const struct {
        const char* what;
        QByteArray chunk;
        int intervalMs;
        int chunks;
        int deadlineMs;
        BankRatesUpdate::Status status;
        BankRatesRefusal refusal;
    } cases[] = {
        // A byte every 20 ms for 10 s: only the deadline can end it.
        {"trickling", " ", 20, 500, 300, BankRatesUpdate::Status::TimedOut, BankRatesRefusal::None},
        // The headers, then nothing: the silence timeout, said as such.
        {"silent", " ", 60000, 1, 60000, BankRatesUpdate::Status::TimedOut, BankRatesRefusal::None},
        // A megabyte a millisecond with no length announced, far beyond the size limit.
        {"flooding", QByteArray(1024 * 1024, ' '), 1, 16, 60000, BankRatesUpdate::Status::Refused,
         BankRatesRefusal::TooLarge},
    };
    const int before = rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TricklingHttpServer server(c.chunk, c.intervalMs, c.chunks);
        settings.BankRatesAddress = server.base() + QStringLiteral("/scripts");
        BankRatesFetcher fetcher(settings);
        // The silence timeout is short for every case; the deadline differs, so each case shows
        // which limit ends it.
        fetcher.setTimeout(300);
        fetcher.setDeadline(c.deadlineMs);
        const BankRatesUpdate u = FetchBankRates(db(), rates, fetcher, Monday);
        EXPECT_EQ(u.status, c.status) << u.detail.toStdString();
        EXPECT_EQ(u.refusal, c.refusal);
        // The first request ends the update.
        EXPECT_EQ(server.requests, 1);
        EXPECT_EQ(rows(), before);
    }
}

TEST(BankRatesFetcher, AsksForTheBelarusianSeriesOfEachSideOfTheRedenomination)
{
    // seriesUrl appends XML_dynamic.asp to the base and passes both dates as dd/MM/yyyy, then the
    // series code.
    const QUrl url =
        BankRatesFetcher::seriesUrl(QStringLiteral("https://www.cbr.ru/scripts"), QStringLiteral("R01090B"),
                                    QDate(2016, 6, 1), QDate(2016, 7, 31));
    EXPECT_EQ(url.toString(),
              QStringLiteral("https://www.cbr.ru/scripts/XML_dynamic.asp?date_req1=01/06/2016&"
                             "date_req2=31/07/2016&VAL_NM_RQ=R01090B"));
    FakeBank bank;
    Settings settings;
    settings.BankRatesAddress = bank.address();
    BankRatesFetcher fetcher(settings);
    // This range spans both Belarusian series, so 18 requests go out rather than the 17 of a later
    // range.
    const BankRatesFetcher::Result r =
        fetcher.fetch(QDate(2016, 6, 29), QDate(2016, 7, 1), QDate(2026, 1, 1));
    ASSERT_EQ(r.status, BankRatesFetcher::Status::Done);
    EXPECT_EQ(bank.requestTargets.size(), 18);
    // The old series' rate (17.5 per old rouble) and the new one's (17.5 per 10,000 old).
    EXPECT_DOUBLE_EQ(r.rates.at(QDate(2016, 6, 30))[7], 17.5);
    EXPECT_DOUBLE_EQ(r.rates.at(QDate(2016, 7, 1))[7], 17.5 / 10000);
}

// The window side: what the user is told, and the list reload after rates changed.
TEST(BankRatesRunner, UpdatesAndImportsTellTheUserAndReloadTheList)
{
    FakeBank bank;
    TestContext t;
    AppContext& ctx = t.ctx();
    ctx.settings.BankRatesAddress = bank.address();
    // With only the first block stored, the update reaches back to it.
    UpdateRatesFromBank(ctx, nullptr);
    // From 2 January 2008 to today: one request per series, the last day newer than 2008.
    EXPECT_EQ(bank.requestTargets.size(), 18);
    ASSERT_EQ(t.prompter().last().kind, QStringLiteral("inform")) << t.prompter().last().text.toStdString();
    // Success is told as an inform message starting with text 843, and one rates event asks for
    // the list to reload.
    EXPECT_TRUE(t.prompter().last().text.startsWith(ctx.text(843)));
    EXPECT_EQ(t.events().rates, 1);
    EXPECT_GT(ctx.rates.blockFor(QDate::currentDate())->date, QDate(2008, 1, 1));

    t.events().clear();
    bank.mode = FakeBank::Mode::Drop;
    // Deleting every block after the first makes the next update need the network again, which now
    // drops.
    ctx.db.exec(QStringLiteral("delete from kurs where DATE_RATES>:1"), {QDate(2008, 1, 1)});
    UpdateRatesFromBank(ctx, nullptr);
    EXPECT_TRUE(t.prompter().last().text.startsWith(ctx.text(364)));
    EXPECT_EQ(t.prompter().last().kind, QStringLiteral("error"));
    EXPECT_EQ(t.events().rates, 0);

    const QString samples = QDir(SourceDir()).filePath(QStringLiteral("tests/data/bankrates/"));
    // The prompter's file queue answers the file dialog; a truncated file is reported with text
    // 839 and raises no rates event.
    t.prompter().files.enqueue(samples + QStringLiteral("daily-truncated.xml"));
    ImportBankRatesFile(ctx, nullptr);
    EXPECT_TRUE(t.prompter().last().text.startsWith(ctx.text(839)));
    EXPECT_EQ(t.events().rates, 0);
    t.prompter().files.enqueue(samples + QStringLiteral("daily-2010-03-05.xml"));
    ImportBankRatesFile(ctx, nullptr);
    // A sound daily file reports text 843 followed by the number of days stored, here 1.
    EXPECT_EQ(t.prompter().last().text, ctx.text(843) + QStringLiteral(" 1"));
    EXPECT_EQ(t.events().rates, 1);
    // The day after the imported day has no block and converts by the imported one.
    EXPECT_EQ(ctx.rates.blockFor(QDate(2010, 3, 6))->date, QDate(2010, 3, 5));
}
} // namespace
