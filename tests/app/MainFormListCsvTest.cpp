// The list as CSV from the main window: the same file the command line's `list` prints.
#include "MainFormFixture.h"

#include "db/Database.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace
{
// Runs the command-line tool's list command on the same database and returns its standard output;
// the test fails if it takes over 60 seconds or exits non-zero, and then shows the tool's error
// output.
QString cliList(const QString& databasePath)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEX_CLI_PATH),
                  {QStringLiteral("list"), QStringLiteral("--db"), databasePath});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

TEST(MainFormListCsv, TheListIsWrittenAsTheCommandLineListsIt)
{
    MainFormHarness f;
    {
        Database db;
        db.open(f.folder.databasePath());
        // Three bets: a settled single, a single whose note is given quotes, a comma, a percent
        // sign, a line break and non-Latin letters, and a pending two-leg express.
        const BetWorld world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        makeSingle(db, world, 1.85, 100, 1.85);
        const int noted = makeSingle(db, world, 2.0, 50);
        db.exec(QStringLiteral("update bets set note_bet=:1 where id_bet=:2"),
                {QStringLiteral("said \"sure\", 100%\nтоже"), noted});
        makeMultiLeg(db, world, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
        db.close();
    }
    ASSERT_TRUE(f.startUp());
    f.form->show();

    // The file name itself has a space, quotes and a percent sign, so the notice must carry the
    // path unaltered.
    const QString path = f.folder.file(QStringLiteral("my list \"all\" 100%.csv"));
    // The prompter hands out this path to the next save dialog; the second export below finds
    // nothing queued, which stands for a cancelled dialog.
    f.prompter.files.enqueue(path);
    f.form->exportListCsv();
    EXPECT_TRUE(f.prompter.errors().isEmpty());
    ASSERT_EQ(f.prompter.savedNotices.size(), 1);
    EXPECT_TRUE(f.prompter.savedNotices[0].endsWith(QDir::toNativeSeparators(path)));

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(written.readAll());
    EXPECT_EQ(csv.count(QStringLiteral("\n")), 5) << csv.toStdString(); // header, 3 bets, the note's break
    // The window's file must match the tool's output exactly, quoting and line breaks included.
    EXPECT_EQ(csv, cliList(f.folder.databasePath()));

    // A cancelled save dialog writes nothing.
    f.form->exportListCsv();
    EXPECT_EQ(f.prompter.savedNotices.size(), 1);
}
