#pragma once

#include "options/BackupEncoding.h"

#include <QList>
#include <QString>

class Database;

// The whole journal as one text file: a section per table ("*** name ***", one line per row
// with the values joined by ";", an empty line), in a fixed order.
//
// This program writes a first line naming its format (BackupFormatLine) and renders every value
// so that it reads back exactly: NULL is "\N", an empty text an empty field, and inside a text
// "\" becomes "\\", ";" "\s", a line feed "\n" and a carriage return "\r"; "False"/"True" in
// a bit column become 0/1.
//
// Files without that line are read as older programs wrote them: ";" inside a text was written
// as ",", a line break as U+2028 (U+2029 for a lone carriage return), NULL and empty texts as
// "0", so an empty field or "NULL" reads as 0.

// The first line of a backup this program writes.
extern const char* const BackupFormatLine;

// One table of the backup and the column its rows are ordered by. A backup of an older journal
// may lack an optional table's section; it then restores with that table empty.
struct BackupTable {
    QString name;
    QString orderBy;
    bool optional = false;
};

// The fifteen tables in file order, then the closing odds. The table `version` is never written
// or read.
const QList<BackupTable>& BackupTables();

// The result of writing a backup.
struct BackupExportResult {
    bool ok = false;
    int rows = 0;
    QString error; // the reason when it failed
};

// Writes every table into `path`, UTF-8 with CR LF line ends. The file is written beside the
// target under a temporary name and renamed at the end, so a failure never leaves half a backup
// under the chosen name. Database errors are caught and reported in the result.
BackupExportResult ExportBackup(Database& db, const QString& path);

// Why a backup file was refused; the database is then exactly as before.
enum class BackupRefusal {
    None,
    CannotRead,       // the file could not be opened or read
    RowBeforeHeader,  // a data line before the first section header
    UnknownTable,     // a header naming a table that is not one of the fifteen
    TooManyFields,    // a row with more values than its table has columns
    BadValue,         // a value the column cannot take (no number, no date, out of range)
    MissingSections,  // the file lacks one of the fifteen sections
    DatabaseError,    // the database refused a statement
    TooFewFields,     // a row with fewer values than its table has columns
    Truncated,        // the file ends inside a line or inside its last section
    DamagedText,      // UTF-8 text with a damaged character, which no code page reads right
    BadKey,           // a key that is no whole number from 1 to MaxRowId
    DuplicateKey,     // a key that another row of its table already has
    MissingReference, // a bet's account, an account's bookmaker or currency that is not there
    BetBeyondLimits,  // a bet whose stake times its (combined) odds passes the money limits
};

// The result of reading a backup.
struct BackupImportResult {
    BackupRefusal refusal = BackupRefusal::None;
    int line = 0;     // the 1-based line of the file that was refused; 0 for the whole file
    QString detail;   // the table and column, value or database message concerned
    int rows = 0;     // rows written when it succeeded
    QString encoding; // how the file was read: "UTF-8", "windows-1251" or "windows-1252"
};

// Replaces the fifteen tables with the rows of the backup at `path`, in one transaction: the
// file is checked as it is read and any refusal rolls everything back, so the file is taken
// whole or not at all. Every value keeps the rules of typed input (keys, references, money
// limits, dates). Besides this program's own UTF-8 files it reads files in the Windows code
// pages 1251 and 1252 (detected per file), numbers with a decimal comma and dates written
// day.month.year.
BackupImportResult ImportBackup(Database& db, const QString& path);
