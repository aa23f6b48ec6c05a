#pragma once

#include <QString>

class Database;

// What the start-up learns about an opened journal before anything is written to it.
namespace FileCheck
{

// How the stored schema version compares with the one this program writes.
enum class VersionState {
    Known,      // a version this program writes or can upgrade: the file may be written
    Newer,      // written by a later program: its format is unknown here
    Unreadable, // no version row, no version table or no number in it
};

VersionState versionState(Database& db);

// SQLite's quick check of the file's pages and records. False when the file is damaged, with
// SQLite's first findings in detail.
bool isIntact(Database& db, QString* detail = nullptr);

// True when the message is SQLite's answer to a file another connection holds locked.
bool isLockedMessage(const QString& message);

// True when the file and its folder can both be written: SQLite writes its rollback journal
// beside the file, so a read-only folder fails the first change as surely as a read-only file.
bool isWritable(const QString& path);

} // namespace FileCheck
