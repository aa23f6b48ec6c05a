// quorvex-cli import-sheet run as a separate program: a sheet checked, imported or refused whole.
#include "db/Database.h"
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

struct SheetRun {
    int code = -1;
    QString out;
    QString err;
};

// The program's own list export, as `quorvex-cli list` writes it (no championship column).
const char* const ListExport =
    "id,date,type,legs,sport,event,market,bookmaker,account,currency,stake,odds,state,stake_main,profit_main,"
    "note\n"
    "12,2024-03-05,single,1,Football,Arsenal - Chelsea,1X2,Bookie,Main account,USD,100,1.85,won,100,85,\n"
    "14,2024-03-06,single,1,Football,Arsenal - Chelsea,Total,Bookie,Main account,USD,50,2.2,pending,50,0,\n";

class CliSheetTest : public ::testing::Test
{
protected:
    // Members are set up in declaration order, so t must stay first: db refers into it and w is
    // built from db.
    TestDatabase t;
    Database& db = t.db();
    BetWorld w = BetWorld::make(db);

    // Puts the import-sheet command first and appends the journal and the profile Main after the
    // caller's own arguments, so each test names only the sheet and its flags; the child is given
    // up to 60 seconds.
    SheetRun run(QStringList args)
    {
        args.prepend(QStringLiteral("import-sheet"));
        args << QStringLiteral("--db") << t.path() << QStringLiteral("--profile") << QStringLiteral("Main");
        QProcess process;
        process.start(QStringLiteral(QUORVEX_CLI_PATH), args);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString file(const QByteArray& bytes)
    {
        // The pre-increment numbers the files sheet1.csv, sheet2.csv and so on, so every call
        // writes a new file in the test's folder, even when the bytes are the same as an earlier
        // call's.
        const QString path = QDir(t.dir()).filePath(QStringLiteral("sheet%1.csv").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Snapshot of the row counts of bets and champs and of the fixture account's balance; the
    // vectors are compared whole with == to show that a run left the journal as it was.
    std::vector<double> state()
    {
        return {double(toInt(db.scalar(QStringLiteral("select count(*) from bets")))),
                double(toInt(db.scalar(QStringLiteral("select count(*) from champs")))),
                accountBalance(db, w.account)};
    }

private:
    int m_files = 0;
};

} // namespace

TEST_F(CliSheetTest, CheckListsTheBetsAndNewNamesChangingNothing)
{
    const std::vector<double> before = state();
    // --check reports what an import would do without doing it, and --json makes that report
    // machine-readable.
    const SheetRun r = run({file(ListExport), QStringLiteral("--check"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("mapping")).toString(), QStringLiteral("quorvex-list"));
    // Both data rows of the export are counted as importable.
    EXPECT_EQ(o.value(QStringLiteral("to_import")).toInt(), 2);
    QStringList names;
    for (const QJsonValue& n : o.value(QStringLiteral("new_names")).toArray()) {
        names << n.toObject().value(QStringLiteral("name")).toString();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Imported"), QStringLiteral("Total")}));
    // Equal counts and balance show that the check wrote nothing.
    EXPECT_EQ(state(), before);
}

TEST_F(CliSheetTest, ImportSavesAndBooksThenSkipsTheSameRowsAgain)
{
    const QString path = file(ListExport);
    // The mapping is named here; the second run below leaves it out, and the check test shows that
    // the mapping is found from this header.
    SheetRun r = run({path, QStringLiteral("--map"), QStringLiteral("quorvex-list")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("imported 2 bets, booked 1"))) << r.out.toStdString();
    // The stakes 100 and 50 leave the account when the bets are saved, and the won bet pays 100 ×
    // 1.85 = 185: 1000 − 150 + 185 = 1035.
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000 - 150 + 185);
    // The same file again: both rows are already stored, so they are skipped rather than imported
    // twice.
    r = run({path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("line 2: already stored, skipped"))) << r.out.toStdString();
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 2);
}

TEST_F(CliSheetTest, RefusedRowLeavesTheJournalUntouchedAndIsNamed)
{
    // A third row whose stake "ten" cannot be read as a number.
    const QByteArray bad =
        QByteArray(ListExport) +
        "15,2024-03-07,single,1,Football,Arsenal - Chelsea,1X2,Bookie,Main account,USD,ten,2,lost,0,0,\n";
    const std::vector<double> before = state();
    SheetRun r = run({file(bad), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("line 4: refused: the stake \"ten\" is no number")))
        << r.out.toStdString();
    // Without --check, one refused row stops the whole import.
    r = run({file(bad)});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the journal is as it was"))) << r.err.toStdString();
    EXPECT_EQ(state(), before);
    // --skip-refused imports the two good rows. --keep-balances leaves the balance at 1000, not
    // the 1035 that booking would give.
    r = run({file(bad), QStringLiteral("--skip-refused"), QStringLiteral("--keep-balances")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 2);
    EXPECT_DOUBLE_EQ(accountBalance(db, w.account), 1000);
    // A file no mapping knows is refused before the journal is touched.
    r = run({file("a,b\n1,2\n")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("name one with --map"))) << r.err.toStdString();
}

TEST_F(CliSheetTest, WorkbooksAreReadInTheProgramThatWritesThem)
{
    // The program writes an xlsx report and reads it back as a sheet: both zip users live in it.
    const QString report = QDir(t.dir()).filePath(QStringLiteral("report.xlsx"));
    QProcess process;
    process.start(QStringLiteral(QUORVEX_CLI_PATH),
                  {QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("xlsx"),
                   QStringLiteral("--out"), report, QStringLiteral("--db"), t.path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The report has no third sheet, so this fails before any mapping is tried.
    SheetRun r = run({report, QStringLiteral("--sheet"), QStringLiteral("3"), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has no sheet named or numbered 3"))) << r.err.toStdString();
    // The report's sheet of bets by field reads; no mapping is made for its columns.
    r = run({report, QStringLiteral("--sheet"), QStringLiteral("2"), QStringLiteral("--check")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("name one with --map"))) << r.err.toStdString();
    // A CSV text named .xlsx is no workbook, and nothing is touched.
    const std::vector<double> before = state();
    const QString renamed = QDir(t.dir()).filePath(QStringLiteral("renamed.xlsx"));
    // The CSV export is copied under a workbook extension; the program tells the two apart by
    // content, not by name.
    QFile::copy(file(ListExport), renamed);
    r = run({renamed});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("renamed.xlsx is no workbook (not a zip archive)")))
        << r.err.toStdString();
    EXPECT_EQ(state(), before);
}
