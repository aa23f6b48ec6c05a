// forum and backup: the marked bets of a view as a forum post, and the whole journal as a
// backup file.
#include "betlist/BetList.h"
#include "betlist/ListedRecords.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliJournal.h"
#include "cli/CliOutput.h"
#include "cli/CliSelection.h"
#include "db/DbError.h"
#include "export/ForumPost.h"
#include "export/ForumTemplateFile.h"
#include "options/Backup.h"

#include <QFileInfo>

// ReadCliList parses --template and --first alongside the selection options and reads the whole
// selected list. A return of 0 or more is an exit code whose reason it has already printed.
int RunForum(const QStringList& words)
{
    CliJournal j;
    CliArgs args;
    if (const int failed = ReadCliList(words, j, args, {QStringLiteral("template"), QStringLiteral("first")});
        failed >= 0) {
        return failed;
    }
    // --template is required: when it is absent the value is empty and the command ends with its
    // usage line.
    const QString file = args.value(QStringLiteral("template"));
    if (file.isEmpty()) {
        PrintError(QStringLiteral("usage: forum --template FILE [--first N]"));
        return ExitUsage;
    }
    // isFile refuses both a missing path and a directory before any template is loaded.
    if (!QFileInfo(file).isFile()) {
        PrintError(QStringLiteral("no template file at %1").arg(file));
        return ExitFailed;
    }
    const ForumTemplates templates = LoadTemplateFile(file);
    // The numbering goes on from the program's next bet number unless a first number is given.
    const QString first = args.has(QStringLiteral("first")) ? args.value(QStringLiteral("first"))
                                                            : ReadBetNumberOption(j.paths.iniPath);
    // The numbering is passed to GenerateForumPost as a non-const reference, so the post can carry
    // it on from bet to bet.
    ForumNumbering numbering = StartForumNumbering(first);
    // The post is built from the listed bets, the language, the list summary, the marked figures
    // of the statistics, the numbering and the journal's odds format.
    const QStringList post =
        GenerateForumPost(ReadListedBets(j.list->rows), templates, j.lang, j.list->summary,
                          j.list->figures.marked, numbering, j.settings.OddsType);
    // One printed line per post line, with a closing newline.
    PrintOut(post.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return ExitOk;
}

namespace
{

// Message for each backup import refusal; None falls through to the empty string.
QString backupRefusalText(const BackupImportResult& r)
{
    switch (r.refusal) {
    case BackupRefusal::CannotRead:
        return QStringLiteral("the file could not be read");
    case BackupRefusal::RowBeforeHeader:
        return QStringLiteral("a row comes before the first section header");
    case BackupRefusal::UnknownTable:
        return QStringLiteral("a section names an unknown table");
    case BackupRefusal::TooManyFields:
        return QStringLiteral("a row has more values than its table has columns");
    case BackupRefusal::BadValue:
        return QStringLiteral("a value does not fit its column");
    case BackupRefusal::MissingSections:
        return QStringLiteral("sections are missing: the file is not a whole backup");
    case BackupRefusal::DatabaseError:
        return QStringLiteral("the database refused a row");
    case BackupRefusal::TooFewFields:
        return QStringLiteral("a row has fewer values than its table has columns");
    case BackupRefusal::Truncated:
        return QStringLiteral("the file is cut off: its last line or table is incomplete");
    case BackupRefusal::DamagedText:
        return QStringLiteral("the file is UTF-8 text with a damaged character");
    case BackupRefusal::BadKey:
        return QStringLiteral("a key is not a whole number from 1 to 1000000000");
    case BackupRefusal::DuplicateKey:
        return QStringLiteral("a key appears twice in its table");
    case BackupRefusal::MissingReference:
        return QStringLiteral("a row refers to a row the file does not hold");
    case BackupRefusal::BetBeyondLimits:
        return QStringLiteral("a bet's stake times its odds passes the limits of one bet");
    case BackupRefusal::None:
        break;
    }
    return QString();
}

} // namespace

// Export opens the journal for reading and import for writing. Both print the number of rows
// handled.
int RunBackup(const QStringList& words)
{
    CliArgs args;
    QString error;
    if (!ParseCliArgs(words, {QStringLiteral("db")}, {}, args, &error)) {
        PrintError(error);
        return ExitUsage;
    }
    // value(0) gives an empty string when no word was given, so exporting is false and the usage
    // check below refuses the command.
    const bool exporting = args.words.value(0) == QLatin1String("export");
    if (args.words.size() != 2 || (!exporting && args.words.value(0) != QLatin1String("import"))) {
        PrintError(QStringLiteral("usage: backup export FILE | backup import FILE"));
        return ExitUsage;
    }
    const QString file = args.words.at(1);
    CliJournal j;
    if (!OpenCliJournal(j, args.value(QStringLiteral("db")),
                        exporting ? JournalAccess::Read : JournalAccess::Write, &error)) {
        PrintError(error);
        return ExitFailed;
    }
    if (exporting) {
        const BackupExportResult result = ExportBackup(j.db, file);
        if (!result.ok) {
            PrintError(QStringLiteral("the backup could not be written to %1: %2").arg(file, result.error));
            return ExitFailed;
        }
        PrintOut(QStringLiteral("exported %1 rows to %2\n").arg(result.rows).arg(file));
        return ExitOk;
    }
    const BackupImportResult result = ImportBackup(j.db, file);
    if (result.refusal != BackupRefusal::None) {
        // A line number is shown only when the refusal gives one above 0, and the detail only when
        // it is not empty.
        const QString where = result.line > 0 ? QStringLiteral(" (line %1)").arg(result.line) : QString();
        PrintError(QStringLiteral("%1 was not imported, the journal is as it was: %2%3%4")
                       .arg(file, backupRefusalText(result), where,
                            result.detail.isEmpty() ? QString() : QStringLiteral(": ") + result.detail));
        return ExitFailed;
    }
    // Reports the row count and the encoding the file was read as.
    PrintOut(QStringLiteral("imported %1 rows from %2 (%3)\n").arg(result.rows).arg(file, result.encoding));
    return ExitOk;
}
