/*
 * Checks how the main window starts: its geometry from the settings file or the first-start frame,
 * the geometry written back on close, the preset name, each way a database can be missing,
 * foreign, corrupt, locked or fail to upgrade, unreadable settings and language files, and a
 * journal named on the command line. Each case builds a fresh MainFormHarness, changes its folder
 * before startUp(), and answers the database-locating dialog through ModalScript steps from
 * pressFinder. When startUp() returns false the window ends without being shown, which the
 * harness's closed flag reveals.
 */
#include "MainFormFixture.h"

#include "app/TFindDBForm.h"
#include "db/Database.h"
#include "support/ModalScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Centres a size on the whole primary screen, not the available area: 1100 wide on a 1920-wide
// screen gives x = 410.
QPoint centredFor(const QSize& size)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.left() + (screen.width() - size.width()) / 2,
            screen.top() + (screen.height() - size.height()) / 2};
}

// Builds a step for the locating dialog that presses Button1 when locate is true and Button2
// otherwise. reasonSeen, when given, gets the reason label's text, or an empty string when the
// label is hidden, so a missing file can be told from a bad one.
ModalScript::Step pressFinder(bool locate, QString* reasonSeen = nullptr)
{
    return [=](QWidget* w) {
        auto* finder = qobject_cast<TFindDBForm*>(w);
        ASSERT_NE(finder, nullptr);
        if (reasonSeen) {
            *reasonSeen = finder->ReasonLabel->isVisibleTo(finder) ? finder->ReasonLabel->text() : QString();
        }
        (locate ? finder->Button1 : finder->Button2)->click();
    };
}
} // namespace

TEST(MainFormStartUp, MissingSettingsFileGivesDefaultsCentredAtTheFirstStartSize)
{
    MainFormHarness h;
    QFile::remove(h.folder.iniPath());
    ASSERT_TRUE(h.startUp());
    TMainForm& form = *h.form;
    // A share of the screen, never below the minimum.
    const QRect first = TMainForm::FirstStartFrame(QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(form.size(), first.size());
    // 1012 x 575 is the smallest window the start-up allows.
    EXPECT_GE(form.width(), 1012);
    EXPECT_GE(form.height(), 575);
    EXPECT_EQ(form.pos(), centredFor(form.size()));
    EXPECT_EQ(form.windowTitle(), ":: Quorvex ::");
    EXPECT_TRUE(h.ctx.db.isOpen());
    EXPECT_EQ(QDir::cleanPath(h.ctx.db.path()), QDir::cleanPath(h.folder.databasePath()));
    // After a successful start Timer1 is left running at 500 ms.
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 500);
    EXPECT_TRUE(h.prompter.shown.isEmpty());
}

TEST(MainFormStartUp, EitherCoordinateMinusOneCentresBoth)
{
    struct Case {
        const char* x;
        const char* y;
        bool centred;
    };
    // -1 in either coordinate centres both axes; only with both set does the window stay at (30,
    // 40).
    for (const Case& c : {Case{"-1", "40", true}, Case{"30", "-1", true}, Case{"30", "40", false}}) {
        MainFormHarness h;
        h.folder.writeOptions({{"MainX", c.x}, {"MainY", c.y}, {"MainW", "1100"}, {"MainH", "600"}});
        ASSERT_TRUE(h.startUp());
        EXPECT_EQ(h.form->size(), QSize(1100, 600));
        EXPECT_EQ(h.form->pos(), c.centred ? centredFor(QSize(1100, 600)) : QPoint(30, 40))
            << c.x << "," << c.y;
    }
}

TEST(MainFormStartUp, StoredSizeBelowTheMinimumIsRaised)
{
    MainFormHarness h;
    h.folder.writeOptions({{"MainW", "500"}, {"MainH", "300"}, {"MainX", "10"}, {"MainY", "10"}});
    ASSERT_TRUE(h.startUp());
    // 500 x 300 is raised to the 1012 x 575 minimum on both sides.
    EXPECT_EQ(h.form->size(), QSize(1012, 575));
}

