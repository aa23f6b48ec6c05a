// quorvex-cli clv import run as a separate program: closing odds recorded all at once or not at all.
#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{
struct ClvRun {
    int code = -1;
    QString out;
    QString err;
};

class CliClvTest : public ::testing::Test
{
protected:
    CliClvTest()
    {
        // A lost draw at 2.10 that closed at 4.20 (average) or 4.0: far below the close.
        BetRecord b = w.bet(1, BetSingle, 2.1, 10, 0);
        b.team1Id = makeTeam(db, w.sport, QStringLiteral("Arsenal"));
        b.team2Id = makeTeam(db, w.sport, QString::fromUtf8("ЦСКА"));
        b.baseId = makeBase(db, w.sport, QStringLiteral("Draw"));
        InsertBetRecord(db, b);
    }

    ClvRun run(QStringList args)
    {
        args.prepend(QStringLiteral("clv"));
        args << QStringLiteral("--db") << t.path();
        QProcess process;
        process.start(QStringLiteral(QUORVEX_CLI_PATH), args);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString file(const QByteArray& bytes)
    {
        const QString path = QDir(t.dir()).filePath(QStringLiteral("E0.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    int closes() { return db.scalar(QStringLiteral("select count(*) from closings")).toInt(); }

    TestDatabase t;
    Database& db = t.db();
    BetWorld w = BetWorld::make(db);
};

// The fixture's bet is dated 1 March 2024; the file's match is on the 2nd.
const QByteArray Results = "Date,HomeTeam,AwayTeam,PSCH,PSCD,PSCA,AvgCH,AvgCD,AvgCA\n"
                           "02/03/2024,Arsenal,\xD0\xA6\xD0\xA1\xD0\x9A\xD0\x90,1.5,4.2,6.5,1.48,4.0,6.2\n"
                           "02/03/24,Arsenal,Chelsee,1.5,4.2,6.5,1.48,4.0,6.2\n";
} // namespace

TEST_F(CliClvTest, ACheckListsTheMatchesAndTheImportRecordsThem)
{
    const QString path = file(Results);
    const ClvRun check = run({QStringLiteral("import"), path, QStringLiteral("--check"),
                              QStringLiteral("--close"), QStringLiteral("avg")});
    EXPECT_EQ(check.code, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("bet 1 leg 1: close 4 (line 2)")))
        << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("no stored team is called \"Chelsee\"")))
        << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("would record 1 closes")));
    EXPECT_EQ(closes(), 0);

    const ClvRun real = run({QStringLiteral("import"), path});
    EXPECT_EQ(real.code, 0) << real.err.toStdString();
    EXPECT_TRUE(real.out.contains(QStringLiteral("recorded 1 closes"))) << real.out.toStdString();
    EXPECT_EQ(
        db.scalar(QStringLiteral("select odds_closing || ' ' || source_closing from closings")).toString(),
        QStringLiteral("4.2 E0.csv"));
}

TEST_F(CliClvTest, ARefusedFileOrAWrongCommandRecordsNothing)
{
    QByteArray spoilt = Results;
    spoilt.replace("6.5,1.48", "6.5,x");
    const ClvRun refused =
        run({QStringLiteral("import"), file(spoilt), QStringLiteral("--close"), QStringLiteral("avg")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("line 2: AvgCH"))) << refused.err.toStdString();
    EXPECT_EQ(
        run({QStringLiteral("import"), file(Results), QStringLiteral("--close"), QStringLiteral("best")})
            .code,
        2);
    EXPECT_EQ(run({QStringLiteral("export"), file(Results)}).code, 2);
    EXPECT_EQ(closes(), 0);
}

TEST_F(CliClvTest, TheAnalysisWeighsTheSettledBetsAgainstTheirClose)
{
    ASSERT_EQ(run({QStringLiteral("import"), file(Results)}).code, 0);
    QProcess analyze;
    analyze.start(QStringLiteral(QUORVEX_CLI_PATH),
                  {QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--db"), t.path()});
    ASSERT_TRUE(analyze.waitForFinished(60000));
    const QJsonObject clv =
        QJsonDocument::fromJson(analyze.readAllStandardOutput()).object().value("clv").toObject();
    EXPECT_EQ(clv.value("bets").toInt(), 1);
    EXPECT_NEAR(clv.value("mean_clv").toDouble(), 2.1 / 4.2 - 1, 1e-4);
    EXPECT_NEAR(clv.value("implied_profit").toDouble(), -5, 0.01);
    EXPECT_NEAR(clv.value("actual_profit").toDouble(), -10, 0.01);
    EXPECT_NEAR(clv.value("luck").toDouble(), -5, 0.01);
    EXPECT_EQ(clv.value("beat_close_share").toDouble(), 0);

    // The breakdowns hold the one bet in its bookmaker, sport and band; the other bands are empty.
    const QJsonArray bookmakers = clv.value("by_bookmaker").toArray();
    ASSERT_EQ(bookmakers.size(), 1);
    EXPECT_EQ(bookmakers[0].toObject().value("bookmaker").toString(), QStringLiteral("Bookie"));
    EXPECT_NEAR(bookmakers[0].toObject().value("mean_clv").toDouble(), -0.5, 1e-4);
    EXPECT_EQ(clv.value("by_sport").toArray()[0].toObject().value("sport").toString(),
              QStringLiteral("Football"));
    const QJsonArray bands = clv.value("by_odds_band").toArray();
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[2].toObject().value("odds").toString(), QStringLiteral("> 2"));
    EXPECT_EQ(bands[2].toObject().value("bets").toInt(), 1);
    EXPECT_TRUE(bands[0].toObject().value("mean_clv").isNull());
    const QJsonArray series = clv.value("series").toArray();
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series[0].toObject().value("date").toString(), QStringLiteral("2024-03-01"));
    EXPECT_NEAR(series[0].toObject().value("implied_profit").toDouble(), -5, 0.01);
    EXPECT_NEAR(series[0].toObject().value("actual_profit").toDouble(), -10, 0.01);
}
