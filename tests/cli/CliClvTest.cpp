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
// What one run left behind: its exit code and its standard output and error, decoded as UTF-8.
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
        // The import matches these team and market names against the file's rows; the second
        // team's name is the one Results spells out byte by byte.
        b.team1Id = makeTeam(db, w.sport, QStringLiteral("Arsenal"));
        b.team2Id = makeTeam(db, w.sport, QString::fromUtf8("ЦСКА"));
        b.baseId = makeBase(db, w.sport, QStringLiteral("Draw"));
        InsertBetRecord(db, b);
    }

    ClvRun run(QStringList args)
    {
        // clv is the subcommand and the given arguments follow it; --db points every run at this
        // fixture's database file.
        args.prepend(QStringLiteral("clv"));
        args << QStringLiteral("--db") << t.path();
        QProcess process;
        process.start(QStringLiteral(QUORVEX_CLI_PATH), args);
        // The run waits up to 60 seconds, and the code and output are read whatever happened.
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString file(const QByteArray& bytes)
    {
        // Every call writes the same E0.csv in the test folder, replacing the last one, and that
        // name is what gets recorded as each close's source.
        const QString path = QDir(t.dir()).filePath(QStringLiteral("E0.csv"));
        QFile f(path);
        // The QFile is closed when the function returns, so the bytes are on disk before the
        // program reads them.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Counts the rows in closings; the tests use it to prove that nothing was recorded.
    int closes() { return db.scalar(QStringLiteral("select count(*) from closings")).toInt(); }

    // db refers into t, and w is built in db, so these members must be declared, and so
    // initialised, in this order.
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

    // Without --close the PSC columns are read, so PSCD's 4.2 is recorded; the unmatched "Chelsee"
    // line does not stop the import, which still exits with 0.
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
    // Exit code 1 means the file was refused, and the message names the line and the column.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("line 2: AvgCH"))) << refused.err.toStdString();
    // An unknown --close value and an unknown subcommand both exit with 2.
    EXPECT_EQ(
        run({QStringLiteral("import"), file(Results), QStringLiteral("--close"), QStringLiteral("best")})
            .code,
        2);
    EXPECT_EQ(run({QStringLiteral("export"), file(Results)}).code, 2);
    // None of the three runs recorded a close.
    EXPECT_EQ(closes(), 0);
}

TEST_F(CliClvTest, TheAnalysisWeighsTheSettledBetsAgainstTheirClose)
{
    // The default import records the 4.2 close for the lost bet taken at 2.1 with a stake of 10.
    ASSERT_EQ(run({QStringLiteral("import"), file(Results)}).code, 0);
    QProcess analyze;
    analyze.start(QStringLiteral(QUORVEX_CLI_PATH),
                  {QStringLiteral("analyze"), QStringLiteral("--json"), QStringLiteral("--db"), t.path()});
    ASSERT_TRUE(analyze.waitForFinished(60000));
    const QJsonObject clv =
        QJsonDocument::fromJson(analyze.readAllStandardOutput()).object().value("clv").toObject();
    EXPECT_EQ(clv.value("bets").toInt(), 1);
    // CLV here is the odds over the close minus 1: 2.1 / 4.2 − 1 = −0.5.
    EXPECT_NEAR(clv.value("mean_clv").toDouble(), 2.1 / 4.2 - 1, 1e-4);
    // The implied profit is the stake times the CLV, 10 × −0.5 = −5; the lost bet actually lost
    // 10, and luck is the difference, −10 − (−5) = −5.
    EXPECT_NEAR(clv.value("implied_profit").toDouble(), -5, 0.01);
    EXPECT_NEAR(clv.value("actual_profit").toDouble(), -10, 0.01);
    EXPECT_NEAR(clv.value("luck").toDouble(), -5, 0.01);
    // The one bet stood below its close, so the share that beat the close is 0.
    EXPECT_EQ(clv.value("beat_close_share").toDouble(), 0);

    // The breakdowns hold the one bet in its bookmaker, sport and band; the other bands are empty.
    const QJsonArray bookmakers = clv.value("by_bookmaker").toArray();
    ASSERT_EQ(bookmakers.size(), 1);
    EXPECT_EQ(bookmakers[0].toObject().value("bookmaker").toString(), QStringLiteral("Bookie"));
    EXPECT_NEAR(bookmakers[0].toObject().value("mean_clv").toDouble(), -0.5, 1e-4);
    EXPECT_EQ(clv.value("by_sport").toArray()[0].toObject().value("sport").toString(),
              QStringLiteral("Football"));
    const QJsonArray bands = clv.value("by_odds_band").toArray();
    // There are three odds bands; the bet at 2.1 falls in the last one, "> 2", and the empty first
    // band has a null mean rather than 0.
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[2].toObject().value("odds").toString(), QStringLiteral("> 2"));
    EXPECT_EQ(bands[2].toObject().value("bets").toInt(), 1);
    EXPECT_TRUE(bands[0].toObject().value("mean_clv").isNull());
    const QJsonArray series = clv.value("series").toArray();
    ASSERT_EQ(series.size(), 1);
    // The series is dated by the bet's day, 1 March, not by the match's day.
    EXPECT_EQ(series[0].toObject().value("date").toString(), QStringLiteral("2024-03-01"));
    EXPECT_NEAR(series[0].toObject().value("implied_profit").toDouble(), -5, 0.01);
    EXPECT_NEAR(series[0].toObject().value("actual_profit").toDouble(), -10, 0.01);
}

