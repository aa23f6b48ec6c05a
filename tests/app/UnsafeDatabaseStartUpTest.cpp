/*
 * Checks how start-up treats a database file it should not write: a newer or unversioned schema,
 * an unwritable file, a lock held elsewhere, or a damaged file. In the first two cases the form
 * opens the file read-only with an inform notice, and any later write throws a DbError carrying
 * the notice text. With a lock or damage, TFindDBForm appears: quitting ends start-up, and
 * choosing another file continues with it. Most cases compare the file's bytes before and after to
 * show nothing was written.
 */
#include "MainFormFixture.h"

#include "app/TFindDBForm.h"
#include "db/Database.h"
#include "support/ModalScript.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace
{
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which the callers assert against.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void changeDatabase(const QString& path, const QStringList& statements)
{
    Database db;
    ASSERT_TRUE(db.open(path));
    for (const QString& sql : statements) {
        db.exec(sql);
    }
}

// Records what the locating dialog says and quits it.
ModalScript::Step quitFinder(QString* headline, QString* reason)
{
    // The two pointers are captured by value, and Button2 quits the finder.
    return [=](QWidget* w) {
        auto* finder = qobject_cast<TFindDBForm*>(w);
        ASSERT_NE(finder, nullptr);
        *headline = finder->Label1->text();
        *reason = finder->ReasonLabel->text();
        finder->Button2->click();
    };
}
} // namespace

TEST(UnsafeDatabaseStartUp, NewerOrUnversionedFilesAreOpenedForReadingOnlyAndLeftUntouched)
{
    struct Case {
        const char* name;
        QStringList spoil;
        int notice;
    };
    // Each case lists the statements that spoil the file and the text number the notice must start
    // with: 900 for the version cases, 901 where the version is missing or not a number.
    const Case cases[] = {
        {"newer version", {"update version set ver=99"}, 900},
        {"no version row", {"delete from version"}, 901},
        {"no version table", {"drop table version"}, 901},
        {"no number", {"update version set ver='six'"}, 901},
        // An older file without its indexes would have them added if it were written.
        {"newer without indexes",
         {"update version set ver=8", "drop index if exists ix_bets_id",
          "drop index if exists ix_bets_outcome"},
         900},
    };
    for (const Case& c : cases) {
        MainFormHarness h;
        changeDatabase(h.folder.databasePath(), c.spoil);
        // The bytes taken after spoiling and before start-up are what the file must still match at
        // the end.
        const QByteArray before = contentOf(h.folder.databasePath());
        ASSERT_FALSE(before.isEmpty());

        ASSERT_TRUE(h.startUp()) << c.name;
        ASSERT_FALSE(h.prompter.shown.isEmpty()) << c.name;
        EXPECT_EQ(h.prompter.shown.first().kind, "inform") << c.name;
        EXPECT_TRUE(h.prompter.shown.first().text.startsWith(ProgramFolder::text(c.notice)))
            << c.name << ": " << h.prompter.shown.first().text.toStdString();
        EXPECT_TRUE(h.prompter.errors().isEmpty()) << c.name;
        EXPECT_TRUE(h.ctx.db.isReadOnly()) << c.name;
        // Whatever a later step tries, the file refuses it, in the words of the notice.
        try {
            // The delete must throw. If control reaches the next line, a failure is recorded.
            h.ctx.db.exec("delete from presets");
            ADD_FAILURE() << c.name;
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), h.prompter.shown.first().text) << c.name;
        }
        // The form and connection close before the file is read, so nothing pending is written in
        // between.
        h.form->close();
        h.ctx.db.close();
        EXPECT_EQ(contentOf(h.folder.databasePath()), before) << c.name;
    }
}

TEST(UnsafeDatabaseStartUp, CurrentFileIsOpenedForWritingWithoutANotice)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    EXPECT_FALSE(h.ctx.db.isReadOnly());
    EXPECT_TRUE(h.prompter.shown.isEmpty());
    // A no-op update shows that the connection accepts writes.
    EXPECT_NO_THROW(h.ctx.db.exec("update presets set name_preset=name_preset"));
}

// Makes a file unwritable for the length of a test: by its permissions, or, for a user whom
// permissions do not stop, by the file system's immutable flag.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        // The file is made read-only for everyone. If it is still writable, chattr +i is tried,
        // and its success is stored so the destructor can undo it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (QFileInfo(path).isWritable()) {
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        }
    }
    ~UnwritableFile()
    {
        if (m_immutable) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        }
        // The original permissions return after the immutable flag is lifted.
        QFile::setPermissions(m_path, m_permissions);
    }
    bool holds() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

TEST(UnsafeDatabaseStartUp, FileThatCannotBeWrittenIsSaidAtTheStartAndOpenedForReading)
{
    MainFormHarness h;
    const QString path = h.folder.databasePath();
    UnwritableFile unwritable(path);
    // Neither way worked for this user, so the test is skipped rather than failed.
    if (!unwritable.holds()) {
        GTEST_SKIP() << "the file cannot be made unwritable for this user";
    }
    ASSERT_TRUE(h.startUp());
    ASSERT_FALSE(h.prompter.shown.isEmpty());
    EXPECT_EQ(h.prompter.shown.first().kind, "inform");
    EXPECT_TRUE(h.prompter.shown.first().text.startsWith(ProgramFolder::text(902)))
        << h.prompter.shown.first().text.toStdString();
    EXPECT_TRUE(h.prompter.errors().isEmpty());
    EXPECT_TRUE(h.ctx.db.isReadOnly());
    h.form->close();
    h.ctx.db.close();
}

