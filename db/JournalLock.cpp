#include "db/JournalLock.h"

#include "db/TerminationCleanup.h"

#include <QFileInfo>
#include <QLockFile>

JournalLock::JournalLock() = default;

JournalLock::~JournalLock()
{
    release();
}

bool JournalLock::acquire(const QString& databasePath, JournalHolder* holder)
{
    release();
    // The real file, so that two names of one journal (a link, a relative path) share one lock.
    const QFileInfo info(databasePath);
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    auto lock = std::make_unique<QLockFile>(target + QStringLiteral(".lock"));
    // Never stale by age: a copy may keep a journal open for days. A lock whose process is gone
    // from this host is recognised as stale by the process check alone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_lockFile = target + QStringLiteral(".lock");
        TerminationCleanup::watch(m_lockFile);
        return true;
    }
    if (holder) {
        QString application;
        lock->getLockInfo(&holder->pid, &holder->host, &application);
    }
    return false;
}

void JournalLock::release()
{
    if (m_lock) {
        TerminationCleanup::forget(m_lockFile);
    }
    m_lock.reset();
}

bool JournalLock::isHeld() const
{
    return m_lock && m_lock->isLocked();
}
