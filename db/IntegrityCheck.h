#pragma once

#include <QString>
#include <thread>

// The quick check of a journal file on a connection of its own in a worker thread, so that a
// reader goes on reading meanwhile and awaits the verdict before it uses anything it read.
// Destroying it waits for the thread.
class IntegrityCheck
{
public:
    explicit IntegrityCheck(const QString& path);
    ~IntegrityCheck();
    IntegrityCheck(const IntegrityCheck&) = delete;
    IntegrityCheck& operator=(const IntegrityCheck&) = delete;

    // Waits for the verdict: true when the file is intact; otherwise `detail` holds what the
    // check found (or why the file could not be checked).
    bool intact(QString* detail);

private:
    void await();

    bool m_intact = false;
    QString m_detail;
    // Last: started once the verdict it writes is in place.
    std::thread m_thread;
};
