/*
 * Opens the journal a command works on and turns each refusal into one line of text.
 * OpenCliJournal finds paths and settings from the program's folder, picks the file, opens it with
 * OpenJournal, then loads language texts and the rates. AwaitCliJournalIntact serves openings that
 * read while the quick check runs and reuses the same refusal text when the check fails.
 */
#include "cli/CliJournal.h"

#include "core/TypedNames.h"
#include "db/DbError.h"
#include "db/FileCheck.h"

#include <QCoreApplication>

namespace
{
// Why a journal may not be written, as the end of a sentence about it.
QString readOnlyText(ReadOnlyReason reason)
{
    switch (reason) {
    case ReadOnlyReason::NewerVersion:
        return QStringLiteral("was written by a newer program and is only read here");
    case ReadOnlyReason::UnknownVersion:
        return QStringLiteral("carries no version this program knows and is only read here");
    case ReadOnlyReason::NotWritable:
    // None takes the same text as NotWritable, returned below.
    case ReadOnlyReason::None:
        break;
    }
    return QStringLiteral("is read-only: its file or its folder cannot be written");
}

// The one-line reason for a refused opening; SQLite's words only where they say more.
QString refusalText(const JournalOpening& opening, const QString& path)
{
    switch (opening.refusal) {
    case OpenRefusal::None:
        break;
    case OpenRefusal::Missing:
        return QStringLiteral("no journal at %1").arg(path);
    case OpenRefusal::HeldByProgram:
        return QStringLiteral("the journal %1 is open in Quorvex (process %2 on %3); close it there first")
            .arg(path)
            .arg(opening.holder.pid)
            .arg(opening.holder.host.isEmpty() ? QStringLiteral("this machine") : opening.holder.host);
    case OpenRefusal::ReadOnly:
        return QStringLiteral("the journal %1 %2; nothing was changed")
            .arg(path, readOnlyText(opening.readOnly));
    case OpenRefusal::Locked:
        return QStringLiteral("the journal %1 is locked by another program; try again when it is idle")
            .arg(path);
    case OpenRefusal::NotJournal:
        return QStringLiteral("%1 is not a Quorvex journal: %2").arg(path, OnOneLine(opening.detail));
    case OpenRefusal::Damaged:
        return QStringLiteral("the journal %1 is damaged (%2); restore a copy, nothing was changed")
            .arg(path, OnOneLine(opening.detail.section(QLatin1Char('\n'), 0, 0)));
    case OpenRefusal::UpgradeFailed:
        return QStringLiteral("the journal %1 could not be brought up to date: %2")
            .arg(path, OnOneLine(opening.detail));
    }
    // No refusal gives an empty text.
    return {};
}
} // namespace

bool OpenCliJournal(CliJournal& j, const QString& dbOption, JournalAccess access, QString* error)
{
    j.paths = AppPaths::resolve(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    j.settings = Settings::load(j.paths.iniPath, j.paths.defaultDatabase);
    // --db wins over the settings; the settings' path is resolved through databaseFile.
    j.path = dbOption.isEmpty() ? j.paths.databaseFile(j.settings.DatabasePath) : dbOption;
    j.opening = OpenJournal(j.db, j.lock, j.path, access);
    if (!j.opening.ok()) {
        *error = refusalText(j.opening, j.path);
        return false;
    }
    // The texts only name the "all" entries and pieces of the list's rows; read after the
    // opening, so that a quick check running beside it starts earlier.
    LoadLanguageTexts(j.lang, j.paths.dataDir, j.settings.LanguageName);
    try {
        // reload may throw DbError. A locking message is reported with the Locked refusal's text,
        // built from a JournalOpening made only for it; any other error passes its message
        // through.
        j.rates.reload(j.db);
    } catch (const DbError& e) {
        JournalOpening locked;
        locked.refusal = OpenRefusal::Locked;
        *error = FileCheck::isLockedMessage(e.message()) ? refusalText(locked, j.path) : e.message();
        return false;
    }
    return true;
}

bool AwaitCliJournalIntact(CliJournal& j, QString* error)
{
    // Blocks until the quick check has finished.
    if (j.opening.awaitIntact()) {
        return true;
    }
    *error = refusalText(j.opening, j.path);
    return false;
}
