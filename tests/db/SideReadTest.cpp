// A second connection reading beside the first: the read transaction that keeps both on one
// state of the file, and the worker that reads on a connection of its own.
#include "db/Database.h"
#include "db/ReadSnapshot.h"
#include "db/SideReader.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A change from another connection that waits for no lock: whether it could be saved.
bool otherWriterSaves(const QString& path)
{
    Database writer;
    if (!writer.open(path)) {
        return false;
    }
    try {
        writer.exec(QStringLiteral("pragma busy_timeout=0"));
        writer.exec(
            QStringLiteral("insert into sports (id_sport, name_sport) values (:1, :2)"),
            {writer.nextId(QStringLiteral("sports"), QStringLiteral("id_sport")), QStringLiteral("Polo")});
        return true;
    } catch (const DbError&) {
        return false;
    }
}
} // namespace

TEST(ReadSnapshot, NoWriterCommitsWhileItIsHeld)
{
    TestDatabase t;
    {
        const ReadSnapshot snapshot(t.db());
        ASSERT_TRUE(snapshot.held());
        EXPECT_FALSE(otherWriterSaves(t.path()));
        // A second reader begins meanwhile, as a side connection does.
        bool sideRead = false;
        SideReader side(t.path(), LockWait::Never, [&sideRead](Database& db) {
            sideRead = db.scalar(QStringLiteral("select count(*) from sports")).isValid();
        });
        EXPECT_TRUE(side.succeeded());
        EXPECT_TRUE(sideRead);
    }
    EXPECT_TRUE(otherWriterSaves(t.path()));
}

TEST(ReadSnapshot, IsNotHeldWhereItCouldNotKeepBothReadersOnOneState)
{
    TestDatabase t;
    {
        // Inside a change, a second connection would not see what the change wrote.
        Transaction change = t.db().transaction();
        const ReadSnapshot snapshot(t.db());
        EXPECT_FALSE(snapshot.held());
    }
    // With write-ahead logging, each reader keeps a state of its own and writers go on.
    t.db().exec(QStringLiteral("pragma journal_mode=wal"));
    const ReadSnapshot snapshot(t.db());
    EXPECT_FALSE(snapshot.held());
}

TEST(SideReader, SaysWhyItCouldNotRead)
{
    TestDatabase t;
    const struct {
        const char* what;
        QString path;
        bool fails;
        QString detail;
    } cases[] = {
        {"a file that is not there", t.dir() + QStringLiteral("/gone.db"), false,
         QStringLiteral("does not exist")},
        {"work that fails", t.path(), true, QStringLiteral("no such table")},
        {"work that reads", t.path(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fails = c.fails;
        SideReader side(c.path, LockWait::Never, [fails](Database& db) {
            db.scalar(fails ? QStringLiteral("select count(*) from nowhere")
                            : QStringLiteral("select count(*) from bets"));
        });
        QString detail;
        EXPECT_EQ(side.succeeded(&detail), c.detail.isEmpty());
        EXPECT_TRUE(detail.contains(c.detail)) << detail.toStdString();
    }
}
