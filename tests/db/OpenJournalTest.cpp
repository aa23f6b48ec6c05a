// The one way every caller opens a journal: the same file gets the same answer for each access.
#include "db/Database.h"
#include "db/OpenJournal.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Reads the whole file. A file that cannot be opened, such as a removed one, yields an empty
// array, so in the missing case the byte check passes only if no access created the file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites the page of the table with bytes no page holds; false when the sqlite3 shell with
// its dbstat table is missing.
bool damageTable(const QString& path, const char* table)
{
    // One shell run prints the table's page numbers first and the page size last, one per line, so
    // the first line is a page of the table and the last is the size.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {path, QStringLiteral("select pageno from dbstat where name='%1'; pragma page_size")
                           .arg(QLatin1String(table))});
    shell.waitForFinished(30000);
    const QStringList said = QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Fewer than two lines means the shell did not run, dbstat is unavailable or the table has no
    // page; the caller then skips rather than fails.
    if (said.size() < 2) {
        return false;
    }
    // Pages are numbered from 1, so with 4096-byte pages page 3 starts at byte (3-1)*4096 = 8192.
    // Only the first page listed is overwritten, with a full page of 0xff bytes.
    const int pageSize = said.last().toInt();
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(qint64(said.first().toInt() - 1) * pageSize) &&
           file.write(QByteArray(pageSize, '\xff')) == pageSize;
}
} // namespace

