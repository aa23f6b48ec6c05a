#include "db/OpenJournal.h"

#include "db/Database.h"
#include "db/FileCheck.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

#include <QFileInfo>

namespace
{
// Why a file that opened may be read but not written.
ReadOnlyReason readOnlyReason(Database& db, const QString& path)
{
    switch (FileCheck::versionState(db)) {
    case FileCheck::VersionState::Newer:
        return ReadOnlyReason::NewerVersion;
    case FileCheck::VersionState::Unreadable:
        return ReadOnlyReason::UnknownVersion;
    case FileCheck::VersionState::Known:
        break;
    }
    return FileCheck::isWritable(path) ? ReadOnlyReason::None : ReadOnlyReason::NotWritable;
}

// A failure to open or read, told apart: SQLite's lock held by another program is not a foreign file.
OpenRefusal failureOf(const QString& message)
{
    return FileCheck::isLockedMessage(message) ? OpenRefusal::Locked : OpenRefusal::NotJournal;
}

JournalOpening refuse(Database& db, JournalLock& lock, OpenRefusal refusal, const QString& detail = {})
{
    db.close();
    lock.release();
    JournalOpening opening;
    opening.refusal = refusal;
    opening.detail = detail;
    return opening;
}
} // namespace

JournalOpening OpenJournal(Database& db, JournalLock& lock, const QString& path, JournalAccess access)
{
    db.close();
    lock.release();
    if (!QFileInfo(path).isFile()) {
        return refuse(db, lock, OpenRefusal::Missing);
    }
    const bool writing = access != JournalAccess::Read && access != JournalAccess::ReadWhileChecking;
    // A folder that cannot be written holds no lock file either: said as what it is, before the
    // lock would fail and name no holder.
    if (access == JournalAccess::Write && !FileCheck::isWritable(path)) {
        JournalOpening opening = refuse(db, lock, OpenRefusal::ReadOnly);
        opening.readOnly = ReadOnlyReason::NotWritable;
        return opening;
    }
    if (writing && FileCheck::isWritable(path)) {
        JournalHolder holder;
        if (!lock.acquire(path, &holder)) {
            JournalOpening opening = refuse(db, lock, OpenRefusal::HeldByProgram);
            opening.holder = holder;
            return opening;
        }
    }
    QString message;
    if (!(writing ? db.open(path, &message) : db.openReadOnly(path, &message)) ||
        !Schema::probe(db, &message)) {
        return refuse(db, lock, failureOf(message), message);
    }
    JournalOpening opening;
    if (access == JournalAccess::ReadWhileChecking) {
        // Started as soon as the file is known to be a journal: the check reads it on a
        // connection of its own while the rest of the opening and the reading go on.
        opening.check = std::make_shared<IntegrityCheck>(path);
    }
    try {
        // A damaged file is never read on or written to: the user restores a copy.
        if (access != JournalAccess::ReadWhileChecking && !FileCheck::isIntact(db, &message)) {
            return refuse(db, lock,
                          FileCheck::isLockedMessage(message) ? OpenRefusal::Locked : OpenRefusal::Damaged,
                          message);
        }
        opening.readOnly = readOnlyReason(db, path);
        if (writing && opening.readOnly != ReadOnlyReason::None) {
            if (access == JournalAccess::Write) {
                const ReadOnlyReason why = opening.readOnly;
                opening = refuse(db, lock, OpenRefusal::ReadOnly);
                opening.readOnly = why;
                return opening;
            }
            // A file of a later format, or of none this program knows, is read but never
            // written; nor is one whose folder refuses the journal SQLite writes beside it.
            if (!db.openReadOnly(path, &message)) {
                return refuse(db, lock, failureOf(message), message);
            }
        }
        if (!db.isReadOnly()) {
            UpgradeSchema(db);
            Schema::ensureIndexes(db);
        }
        db.usePrivateScratch();
        if (!writing) {
            db.readPagesOnce();
        }
    } catch (const UpgradeError& e) {
        return refuse(db, lock, OpenRefusal::UpgradeFailed, e.message());
    } catch (const DbError& e) {
        return refuse(db, lock, failureOf(e.message()), e.message());
    }
    return opening;
}

bool JournalOpening::awaitIntact()
{
    if (!check) {
        return ok();
    }
    QString findings;
    const bool intact = check->intact(&findings);
    check.reset();
    if (!intact) {
        refusal = FileCheck::isLockedMessage(findings) ? OpenRefusal::Locked : OpenRefusal::Damaged;
        detail = findings;
    }
    return ok();
}
