#pragma once

#include <QString>
#include <functional>
#include <thread>

class Database;

// Whether a side connection waits for a lock another program holds, or gives up at once.
enum class LockWait { AsUsual, Never };

// Work done on a read-only connection of its own to a journal file, in a worker thread, while the
// thread that started it goes on reading (when no thread can be started, before it goes on).
// Destroying it waits for the thread.
class SideReader
{
public:
    // Opens the connection and runs `work` on it. With LockWait::Never the connection does not
    // wait for a lock: when a writer is about to commit, the work fails at once rather than queue
    // behind a reader of the starting thread that waits for this work.
    SideReader(const QString& path, LockWait wait, std::function<void(Database&)> work);
    ~SideReader();
    SideReader(const SideReader&) = delete;
    SideReader& operator=(const SideReader&) = delete;

    // Waits for the work: true when the connection opened and the work ended without a database
    // error; otherwise `detail` holds the error.
    bool succeeded(QString* detail = nullptr);

private:
    void await();

    bool m_succeeded = false;
    QString m_detail;
    // Last: started once the fields it writes are in place.
    std::thread m_thread;
};