TEST_F(CliClvTest, AColumnMappingReadsAnotherLayoutAndANamedColumnTheFileLacksIsRefused)
{
    // The file has its own header names, and the mapping binds the keys date, home, away, 1, X and
    // 2 to them.
    const QString path = file("Match day,Hosts,Guests,Close 1,Close X,Close 2\n"
                              "02/03/2024,Arsenal,\xD0\xA6\xD0\xA1\xD0\x9A\xD0\x90,1.5,3.9,6.5\n");
    const QString mapping =
        QStringLiteral("date=Match day,home=Hosts,away=Guests,1=Close 1,X=Close X,2=Close 2");
    const ClvRun check = run(
        {QStringLiteral("import"), path, QStringLiteral("--check"), QStringLiteral("--columns"), mapping});
    EXPECT_EQ(check.code, 0) << check.err.toStdString();
    // The "Close X" price of 3.9 is taken as the close.
    EXPECT_TRUE(check.out.contains(QStringLiteral("bet 1 leg 1: close 3.9 (line 2)")))
        << check.out.toStdString();

    const ClvRun lacking = run({QStringLiteral("import"), path, QStringLiteral("--columns"),
                                mapping + QStringLiteral(",over=Close O2.5")});
    // A known key that names a column the header lacks makes the file refused, with exit code 1.
    EXPECT_EQ(lacking.code, 1);
    EXPECT_TRUE(lacking.err.contains(QStringLiteral("the header has no column Close O2.5")))
        << lacking.err.toStdString();
    const ClvRun badKey = run(
        {QStringLiteral("import"), path, QStringLiteral("--columns"), mapping + QStringLiteral(",draw=D")});
    // An unknown key is a usage error with exit code 2, and the message lists the allowed keys.
    EXPECT_EQ(badKey.code, 2);
    EXPECT_TRUE(badKey.err.contains(QStringLiteral("\"draw=D\": the keys are"))) << badKey.err.toStdString();
    // Giving --columns together with --close is rejected with 2 as well.
    EXPECT_EQ(run({QStringLiteral("import"), path, QStringLiteral("--columns"), mapping,
                   QStringLiteral("--close"), QStringLiteral("avg")})
                  .code,
              2);
    EXPECT_EQ(closes(), 0);
}

TEST_F(CliClvTest, TheMarketTableBesideTheSettingsDecidesWhichMarketsTakeAClose)
{
    // A program folder of its own keeps its settings, and so its market table, apart.
    const QString bin = QDir(t.dir()).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString cli = QDir(bin).filePath(QStringLiteral("quorvex-cli"));
    // The copy runs from bin, so the table it reads and writes is bin/closing-markets.ini.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEX_CLI_PATH), cli));
    const QString table = QDir(bin).filePath(QStringLiteral("closing-markets.ini"));
    // Same as run(), but starts the copied program.
    auto runHere = [&](const QStringList& args) {
        QProcess process;
        process.start(cli, QStringList{QStringLiteral("clv")} + args +
                               QStringList{QStringLiteral("--db"), t.path()});
        process.waitForFinished(60000);
        return ClvRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
    };
    const QString results = file(Results);
    // Missing, it is written with the defaults, under which the fixture's "Draw" takes a close.
    const ClvRun first = runHere({QStringLiteral("import"), results, QStringLiteral("--check")});
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("would record 1 closes"))) << first.out.toStdString();
    // The first run created the table with its defaults.
    ASSERT_TRUE(QFile::exists(table));

    // The bettor's own table: "Draw" now stands for nothing the file prices.
    QFile own(table);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // The table no longer lists Draw, so the check says the bet's market is none of the file's
    // outcomes.
    own.write("[Markets]\nHome to win=home\n");
    own.close();
    const ClvRun mine = runHere({QStringLiteral("import"), results, QStringLiteral("--check")});
    EXPECT_TRUE(mine.out.contains(QStringLiteral("its market is none of the file's outcomes")))
        << mine.out.toStdString();

    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // Draw is listed, but "tie" names no outcome, so the import is refused with exit code 1.
    own.write("[Markets]\nDraw=tie\n");
    own.close();
    const ClvRun refused = runHere({QStringLiteral("import"), results});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the market \"Draw\" stands for no outcome")))
        << refused.err.toStdString();
    // Neither the check runs nor the refused run recorded a close.
    EXPECT_EQ(closes(), 0);
}