TEST(OpenJournal, EachStateOfAFileGetsOneAnswerPerAccess)
{
    struct Expected {
        OpenRefusal refusal;
        ReadOnlyReason readOnly;
    };
    // One entry per state of a file. Read, write and whenSafe give the expected outcome for Read,
    // Write and WriteWhenSafe in that order, and heldByAnotherCopy has a lock taken before the
    // accesses run.
    struct Case {
        const char* name;
        std::function<void(TestDatabase&)> prepare;
        Expected read, write, whenSafe;
        bool heldByAnotherCopy = false;
    };
    const Expected open{OpenRefusal::None, ReadOnlyReason::None};
    const Expected newer{OpenRefusal::None, ReadOnlyReason::NewerVersion};
    // In the newer and no-version cases, Read and WriteWhenSafe still open read-only with the
    // reason, while plain Write is refused as ReadOnly. A lock held elsewhere refuses only the two
    // writing accesses.
    const Case cases[] = {
        {"current", [](TestDatabase&) {}, open, open, open},
        {"newer version",
         [](TestDatabase& t) { t.db().exec(QStringLiteral("update version set ver=99")); },
         newer,
         {OpenRefusal::ReadOnly, ReadOnlyReason::NewerVersion},
         newer},
        {"no version",
         [](TestDatabase& t) { t.db().exec(QStringLiteral("drop table version")); },
         {OpenRefusal::None, ReadOnlyReason::UnknownVersion},
         {OpenRefusal::ReadOnly, ReadOnlyReason::UnknownVersion},
         {OpenRefusal::None, ReadOnlyReason::UnknownVersion}},
        {"held by another copy",
         [](TestDatabase&) {},
         open,
         {OpenRefusal::HeldByProgram, ReadOnlyReason::None},
         {OpenRefusal::HeldByProgram, ReadOnlyReason::None},
         true},
        {"missing",
         [](TestDatabase& t) { QFile::remove(t.path()); },
         {OpenRefusal::Missing, ReadOnlyReason::None},
         {OpenRefusal::Missing, ReadOnlyReason::None},
         {OpenRefusal::Missing, ReadOnlyReason::None}},
        {"no database",
         [](TestDatabase& t) {
             // 4096 bytes of 'x' carry no database header, so the file counts as not a journal at
             // all rather than as damaged.
             QFile file(t.path());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(4096, 'x'));
         },
         {OpenRefusal::NotJournal, ReadOnlyReason::None},
         {OpenRefusal::NotJournal, ReadOnlyReason::None},
         {OpenRefusal::NotJournal, ReadOnlyReason::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase t;
        c.prepare(t);
        // Declared outside the if so that the lock lasts through all three accesses of the case.
        JournalLock otherCopy;
        if (c.heldByAnotherCopy) {
            ASSERT_TRUE(otherCopy.acquire(t.path()));
        }
        // Taken after prepare and after the other lock, so only bytes the accesses themselves
        // write can change it; the lock is a separate file beside the journal.
        const QByteArray before = fileBytes(t.path());
        const std::pair<JournalAccess, Expected> accesses[] = {{JournalAccess::Read, c.read},
                                                               {JournalAccess::Write, c.write},
                                                               {JournalAccess::WriteWhenSafe, c.whenSafe}};
        for (const auto& [access, expected] : accesses) {
            SCOPED_TRACE(int(access));
            Database db;
            JournalLock lock;
            const JournalOpening opening = OpenJournal(db, lock, t.path(), access);
            EXPECT_EQ(opening.refusal, expected.refusal);
            EXPECT_EQ(opening.readOnly, expected.readOnly);
            EXPECT_EQ(db.isOpen(), opening.ok());
            // Written only when it may be; a copy that opened for writing keeps the lock even of a
            // journal it only reads, so that no writer works beside it.
            const bool writes =
                opening.ok() && access != JournalAccess::Read && opening.readOnly == ReadOnlyReason::None;
            // For example, newer version under WriteWhenSafe opens and takes the lock, yet writes
            // is false, so the database must be read-only and the bytes unchanged.
            EXPECT_EQ(lock.isHeld(), opening.ok() && access != JournalAccess::Read);
            if (opening.ok()) {
                EXPECT_EQ(db.isReadOnly(), !writes);
            }
            if (!writes) {
                EXPECT_EQ(fileBytes(t.path()), before);
            }
        }
    }
}

TEST(OpenJournal, ADamagedFileIsNeverOpened)
{
    TestDatabase t;
    const QString path = t.path();
    if (!damageTable(path, "teams")) {
        GTEST_SKIP() << "the sqlite3 shell with its dbstat table is needed to damage a page";
    }
    const QByteArray damaged = fileBytes(path);
    for (const JournalAccess access :
         {JournalAccess::Read, JournalAccess::Write, JournalAccess::WriteWhenSafe}) {
        SCOPED_TRACE(int(access));
        Database db;
        JournalLock lock;
        // Every access, Read included, is refused as Damaged with a detail, and leaves neither an
        // open database nor a lock.
        const JournalOpening opening = OpenJournal(db, lock, path, access);
        EXPECT_EQ(opening.refusal, OpenRefusal::Damaged);
        EXPECT_FALSE(opening.detail.isEmpty());
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(lock.isHeld());
    }
    // Read while the check runs beside: the reader learns the verdict before using the read.
    {
        Database db;
        JournalLock lock;
        // Opens at once despite the damage. The verdict arrives only through awaitIntact, which
        // returns false and afterwards leaves refusal at Damaged with detail filled, so opening is
        // not const here.
        JournalOpening opening = OpenJournal(db, lock, path, JournalAccess::ReadWhileChecking);
        ASSERT_TRUE(opening.ok());
        EXPECT_FALSE(opening.awaitIntact());
        EXPECT_EQ(opening.refusal, OpenRefusal::Damaged);
        EXPECT_FALSE(opening.detail.isEmpty());
    }
    // None of the four openings wrote to the damaged file.
    EXPECT_EQ(fileBytes(path), damaged);
}

TEST(OpenJournal, AnIntactFileReadWhileCheckingPassesTheCheck)
{
    TestDatabase t;
    const QString path = t.path();
    // Twenty rounds, each reading while the check runs, give a clash between the read and the
    // check many chances to show.
    for (int round = 0; round < 20; ++round) {
        Database db;
        JournalLock lock;
        JournalOpening opening = OpenJournal(db, lock, path, JournalAccess::ReadWhileChecking);
        ASSERT_TRUE(opening.ok()) << opening.detail.toStdString();
        EXPECT_FALSE(lock.isHeld());
        EXPECT_TRUE(db.exists(QStringLiteral("select 1 from currencies")));
        EXPECT_TRUE(opening.awaitIntact()) << opening.detail.toStdString();
        EXPECT_TRUE(opening.awaitIntact()); // asked again, the answer stands
    }
}

// A journal opened for writing gains the indexes it lacks (files of older versions).
TEST(OpenJournal, WritingAddsTheIndexesTheFileLacks)
{
    TestDatabase t;
    // The drop succeeds, so the fresh file had this index; opening for writing must re-create it,
    // and the count of 1 shows it is back.
    t.db().exec(QStringLiteral("drop index ix_teams_name"));
    Database db;
    JournalLock lock;
    ASSERT_TRUE(OpenJournal(db, lock, t.path(), JournalAccess::Write).ok());
    EXPECT_EQ(
        db.scalar(QStringLiteral("select count(*) from sqlite_master where name='ix_teams_name'")).toInt(),
        1);
}
