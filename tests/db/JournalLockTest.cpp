// Two copies on one journal: the lock file beside it, the write lock taken at the start of a
// change, and scratch legs private to the connection that added them.
#include "db/Database.h"
#include "db/JournalLock.h"
#include "journal/ComboLegs.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace
{
const char* const ChildVariable = "QUORVEX_LOCK_CHILD";
}

// Run by the test below in a second process: holds the lock of the journal named in the
// environment until its standard input closes or it is killed.
TEST(JournalLockChild, HoldsTheLockUntilItsInputCloses)
{
    const QString path = qEnvironmentVariable(ChildVariable);
    if (path.isEmpty()) {
        GTEST_SKIP()
            << "runs only as the second process of JournalLock.ASecondProcessIsRefusedUntilTheFirstEnds";
    }
    JournalLock lock;
    ASSERT_TRUE(lock.acquire(path));
    std::cout << "locked" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

TEST(JournalLock, ASecondProcessIsRefusedUntilTheFirstEnds)
{
    TestDatabase t;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), t.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=JournalLockChild.HoldsTheLockUntilItsInputCloses")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("locked") && waited.elapsed() < 30000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        said += child.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("locked")) << said.constData();

    JournalLock mine;
    JournalHolder holder;
    EXPECT_FALSE(mine.acquire(t.path(), &holder));
    EXPECT_EQ(holder.pid, child.processId());
    EXPECT_FALSE(holder.host.isEmpty());

    // A copy that crashed leaves its lock file behind; the next start takes it over.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_TRUE(QFile::exists(t.path() + QStringLiteral(".lock")));
    EXPECT_TRUE(mine.acquire(t.path()));
    EXPECT_TRUE(mine.isHeld());
    mine.release();
    EXPECT_FALSE(QFile::exists(t.path() + QStringLiteral(".lock")));
}

TEST(JournalLock, AJournalHeldHereIsRefusedToASecondHolder)
{
    TestDatabase t;
    JournalLock first;
    ASSERT_TRUE(first.acquire(t.path()));
    JournalLock second;
    EXPECT_FALSE(second.acquire(t.path()));
    first.release();
    EXPECT_TRUE(second.acquire(t.path()));
}

TEST(JournalLock, AChangeTakesTheWriteLockAtItsStart)
{
    TestDatabase t;
    Database other;
    ASSERT_TRUE(other.open(t.path()));
    Transaction first = t.db().transaction();
    // Without an immediate start both would begin and the second would read ids the first is
    // about to take; now the second waits for the lock and gives up with an error.
    EXPECT_THROW(other.transaction(), DbError);
    first.commit();
    Transaction second = other.transaction();
    second.commit();
}

TEST(JournalLock, ScratchLegsArePrivateToTheConnectionThatAddedThem)
{
    TestDatabase t;
    Database other;
    ASSERT_TRUE(other.open(t.path()));
    t.db().usePrivateScratch();
    other.usePrivateScratch();
    ComboLeg leg;
    leg.sportId = 1;
    leg.odds = 1.5;
    AddComboLeg(t.db(), leg, -1);
    AddComboLeg(t.db(), leg, -1);
    EXPECT_EQ(ReadComboRows(t.db()).size(), 2);
    EXPECT_TRUE(ReadComboRows(other).isEmpty());
    ClearCombo(other);
    EXPECT_EQ(ReadComboRows(t.db()).size(), 2);
    // The stored table itself is untouched.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from main.combo")).toInt(), 0);
}
