#include "db/ReadSnapshot.h"

#include "db/Database.h"
#include "db/RawQuery.h"

#include <sqlite3.h>

ReadSnapshot::ReadSnapshot(Database& db)
{
    sqlite3* handle = SqliteHandle(db.handle());
    if (!handle || sqlite3_get_autocommit(handle) == 0) {
        return;
    }
    const QString mode = db.scalar(QStringLiteral("pragma journal_mode")).toString().toLower();
    if (mode == QLatin1String("wal")) {
        return;
    }
    db.exec(QStringLiteral("begin"));
    try {
        // A deferred transaction takes its lock at its first read.
        db.scalar(QStringLiteral("select count(*) from sqlite_master"));
    } catch (const DbError&) {
        end(handle);
        throw;
    }
    m_db = &db;
}

void ReadSnapshot::end(sqlite3* handle)
{
    // Ending a read cannot lose anything: a failure here leaves nothing to undo.
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
}

ReadSnapshot::~ReadSnapshot()
{
    if (m_db) {
        end(SqliteHandle(m_db->handle()));
    }
}
