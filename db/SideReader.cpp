#include "db/SideReader.h"

#include "db/Database.h"

#include <system_error>
#include <thread>

SideReader::SideReader(const QString& path, LockWait wait, std::function<void(Database&)> work)
{
    auto read = [this, path, wait, work = std::move(work)] {
        // A connection belongs to the thread that opened it: this one lives and ends here.
        Database db;
        if (!db.openReadOnly(path, &m_detail)) {
            return;
        }
        try {
            db.readPagesOnce();
            if (wait == LockWait::Never) {
                db.exec(QStringLiteral("pragma busy_timeout=0"));
            }
            work(db);
            m_succeeded = true;
        } catch (const DbError& e) {
            m_detail = e.message();
        }
    };
    try {
        m_thread = std::thread(read);
    } catch (const std::system_error&) {
        // No thread can be started: the work is done here, before the starting thread goes on.
        read();
    }
}

SideReader::~SideReader()
{
    await();
}

void SideReader::await()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool SideReader::succeeded(QString* detail)
{
    await();
    if (!m_succeeded && detail) {
        *detail = m_detail;
    }
    return m_succeeded;
}
