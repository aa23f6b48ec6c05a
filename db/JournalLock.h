#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Who holds a journal that is in use.
struct JournalHolder {
    qint64 pid = 0;
    QString host;
};

// The lock file beside an open journal (`<file>.lock`, holding the host and process), so that
// a second copy of the program — from another user session, another machine on a shared
// folder, or through a link — never writes the same file at the same time. A lock left by a
// process that ended on this host is taken over.
class JournalLock
{
public:
    JournalLock();
    ~JournalLock();
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // Takes the lock of the journal at `databasePath`, releasing any held before. False when
    // another copy holds it; `holder` then says who, when the lock file tells.
    bool acquire(const QString& databasePath, JournalHolder* holder = nullptr);
    void release();
    bool isHeld() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_lockFile; // removed by a termination signal while held
};