TEST(MainFormStartUp, ClosingWritesTheGeometry)
{
    MainFormHarness h;
    h.folder.writeOptions({{"MainX", "30"}, {"MainY", "40"}, {"MainW", "1100"}, {"MainH", "600"}});
    ASSERT_TRUE(h.startUp());
    // Moved and resized after start-up, so the saved values must come from the close and not from
    // the options read in.
    h.form->move(50, 60);
    h.form->resize(1200, 700);
    h.form->close();
    EXPECT_TRUE(h.closed);
    EXPECT_EQ(h.folder.option("MainX"), "50");
    EXPECT_EQ(h.folder.option("MainY"), "60");
    EXPECT_EQ(h.folder.option("MainW"), "1200");
    EXPECT_EQ(h.folder.option("MainH"), "700");
}

TEST(MainFormStartUp, PresetNamedLikeTheAllBetsTextBecomesDefault)
{
    MainFormHarness h;
    // The stored preset equals text 711 from the language file, and start-up turns it into
    // "Default".
    h.folder.writeOptions({{"Preset", ProgramFolder::text(711)}});
    ASSERT_TRUE(h.startUp());
    EXPECT_EQ(h.ctx.settings.PresetName, "Default");
}

TEST(MainFormStartUp, CancellingTheLocatingDialogEndsWithoutShowingTheWindow)
{
    MainFormHarness h;
    // With the database file gone, start-up shows the locating dialog, and pressFinder(false)
    // presses Button2 there.
    QFile::remove(h.folder.databasePath());
    QString reason = QStringLiteral("unset");
    // "unset" shows whether the step ran at all; it must end up empty.
    ModalScript script{pressFinder(false, &reason)};
    EXPECT_FALSE(h.startUp());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(reason.isEmpty()); // a missing file needs no further message
    EXPECT_FALSE(h.form->isVisible());
    // The close comes after startUp() has returned, through KillerTimer, so the test waits for it.
    EXPECT_TRUE(h.form->KillerTimer->isActive());
    EXPECT_TRUE(WaitUntil([&] { return h.closed; }));
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_FALSE(h.ctx.db.isOpen());
    // The geometry is written on this close too.
    EXPECT_EQ(h.folder.option("MainW"), "1012");
}

TEST(MainFormStartUp, ChosenFileIsStoredAtOnceEvenWhenItFailsToo)
{
    MainFormHarness h;
    // A valid database is made elsewhere and the usual one removed, so the locating dialog
    // appears.
    const QString good = h.folder.file("elsewhere/Mine.db");
    QDir(h.folder.dir()).mkpath("elsewhere");
    ProgramFolder::makeDatabase(good);
    QFile::remove(h.folder.databasePath());
    const QString foreign = h.folder.file("notes.txt");
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("these are no bets, just some text long enough to fill a page header of a database");
    f.close();

    // The file dialog hands out paths in order: the plain-text file at the first locate, the valid
    // database at the second.
    h.prompter.files << foreign << good;
    QString storedWhileAskedAgain;
    QString reasonSecondTime;
    // The second step reads the settings while the dialog is up again, showing the failed choice
    // was already stored.
    ModalScript script{pressFinder(true), [&](QWidget* w) {
                           storedWhileAskedAgain = h.folder.option("Database");
                           pressFinder(true, &reasonSecondTime)(w);
                       }};
    ASSERT_TRUE(h.startUp());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(storedWhileAskedAgain, foreign);
    // The second time the dialog shows a reason, as the chosen file did not open.
    EXPECT_FALSE(reasonSecondTime.isEmpty());
    EXPECT_EQ(h.folder.option("Database"), good);
    EXPECT_EQ(h.ctx.settings.DatabasePath, good);
    // The last prompt was the file dialog, whose text is the locating dialog's file filter.
    EXPECT_EQ(h.prompter.last().text, TFindDBForm::fileFilter());
    EXPECT_TRUE(h.ctx.db.isOpen());
}

