#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Binds a value to a parameter of a raw SQLite statement as Qt's SQLite driver would: a null
// or invalid value, a null string or byte array and an invalid date bind NULL; a date binds
// as ISO text, a byte array as a blob. Returns SQLite's result code.
int BindSqliteValue(sqlite3_stmt* stmt, int at, const QVariant& value);
// The parameter index of :position in the statement; 0 when it does not use that placeholder.
int SqliteParameterIndex(sqlite3_stmt* stmt, int position);

// A statement prepared once on the connection's SQLite handle and run again with new values:
// the writes and one-value reads that a save repeats for every bet, without the cost of binding
// each value through QSqlQuery. Values bind to :1, :2, … in order.
class KeptStatement
{
public:
    // Prepares `sql`; the SQLite result code is in `rc` (SQLITE_OK when it could be prepared).
    KeptStatement(sqlite3* db, const QString& sql, int* rc);
    ~KeptStatement();
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    // Binds the values and steps once: SQLITE_ROW with a row to read, SQLITE_DONE, or the
    // error's code. Call reset() when done with it.
    int run(const QVariantList& params);
    // The first column of the row run() stepped to, typed as Qt's SQLite driver types it.
    QVariant firstColumn() const;
    // Frees the statement for its next run: no row held, no value kept.
    void reset();

private:
    sqlite3_stmt* m_stmt = nullptr;
    // The parameter index of :1, :2, … (0 where the statement does not use one).
    std::vector<int> m_slots;
};
