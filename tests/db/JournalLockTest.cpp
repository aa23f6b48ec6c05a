// Two copies on one journal: the lock file beside it, the write lock taken at the start of a
// change, and scratch legs private to the connection that added them.
#include "db/Database.h"
#include "db/JournalLock.h"
#include "db/TerminationCleanup.h"
#include "journal/ComboLegs.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <csignal>
#include <iostream>
#include <string>

namespace
{
const char* const ChildVariable = "QUORVEX_LOCK_CHILD";
// Set for a child that installs the programs' termination handlers before it takes the lock.
const char* const CleanupVariable = "QUORVEX_LOCK_CLEANUP";

// Starts this test program as the lock-holding child of `path`; false when it never said "locked".
bool startHolder(QProcess& child, const QString& path, bool withCleanup)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildVariable), path);
    if (withCleanup) {
        env.insert(QString::fromLatin1(CleanupVariable), QStringLiteral("1"));
    }
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=JournalLockChild.HoldsTheLockUntilItsInputCloses")});
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("locked") && waited.elapsed() < 30000 && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        said += child.readAllStandardOutput();
    }
    return said.contains("locked");
}
} // namespace

// Run by the test below in a second process: holds the lock of the journal named in the
// environment until its standard input closes or it is killed.
TEST(JournalLockChild, HoldsTheLockUntilItsInputCloses)
{
    const QString path = qEnvironmentVariable(ChildVariable);
    if (path.isEmpty()) {
        GTEST_SKIP()
            << "runs only as the second process of JournalLock.ASecondProcessIsRefusedUntilTheFirstEnds";
    }
    if (qEnvironmentVariableIsSet(CleanupVariable)) {
        TerminationCleanup::install();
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

// A copy ended by a normal termination signal (logging out, `kill`, Ctrl+C, a closed terminal)
// removes its lock file; it still ends by that signal, as it would without a handler.
TEST(JournalLock, ATerminationSignalRemovesTheLockFile)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TestDatabase t;
        const QString lockFile = t.path() + QStringLiteral(".lock");
        QProcess child;
        ASSERT_TRUE(startHolder(child, t.path(), true));
        ASSERT_TRUE(QFile::exists(lockFile));
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), sig), 0);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(child.exitCode(), sig);
        EXPECT_FALSE(QFile::exists(lockFile));
    }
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
