#pragma once

#include <QByteArray>
#include <QString>

// The encoding a backup's bytes are read in, decided from the whole file: "UTF-8" when they are
// valid UTF-8 (with or without a byte-order mark). Otherwise, when the bytes look like UTF-8
// with damaged characters, an empty text and the 1-based line of the first damaged byte in
// `damagedLine`: such a file is refused, never read as garbled letters. Otherwise a single-byte
// code page of the older backups: "windows-1251" when their non-ASCII letters mostly stand in
// runs (Cyrillic words) and "windows-1252" when they stand alone among Latin letters.
// `sure`, when given, is false for a code page chosen on thin evidence: between a quarter and
// three quarters of the letters stand in runs, so either code page may be meant.
QString DetectBackupEncoding(const QByteArray& bytes, int* damagedLine = nullptr, bool* sure = nullptr);
