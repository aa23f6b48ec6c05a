#pragma once

#include "db/SideReader.h"

#include <QString>

// The quick check of a journal file on a connection of its own in a worker thread, so that a
// reader goes on reading meanwhile and awaits the verdict before it uses anything it read.
// Destroying it waits for the thread.
class IntegrityCheck
{
public:
    explicit IntegrityCheck(const QString& path);

    // Waits for the verdict: true when the file is intact; otherwise `detail` holds what the
    // check found (or why the file could not be checked).
    bool intact(QString* detail);

private:
    bool m_intact = false;
    QString m_findings;
    // Last: started once the verdict it writes is in place.
    SideReader m_reader;
};
