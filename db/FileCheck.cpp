/*
 * Answers what start-up needs to know about an opened journal: how its stored schema version
 * compares with Schema::CurrentVersion, whether SQLite's quick check passes, whether a message
 * means a lock, and whether file and folder are writable; the functions keep no state.
 */
#include "db/FileCheck.h"

#include "db/Database.h"
#include "db/SchemaUpgrade.h"

#include <QFileInfo>
#include <QStringList>

namespace FileCheck
{

VersionState versionState(Database& db)
{
    QString stored;
    try {
        stored = storedSchemaVersion(db);
    } catch (const DbError&) {
        // A failed read of the version, such as a missing version table, counts as Unreadable
        // instead of raising.
        return VersionState::Unreadable;
    }
    bool ok = false;
    const int version = stored.toInt(&ok);
    if (!ok) {
        return VersionState::Unreadable;
    }
    return version > Schema::CurrentVersion ? VersionState::Newer : VersionState::Known;
}

bool isIntact(Database& db, QString* detail)
{
    QStringList findings;
    try {
        // quick_check reads every page and record but skips the index-content comparison of
        // integrity_check, so it stays fast on a large journal.
        QSqlQuery query = db.exec(QStringLiteral("pragma quick_check(5)"));
        while (query.next()) {
            findings << query.value(0).toString();
        }
        Database::checkFinished(query);
    } catch (const DbError& e) {
        // An error in the check itself becomes the only finding, so the result is false and detail
        // carries the database's message.
        findings = {e.message()};
    }
    // A clean file yields exactly one row, "ok"; otherwise up to five findings come back.
    if (findings == QStringList{QStringLiteral("ok")}) {
        return true;
    }
    if (detail) {
        *detail = findings.join(QLatin1Char('\n'));
    }
    return false;
}

bool isLockedMessage(const QString& message)
{
    return message.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}

bool isWritable(const QString& path)
{
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

} // namespace FileCheck