TEST(UnsafeDatabaseStartUp, LockedFileNamesTheLockInsteadOfAForeignFile)
{
    MainFormHarness h;
    Database other;
    ASSERT_TRUE(other.open(h.folder.databasePath()));
    // An exclusive transaction on a second connection holds the lock through startUp and is rolled
    // back only afterwards.
    other.exec("begin exclusive");
    QString headline;
    QString reason;
    ModalScript script{quitFinder(&headline, &reason)};
    EXPECT_FALSE(h.startUp());
    other.exec("rollback");
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(headline.contains(ProgramFolder::text(903))) << headline.toStdString();
    // The headline must use text 903 and not 722, so the lock is not reported as a foreign file.
    EXPECT_FALSE(headline.contains(ProgramFolder::text(722))) << headline.toStdString();
    EXPECT_TRUE(reason.contains("locked")) << reason.toStdString();
}

TEST(UnsafeDatabaseStartUp, DamagedFileIsReportedUnwrittenAndAnotherCanBeChosen)
{
    MainFormHarness h;
    const QString path = h.folder.databasePath();
    int rootPage = 0;
    int pageSize = 0;
    {
        Database db;
        ASSERT_TRUE(db.open(path));
        db.exec("create table notes (a integer, b text)");
        auto tx = db.transaction();
        // 400 rows of 60 characters fill several pages, and a single transaction writes them in
        // one go.
        for (int i = 0; i < 400; ++i) {
            db.exec("insert into notes values (:1, :2)", {i, QString(60, QChar('a' + i % 26))});
        }
        tx.commit();
        rootPage = db.scalar("select rootpage from sqlite_master where name='notes'").toInt();
        pageSize = db.scalar("pragma page_size").toInt();
    }
    ASSERT_GT(rootPage, 1);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The middle of the table's first leaf, full of rows: their keys and sizes turn to noise,
        // while the presets the probe reads stay whole.
        ASSERT_TRUE(f.seek(qint64(rootPage) * pageSize + pageSize / 4));
        f.write(QByteArray(pageSize / 2, char(0xA5)));
    }
    const QByteArray damaged = contentOf(path);

    const QString good = h.folder.file("Good.db");
    ProgramFolder::makeDatabase(good);
    // Good.db is queued as the file the prompter returns when the finder asks for another
    // database.
    h.prompter.files << good;
    QString headline;
    QString reason;
    ModalScript script{[&](QWidget* w) {
        auto* finder = qobject_cast<TFindDBForm*>(w);
        ASSERT_NE(finder, nullptr);
        headline = finder->Label1->text();
        reason = finder->ReasonLabel->text();
        // Button1 asks for another file instead of quitting.
        finder->Button1->click();
    }};
    ASSERT_TRUE(h.startUp());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(headline.contains(ProgramFolder::text(904))) << headline.toStdString();
    EXPECT_FALSE(reason.isEmpty());
    // Start-up continues on the chosen file, and the damaged one stays byte for byte unchanged.
    EXPECT_EQ(h.ctx.db.path(), good);
    EXPECT_EQ(contentOf(path), damaged);
}

TEST(UnsafeDatabaseStartUp, QuittingAtADamagedFileEndsWithoutWritingIt)
{
    MainFormHarness h;
    const QString path = h.folder.databasePath();
    {
        Database db;
        ASSERT_TRUE(db.open(path));
        db.exec("create table notes (a integer, b text)");
        auto tx = db.transaction();
        for (int i = 0; i < 300; ++i) {
            db.exec("insert into notes values (:1, :2)", {i, QString(80, QChar('x'))});
        }
        tx.commit();
    }
    // The page size is taken as 4096 here rather than read from the file.
    const int pageSize = 4096;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Zeroes over the header of a page in the middle of the table's pages.
    const qint64 pages = f.size() / pageSize;
    ASSERT_GT(pages, 6);
    // With more than six pages, page index pages - 3 lies among the table's pages. For example, 40
    // pages puts the seek at 37 × 4096, where 64 bytes are overwritten.
    ASSERT_TRUE(f.seek((pages - 3) * pageSize));
    f.write(QByteArray(64, char(0x0D)));
    f.close();
    const QByteArray damaged = contentOf(path);

    QString headline;
    QString reason;
    ModalScript script{quitFinder(&headline, &reason)};
    EXPECT_FALSE(h.startUp());
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(headline.contains(ProgramFolder::text(904))) << headline.toStdString();
    EXPECT_FALSE(reason.isEmpty());
    // After quitting at the finder, the connection is left closed.
    EXPECT_FALSE(h.ctx.db.isOpen());
    EXPECT_EQ(contentOf(path), damaged);
}
