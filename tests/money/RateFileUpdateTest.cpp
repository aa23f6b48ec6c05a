#include "money/RateFileUpdate.h"

#include "core/Settings.h"
#include "money/ProxySettings.h"
#include "money/Rates.h"
#include "support/LocalHttpServer.h"
#include "support/TestDatabase.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

namespace
{
const QString ServicePath = QStringLiteral("/cgi-bin/update.cgi?&v=1.2.0");

int counter(Database& db)
{
    return db.scalar(QStringLiteral("select cur from version")).toInt();
}

int ratesOn(Database& db, const QString& day)
{
    return db.scalar(QStringLiteral("select count(*) from kurs where DATE_RATES=:1"), {day}).toInt();
}

class RateFileUpdateTest : public ::testing::Test
{
protected:
    // The service's reply: "OK", the files' base address, the newest file's number.
    void announce(int newest, const QByteArray& first = "OK")
    {
        server.serve(ServicePath, first + "\r\n" + server.base().toLatin1() + "/rates/\r\n" +
                                      QByteArray::number(newest) + "\r\n");
    }
    RateUpdateResult update(const QString& at = QString())
    {
        return UpdateRateFiles(t.db(), rates, client, at.isEmpty() ? server.base() : at,
                               QStringLiteral("1.2.0"), {}, 5000);
    }

    TestDatabase t;
    RatesCursor rates;
    QNetworkAccessManager client;
    LocalHttpServer server;
};

TEST_F(RateFileUpdateTest, NothingNewFetchesNoFile)
{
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
    server.serve(QStringLiteral("/rates/0002.qxc"),
                 "ik (1,'2024-03-01',1,90.5)\r\nik (1,'2024-03-01',2,99)\r\n"
                 "update version set cur=2\r\n");
    server.serve(QStringLiteral("/rates/0003.qxc"),
                 "insert into kurs values (1, #3/2/2024#, 1, 91.25);\nupdate version set cur=3\n");
    int lines = 0;
    RateUpdateProgress progress;
    progress.lineApplied = [&](int, int) { ++lines; };
    const RateUpdateResult r =
        UpdateRateFiles(t.db(), rates, client, server.base(), QStringLiteral("1.2.0"), progress, 5000);
    EXPECT_EQ(r.outcome, RateUpdateOutcome::Applied);
    EXPECT_EQ(r.filesApplied, 2);
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(counter(t.db()), 3);
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(server.requests[1].contains(QStringLiteral("/rates/0002.qxc")));
    EXPECT_TRUE(server.requests[2].contains(QStringLiteral("/rates/0003.qxc")));
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-01")), 2);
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
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-01")), 1);
    EXPECT_EQ(ratesOn(t.db(), QStringLiteral("2024-03-02")), 0);
}

TEST_F(RateFileUpdateTest, FailuresOfTheServiceAndItsFiles)
{
    announce(2, "ERROR");
    EXPECT_EQ(update().outcome, RateUpdateOutcome::BadReply);

    // A file that is missing: nothing applied, the counter stays.
    announce(2);
    const RateUpdateResult missing = update();
    EXPECT_EQ(missing.outcome, RateUpdateOutcome::NetworkFailure);
    EXPECT_EQ(missing.file, QStringLiteral("0002.qxc"));
    EXPECT_EQ(counter(t.db()), 1);

    const QString gone = server.base();
    server.close();
    EXPECT_EQ(update(gone).outcome, RateUpdateOutcome::NetworkFailure);
}

TEST_F(RateFileUpdateTest, RequestsGoThroughTheConfiguredProxy)
{
    announce(2);
    server.serve(QStringLiteral("/rates/0002.qxc"), "update version set cur=2\r\n");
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
        {"drop table kurs", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRateStatement(QString::fromLatin1(c.line)).has_value(), c.accepted) << c.line;
    }
    const std::optional<RateStatement> s = ParseRateStatement(QStringLiteral("ik (1,'2024-03-01',2,99.75)"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, RateStatement::Rate);
    EXPECT_EQ(s->date, QDate(2024, 3, 1));
    EXPECT_EQ(s->index, 2);
    EXPECT_DOUBLE_EQ(s->rate, 99.75);
    EXPECT_EQ(RateFileName(2), QStringLiteral("0002.qxc"));
    EXPECT_EQ(RateFileName(12345), QStringLiteral("12345.qxc"));
}
} // namespace