TEST(MainFormStartUp, BadDatabaseFilesLeadToTheLocatingDialogWithTheirMessage)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* reasonPart;
    };
    // Each spoiled file with the words its reason must contain: 4096 'x' bytes are "not a
    // database"; an empty file and a database with only an unrelated table both give a reason
    // naming presets.
    const Case cases[] = {
        {"corrupt",
         [](const QString& path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(QByteArray(4096, 'x'));
         },
         "not a database"},
        {"empty", [](const QString& path) { QFile(path).resize(0); }, "presets"},
        {"foreign tables",
         [](const QString& path) {
             QFile::remove(path);
             Database other;
             other.create(path);
             other.exec("create table notes (a text)");
         },
         "presets"},
    };
    for (const Case& c : cases) {
        MainFormHarness h;
        c.spoil(h.folder.databasePath());
        QString reason;
        ModalScript script{pressFinder(false, &reason)};
        EXPECT_FALSE(h.startUp()) << c.name;
        EXPECT_EQ(script.remaining(), 0) << c.name;
        EXPECT_TRUE(reason.contains(c.reasonPart)) << c.name << ": " << reason.toStdString();
    }
}

TEST(MainFormStartUp, DatabaseLockedByAnotherProgramShowsTheDialogWithItsMessage)
{
    MainFormHarness h;
    Database other;
    ASSERT_TRUE(other.open(h.folder.databasePath()));
    // An exclusive transaction on another connection holds the file; it is rolled back only after
    // start-up has given up.
    other.exec("begin exclusive");
    QString reason;
    ModalScript script{pressFinder(false, &reason)};
    EXPECT_FALSE(h.startUp());
    other.exec("rollback");
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(reason.contains("locked")) << reason.toStdString();
}

TEST(MainFormStartUp, FailedUpgradeShowsItsMessageAndEndsTheProgram)
{
    MainFormHarness h;
    {
        Database db;
        ASSERT_TRUE(db.open(h.folder.databasePath()));
        // The version row is set to 5 and the currencies table dropped, so the upgrade run at
        // start-up fails; the block closes the database before startUp().
        db.exec("update version set ver=5");
        db.exec("drop table currencies");
    }
    EXPECT_FALSE(h.startUp());
    ASSERT_FALSE(h.prompter.shown.isEmpty());
    EXPECT_EQ(h.prompter.shown.first().kind, "error");
    EXPECT_EQ(h.prompter.shown.first().text, "Upgrade failed");
    EXPECT_EQ(h.prompter.shown.first().caption, "Error");
    // Then the database's own words, as an error that ends the program.
    ASSERT_EQ(h.prompter.errors().size(), 2);
    // The second error carries the database's message naming the missing table.
    EXPECT_TRUE(h.prompter.errors().at(1).contains("currencies")) << h.prompter.errors().at(1).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return h.closed; }));
    EXPECT_FALSE(h.form->isVisible());
}

TEST(MainFormStartUp, SettingsFileThatCannotBeWrittenDoesNotStopTheProgram)
{
    MainFormHarness h;
    // A folder where the settings file should be: it can be neither read nor written.
    QDir(h.folder.dir()).mkpath("Quorvex.ini");
    ASSERT_TRUE(h.startUp());
    // With no readable settings the first-start size is used, and the close must still finish even
    // though saving cannot work.
    EXPECT_EQ(h.form->size(),
              TMainForm::FirstStartFrame(QGuiApplication::primaryScreen()->availableGeometry()).size());
    h.form->close();
    EXPECT_TRUE(h.closed);
}

