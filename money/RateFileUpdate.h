#pragma once

#include "money/BoundedGet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class Database;
class QNetworkAccessManager;
class RatesCursor;

// The update service's address when the settings name none (key UpdateServer of [Options]). It
// is plain http, since the service is not known to offer https; an https:// address in the
// settings is used as it stands.
QString DefaultUpdateServer();

// The name of rate file number n: at least four digits, zero-padded, and ".qxc" ("0002.qxc").
QString RateFileName(int number);

// One line of a rate file. A rate file is data: only these forms are accepted, and their values
// are bound as parameters, never run as SQL text.
//   insert into kurs values (<source>, '<yyyy-mm-dd>', <index 1..18>, <rate>)   ("ik (" for
//   "insert into kurs values ("; the date may also be an Access literal #m/d/yyyy#)
//   update version set cur=<n>
struct RateStatement {
    enum Kind { Blank, Rate, Counter };
    Kind kind = Blank;
    int source = 1;
    QDate date;
    int index = 0;
    double rate = 0;
    int counter = 0;
};

// The statement a line holds; empty when the line is none of the accepted forms or its values
// are out of range (a date that does not exist, an index outside 1..18, a rate IsValidRate
// refuses). The day's range is checked when the file is applied.
std::optional<RateStatement> ParseRateStatement(const QString& line);

// What the update reports while it runs, for the progress bars and texts.
struct RateUpdateProgress {
    // File j (0-based) of n is being downloaded.
    std::function<void(int file, int files)> downloading;
    // The downloaded file with this many lines is being applied.
    std::function<void(int lines)> applying;
    // Line u (0-based) of the current file was applied.
    std::function<void(int line, int lines)> lineApplied;
};

// Why a rate file was refused (its transaction rolled back).
enum class RateFileRefusal {
    None,
    NotAccepted,         // a line that is none of the accepted forms, or a value out of range
    DateOutOfRange,      // a rate dated before the first published day or after tomorrow
    CounterOutOfStep,    // the update counter set to no more than it is, or past the file's number
    CounterWithoutRates, // the update counter set by a file that brings no rates
    Database,            // the database refused the change
};

struct RateFileResult {
    RateFileRefusal refusal = RateFileRefusal::None;
    int line = 0;   // the refused line (1-based)
    QString detail; // the line's text, or the database's message
};

// Applies rate file number `fileNumber` in one transaction through WriteRates (the cursor is
// reloaded). Its rates are written as complete blocks by the rule every source follows
// (WriteRateBlocks), each day dated within IsRateDay(today). A counter line ("update version
// set cur=N") may only move the counter forward, to the file's own number at most: files are
// fetched by the number after the counter, so a counter past the file's number would skip files
// never applied, and one set far ahead would end every later update. It is taken only from a
// file that brings rates. Any refused line refuses the whole file: nothing of it is written.
RateFileResult ApplyRateFile(Database& db, RatesCursor& rates, const QStringList& lines, int fileNumber,
                             const QDate& today,
                             const std::function<void(int line, int lines)>& lineApplied = {});

// How an update ended.
enum class RateUpdateOutcome {
    NothingNew,     // the service has no file beyond the last one applied; nothing is said
    Applied,        // every new file was applied
    NetworkFailure, // the service or a file could not be fetched; files applied so far stay
    TimedOut,       // the service or a file did not come in time; files applied so far stay
    TooLarge,       // the service's reply or a file was beyond MaxRatesDownloadBytes; files
                    // applied so far stay
    BadReply,       // the service's answer was not "OK" or was not understood
    FileRefused,    // a file was refused (ApplyRateFile); that file was rolled back, earlier
                    // files stay
};

struct RateUpdateResult {
    RateUpdateOutcome outcome = RateUpdateOutcome::NothingNew;
    int filesApplied = 0;
    QString file;                                    // the refused, unreachable or oversized file's name
    int line = 0;                                    // the refused line (1-based)
    RateFileRefusal refusal = RateFileRefusal::None; // with FileRefused
    QString detail;                                  // the network's or the database's message
};

// Fetches and applies the new rate files: asks the service at `server` (an http:// or https://
// address; path /cgi-bin/update.cgi, query "?&v=" + version) for its reply lines ("OK", the base
// address of the files, the number of the newest file), then fetches each file after
// version.cur in order and applies it in its own transaction (ApplyRateFile, dated by today).
// The client carries the proxy (ApplyProxySettings). Each request keeps to `limits` (silence,
// overall deadline, size), letting pending events run meanwhile.
RateUpdateResult UpdateRateFiles(Database& db, RatesCursor& rates, QNetworkAccessManager& client,
                                 const QString& server, const QString& version,
                                 const RateUpdateProgress& progress = {}, const GetLimits& limits = {});
