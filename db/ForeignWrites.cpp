/*
 * Compares SQLite's data_version, which changes only when another connection commits, between
 * looks; a seen() with no mark() before it reports no change.
 */
#include "db/ForeignWrites.h"

#include "db/Database.h"

namespace
{
qint64 dataVersion(const Database& db)
{
    return db.scalar(QStringLiteral("pragma data_version")).toLongLong();
}
} // namespace

void ForeignWrites::mark(const Database& db)
{
    m_version = dataVersion(db);
}

bool ForeignWrites::seen(const Database& db)
{
    const qint64 now = dataVersion(db);
    const bool changed = m_version >= 0 && now != m_version;
    m_version = now;
    return changed;
}
