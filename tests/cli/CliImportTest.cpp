// quorvex-cli import run as a separate program: bets from a file or standard input, all or none.
#include "db/Database.h"
#include "journal/BetCodes.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{

// Holds the exit code, standard output and standard error of one run, the last two decoded as
// UTF-8.
struct ImportRun {
    int code = -1;
    QString out;
    QString err;
};

// Two bets: a won single (its payout is booked by the settlement pass) and an express.
const char* const TwoBets = "*CSV*,2024-03-05,Football,Arsenal,Chelsea,Premier League,,1X2,100,1.85,\n"
                            "*CSV*,2024-03-06,50,Экспресс\n"
                            "Football,Arsenal,Chelsea,Premier League,,1X2,1.5,\n"
                            "Tennis,Nadal,Federer,ATP Dubai,Final,Winner,2.1,2:0\n";

class CliImportTest : public ::testing::Test
{
protected:
    TestDatabase t;
    Database& db = t.db();
    // db refers into t and w is built in db, so these members must be declared in this order.
    BetWorld w = BetWorld::make(db);

    // Runs import with the world's bookmaker, account and profile; `input` goes to standard input.
    ImportRun run(QStringList args, const QByteArray& input = QByteArray())
    {
        args.prepend(QStringLiteral("import"));
        args << QStringLiteral("--db") << t.path() << QStringLiteral("--bookie") << QStringLiteral("Bookie")
             << QStringLiteral("--account") << QStringLiteral("Main account") << QStringLiteral("--profile")
             << QStringLiteral("Main");
        QProcess process;
        process.start(QStringLiteral(QUORVEX_CLI_PATH), args);
        // Standard input is written only once the process has started, and closing the write
        // channel gives it end of file; with no input the program reads an empty stream.
        process.waitForStarted();
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString file(const QByteArray& bytes)
    {
        // Each call numbers a new file, bets1.txt, bets2.txt and so on, so a test's files never
        // overwrite one another.
        const QString path = QDir(t.dir()).filePath(QStringLiteral("bets%1.txt").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Several rows can share an id_bet, so counting distinct ids counts bets: TwoBets gives 2.
    int bets() { return toInt(db.scalar(QStringLiteral("select count(distinct id_bet) from bets"))); }

    // What an import may change: rows of bets and names, and the account's balance.
    std::vector<double> state()
    {
        // The values are doubles so that the three figures compare in one vector equality.
        return {double(bets()), double(toInt(db.scalar(QStringLiteral("select count(*) from teams")))),
                accountBalance(db, w.account)};
    }

private:
    int m_files = 0;
};

TEST_F(CliImportTest, AFileIsImportedWholeAndListedBetByBet)
{
    const ImportRun r = run({file(TwoBets)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(bets(), 2);
    // Both stakes leave the account on import, while the won single's payout waits for settlement,
    // hence "booked 0".
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000 - 100 - 50);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // There is one line per saved bet, each starting with the line its bet begins on, then a
    // summary line.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("line 1: saved bet "))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("Arsenal - Chelsea, 1X2 at 1.85, stake 100")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("express 2 legs 2024-03-06, stake 50")));
    EXPECT_EQ(lines.at(2), QStringLiteral("imported 2 bets, booked 0"));
}

TEST_F(CliImportTest, StandardInputIsReadForADash)
{
    const ImportRun r = run({QStringLiteral("-")}, TwoBets);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(bets(), 2);
}

TEST_F(CliImportTest, ARefusedLineLeavesTheJournalUntouchedAndIsNamed)
{
    const std::vector<double> before = state();
    const QByteArray text = QByteArray(TwoBets) + "*CSV*,2024-03-07,Hockey,Ak Bars,CSKA,KHL,,1X2,100,0.5,\n";
    // The refusal must be the same whether the text comes from a file or from standard input
    // through "-".
    for (const bool fromStdin : {false, true}) {
        SCOPED_TRACE(fromStdin ? "standard input" : "file");
        const ImportRun r = fromStdin ? run({QStringLiteral("-")}, text) : run({file(text)});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("line 5: the odds are not above 1")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("the journal is as it was")));
        // Standard output stays empty when the import is refused.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(state(), before);
    }
}

TEST_F(CliImportTest, CheckListsWhatWouldBeSavedAndWhyALineIsRefusedChangingNothing)
{
    const std::vector<double> before = state();
    const ImportRun good = run({file(TwoBets), QStringLiteral("--check")});
    ASSERT_EQ(good.code, 0) << good.err.toStdString();
    EXPECT_EQ(good.out.count(QStringLiteral("would save")), 2) << good.out.toStdString();
    EXPECT_EQ(state(), before);

    // A leading line that belongs to no bet shifts every later line number by one.
    const QByteArray text = "stray words\n" + QByteArray(TwoBets);
    const ImportRun bad = run({QStringLiteral("-"), QStringLiteral("--check")}, text);
    // One refused line makes the check exit with 1, yet every line is still reported.
    EXPECT_EQ(bad.code, 1);
    const QStringList lines = bad.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << bad.out.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("line 1: refused: not part of a bet"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("line 2: would save single 2024-03-05 Football")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("line 3: would save express")));
    EXPECT_EQ(state(), before);
}

TEST_F(CliImportTest, OnlyUtf8IsRead)
{
    const std::vector<double> before = state();
    // A Cyrillic word cut in the middle of its two-byte letters, on the second line.
    QByteArray damaged = QByteArray(TwoBets);
    // left(3) keeps the first letter whole and only half of the second.
    damaged.replace("Экспресс", QByteArray("Экспресс").left(3));
    const ImportRun cut = run({file(damaged)});
    EXPECT_EQ(cut.code, 1);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("damaged UTF-8 on line 2"))) << cut.err.toStdString();
    // The same text in the Windows Cyrillic code page.
    QByteArray cp1251 = QByteArray(TwoBets);
    cp1251.replace("Экспресс", "\xdd\xea\xf1\xef\xf0\xe5\xf1\xf1");
    const ImportRun other = run({file(cp1251)});
    EXPECT_EQ(other.code, 1);
    EXPECT_TRUE(other.err.contains(QStringLiteral("is not UTF-8"))) << other.err.toStdString();
    EXPECT_EQ(state(), before);
    // A byte-order mark is no part of the text.
    EXPECT_EQ(run({file("\xef\xbb\xbf" + QByteArray(TwoBets))}).code, 0);
    // Only this last run saved anything, because every earlier run was refused.
    EXPECT_EQ(bets(), 2);
}

} // namespace
