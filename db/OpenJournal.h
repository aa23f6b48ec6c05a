#pragma once

#include "db/IntegrityCheck.h"
#include "db/JournalLock.h"

#include <QString>
#include <memory>

class Database;

// What a caller means to do with the journal it opens.
enum class JournalAccess {
    Read, // reading only: no lock, works beside the running program, never changes the file
    // As Read, with the quick check running beside the reading on a connection of its own: the
    // reader calls JournalOpening::awaitIntact() before it uses anything it read.
    ReadWhileChecking,
    Write,         // takes the lock and writes; refused when the file may not be written
    WriteWhenSafe, // as Write, but a file that may not be written is opened for reading (the program)
};

// Why a journal was not opened.
enum class OpenRefusal {
    None,
    Missing,       // no file at the path
    HeldByProgram, // another copy of the program holds its lock (see `holder`)
    ReadOnly,      // writing asked of a file that may not be written (see `readOnly`)
    Locked,        // another program holds the file locked in SQLite
    NotJournal,    // it does not open, or holds no journal (`detail` says what SQLite said)
    Damaged,       // the quick check of its pages found damage (`detail` holds the findings)
    UpgradeFailed, // bringing an older format up to date failed; nothing of the step was kept
};

// Why an opened journal may be read but not written.
enum class ReadOnlyReason {
    None,
    NewerVersion,   // written by a later program: an upgrade or change here could spoil it
    UnknownVersion, // no version this program can read
    NotWritable,    // the file or its folder cannot be written (SQLite writes beside the file)
};

// The outcome of opening: the database and lock given are open (and held for writing) when
// `refusal` is None, closed and released otherwise.
struct JournalOpening {
    OpenRefusal refusal = OpenRefusal::None;
    ReadOnlyReason readOnly = ReadOnlyReason::None;
    QString detail;
    JournalHolder holder;
    // The quick check still running (JournalAccess::ReadWhileChecking).
    std::shared_ptr<IntegrityCheck> check;

    bool ok() const { return refusal == OpenRefusal::None; }
    // Waits for a check still running; when it found damage, sets the refusal (Damaged, or
    // Locked when the file could not be read for it) and the findings and returns false.
    bool awaitIntact();
};

// Opens the journal at `path` by the one set of rules every caller shares: the lock for writing,
// the probe, the quick check (a damaged file is never opened), the version and the read-only
// decision, then, for writing, the schema upgrade and the indexes; last this connection's own
// scratch table. `db` and `lock` become the open session.
JournalOpening OpenJournal(Database& db, JournalLock& lock, const QString& path, JournalAccess access);
