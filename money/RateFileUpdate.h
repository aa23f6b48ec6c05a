#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class Database;
class QNetworkAccessManager;
class RatesCursor;

// The update service's address when the settings name none (key UpdateServer of [Options]).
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
// are out of range (a date that does not exist, an index outside 1..18, a rate that is not a
// finite number above 0 within the balance range).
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

// How an update ended.
enum class RateUpdateOutcome {
    NothingNew,     // the service has no file beyond the last one applied; nothing is said
    Applied,        // every new file was applied
    NetworkFailure, // the service or a file could not be fetched; files applied so far stay
    BadReply,       // the service's answer was not "OK" or was not understood
    FileRefused,    // a file held a line that is not an accepted form, or the database refused
                    // it; that file was rolled back, earlier files stay
};

struct RateUpdateResult {
    RateUpdateOutcome outcome = RateUpdateOutcome::NothingNew;
    int filesApplied = 0;
    QString file;   // the refused or unreachable file's name
    int line = 0;   // the refused line (1-based)
    QString detail; // the network's or the database's message
};

// Applies the lines of one rate file in one transaction through WriteRates (the cursor is
// reloaded). A line that is not an accepted form refuses the whole file: it is rolled back and
// its 1-based line number returned; 0 when the file was applied.
int ApplyRateFile(Database& db, RatesCursor& rates, const QStringList& lines,
                  const std::function<void(int line, int lines)>& lineApplied = {}, QString* error = nullptr);

// Fetches and applies the new rate files: asks the service at `server` (path
// /cgi-bin/update.cgi, query "?&v=" + version) for its reply lines ("OK", the base address of
// the files, the number of the newest file), then fetches each file after version.cur in order
// and applies it in its own transaction. The client carries the proxy (ApplyProxySettings).
// Waits for each request at most timeoutMs, letting pending events run meanwhile.
RateUpdateResult UpdateRateFiles(Database& db, RatesCursor& rates, QNetworkAccessManager& client,
                                 const QString& server, const QString& version,
                                 const RateUpdateProgress& progress = {}, int timeoutMs = 30000);
