#include "db/IntegrityCheck.h"

#include "db/Database.h"
#include "db/FileCheck.h"

IntegrityCheck::IntegrityCheck(const QString& path)
{
    m_thread = std::thread([this, path] {
        // A connection belongs to the thread that opened it: this one lives and ends here.
        Database db;
        QString message;
        if (!db.openReadOnly(path, &message)) {
            m_detail = message;
            return;
        }
        db.readPagesOnce();
        m_intact = FileCheck::isIntact(db, &m_detail);
    });
}

IntegrityCheck::~IntegrityCheck()
{
    await();
}

void IntegrityCheck::await()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool IntegrityCheck::intact(QString* detail)
{
    await();
    if (!m_intact && detail) {
        *detail = m_detail;
    }
    return m_intact;
}
