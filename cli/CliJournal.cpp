#include "cli/CliJournal.h"

#include "db/DbError.h"
#include "db/FileCheck.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QFileInfo>

bool OpenCliJournal(CliJournal& j, const QString& dbOption, JournalAccess access, QString* error)
{
    j.paths = AppPaths::resolve(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    j.settings = Settings::load(j.paths.iniPath, j.paths.defaultDatabase);
    // The texts only name the "all" entries and pieces of the list's rows.
    LoadLanguageTexts(j.lang, j.paths.dataDir, j.settings.LanguageName);
    j.path = dbOption.isEmpty() ? j.paths.databaseFile(j.settings.DatabasePath) : dbOption;
    if (!QFileInfo(j.path).isFile()) {
        *error = QStringLiteral("no journal at %1").arg(j.path);
        return false;
    }
    if (access == JournalAccess::Write) {
        JournalHolder holder;
        if (!j.lock.acquire(j.path, &holder)) {
            *error =
                QStringLiteral("the journal %1 is open in Quorvex (process %2 on %3); close it there first")
                    .arg(j.path)
                    .arg(holder.pid)
                    .arg(holder.host.isEmpty() ? QStringLiteral("this machine") : holder.host);
            return false;
        }
    }
    QString message;
    const bool opened =
        access == JournalAccess::Write ? j.db.open(j.path, &message) : j.db.openReadOnly(j.path, &message);
    if (!opened) {
        *error = QStringLiteral("cannot open %1: %2").arg(j.path, message);
        return false;
    }
    try {
        if (!Schema::probe(j.db, &message)) {
            *error = QStringLiteral("%1 is not a Quorvex journal: %2").arg(j.path, message);
            return false;
        }
        if (FileCheck::versionState(j.db) != FileCheck::VersionState::Known) {
            *error = QStringLiteral("%1 was written by a newer program or carries no readable version")
                         .arg(j.path);
            return false;
        }
        if (access == JournalAccess::Write) {
            UpgradeSchema(j.db);
        }
        j.rates.reload(j.db);
    } catch (const DbError& e) {
        *error =
            FileCheck::isLockedMessage(e.message())
                ? QStringLiteral("the journal %1 is locked by another program; try again when it is idle")
                      .arg(j.path)
                : e.message();
        return false;
    }
    return true;
}