TEST(MainFormStartUp, AnUnreadableSettingsFileIsKeptAndReported)
{
    MainFormHarness h;
    QFile ini(h.folder.iniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Append));
    // The length 23 keeps the trailing NUL byte, which a plain C string literal would cut off.
    ini.write(QByteArray("Database=elsewhere.db\n\0", 23));
    ini.close();
    QFile original(h.folder.iniPath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The whole file is read first, so the kept .bad copy can be compared byte for byte.
    const QByteArray content = original.readAll();
    original.close();

    ASSERT_TRUE(h.startUp());
    ASSERT_EQ(h.prompter.errors().size(), 1);
    // The error starts with text 871 and names the kept copy.
    EXPECT_TRUE(h.prompter.errors().first().startsWith(ProgramFolder::text(871)));
    EXPECT_TRUE(h.prompter.errors().first().contains(QStringLiteral("Quorvex.ini.bad")));
    QFile kept(h.folder.iniPath() + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), content);
    // The defaults stand in: the database beside the program is opened.
    EXPECT_EQ(QDir::cleanPath(h.ctx.db.path()), QDir::cleanPath(h.folder.databasePath()));
}

TEST(MainFormStartUp, ABrokenLanguageFileIsReportedAndEnglishShown)
{
    MainFormHarness h;
    h.folder.writeOptions({{"Language", "Broken"}});
    QFile broken(h.folder.file(QStringLiteral("Lang/Broken.lng")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The length 23 again keeps the trailing NUL in the language file.
    broken.write(QByteArray("[Strings]\n40000=Kaputt\0", 23));
    broken.close();

    ASSERT_TRUE(h.startUp());
    // The title is still the English text 0, so the broken file's entry for 40000 was not used.
    EXPECT_EQ(h.form->windowTitle(), ":: Quorvex ::");
    ASSERT_EQ(h.prompter.errors().size(), 1);
    EXPECT_TRUE(h.prompter.errors().first().startsWith(ProgramFolder::text(872)));
    EXPECT_TRUE(h.prompter.errors().first().contains(QStringLiteral("Broken.lng")));
}

TEST(MainFormStartUp, AWindowStoredOffEveryScreenOpensWithinReach)
{
    struct Case {
        const char* x;
        const char* y;
    };
    // Far right and below, far left and above, and only x far off; the width 32767 is also too
    // large.
    for (const Case& c : {Case{"30000", "30000"}, Case{"-30000", "-30000"}, Case{"5000", "10"}}) {
        MainFormHarness h;
        h.folder.writeOptions({{"MainX", c.x}, {"MainY", c.y}, {"MainW", "32767"}, {"MainH", "600"}});
        ASSERT_TRUE(h.startUp());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = h.form->geometry();
        // The width is capped at Settings::MaxWindowSide.
        EXPECT_LE(frame.width(), Settings::MaxWindowSide);
        // The top edge lies on the screen with part of the window's width.
        EXPECT_GE(frame.top(), area.top()) << c.x << "," << c.y;
        EXPECT_LE(frame.top(), area.bottom()) << c.x << "," << c.y;
        // At least ReachableWidth pixels of the window must lie across the screen; right() and
        // left() are inclusive edges, hence the -1 and +1.
        EXPECT_GE(frame.right(), area.left() + TMainForm::ReachableWidth - 1) << c.x << "," << c.y;
        EXPECT_LE(frame.left(), area.right() - TMainForm::ReachableWidth + 1) << c.x << "," << c.y;
    }
}

// A journal opened from a file manager is the one the session works on; the settings keep
// naming the usual one for the next start.
TEST(MainFormStartUp, AJournalNamedOnTheCommandLineIsOpenedForThisSession)
{
    MainFormHarness h;
    const QString other = h.folder.file("elsewhere/Other.db");
    QDir(h.folder.dir()).mkpath("elsewhere");
    ProgramFolder::makeDatabase(other);
    // Must be set before startUp(), which then opens this journal instead of the usual one.
    h.form->setJournalFromCommandLine(other);
    ASSERT_TRUE(h.startUp());
    // canonicalFilePath brings both paths to one form; both files exist, so neither comes back
    // empty.
    EXPECT_EQ(QFileInfo(h.ctx.db.path()).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
    // The settings gain no Database entry from the command-line journal.
    EXPECT_EQ(h.folder.option("Database"), "");
}
