#pragma once

#include "db/DbError.h"

#include <QSqlDatabase>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <unordered_map>

class KeptStatement;
class Transaction;

// The program's one connection to its SQLite file. Statements take positional
// parameters :1, :2, … bound in order; every failure raises DbError with the
// database's own message (a read-only session's refusals with its own sentence).
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file (creating nothing: a missing file is an error). Returns false with the reason.
    bool open(const QString& path, QString* error = nullptr);
    // Opens or creates the file; used when a fresh database is made.
    bool create(const QString& path, QString* error = nullptr);
    // Opens an existing file so that nothing can be written to it: every change fails, with
    // SQLite's "attempt to write a readonly database" or the read-only message when one is
    // set. For files this program must not alter.
    bool openReadOnly(const QString& path, QString* error = nullptr);
    bool isReadOnly() const { return m_readOnly; }
    // What a change refused by a read-only file raises in place of SQLite's own words, so the
    // window that tried it says why in the user's language. Kept until the next open.
    void setReadOnlyMessage(const QString& message) { m_readOnlyMessage = message; }
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    // Runs a statement and returns the positioned-before-first query (forward only). An insert,
    // update or delete with values is prepared once per connection and run again with the next
    // values; what it returns is an inactive query (a write has no rows to read).
    QSqlQuery exec(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row, or an invalid QVariant when there is no row. With
    // values, the statement is prepared once per connection.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // True when the statement returns at least one row.
    bool exists(const QString& sql, const QVariantList& params = {}) const;
    // Prepares a statement once, for loops that run it many times with execPrepared.
    QSqlQuery prepare(const QString& sql) const;
    // Binds the values to :1, :2, … of a prepared statement and runs it.
    void execPrepared(QSqlQuery& query, const QVariantList& params) const;
    // Raises DbError when a read loop ended on an error rather than after its last row:
    // QSqlQuery::next() answers false in both cases. Call after the loop.
    static void checkFinished(const QSqlQuery& query);
    // max(keyColumn)+1 of the table; 1 on an empty table.
    int nextId(const QString& table, const QString& keyColumn) const;

    // Gives this connection its own scratch table for the legs of the combination being composed
    // (a temporary `combo` with the stored table's columns, which hides the shared one), so a
    // second connection to the file never sees or saves legs it did not add. Call after the
    // schema is current. Raises DbError.
    void usePrivateScratch();
    // For a connection that reads its pages about once, as a command or the quick check does: a
    // small page cache, since a large one only takes fresh memory that is given back at once.
    void readPagesOnce();

    // Starts a transaction that rolls back unless committed.
    Transaction transaction();

    QSqlDatabase& handle() { return m_db; }
    const QSqlDatabase& handle() const { return m_db; }

private:
    bool openInternal(const QString& path, bool mustExist, bool readOnly, QString* error);
    // The error a failed statement raises.
    DbError failure(const QSqlError& error) const;

    friend class Transaction;

    QString m_connectionName;
    QString m_path;
    bool m_readOnly = false;
    QString m_readOnlyMessage;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
    // The error a failed kept statement raises, from SQLite's code and message.
    DbError failure(int sqliteCode) const;
    // Statements prepared once and run again with new values: writes (insert, update, delete)
    // and the reads of scalar() and exists(), which are reset as soon as they are read. Loops
    // that save thousands of rows parse each statement once. Emptied on close.
    mutable std::unordered_map<QString, std::unique_ptr<KeptStatement>> m_kept;
    KeptStatement& kept(const QString& sql) const;
    // Runs a kept write; a read's first column (invalid without a row) or whether it has one.
    void runKeptWrite(const QString& sql, const QVariantList& params) const;
    QVariant runKeptRead(const QString& sql, const QVariantList& params, bool* found) const;
    // Set when an inner guard rolled back: the outermost can then only roll back.
    bool m_rollbackOnly = false;
};

// Scoped transaction: rolls back in its destructor unless commit() was called. Guards nest:
// an inner guard joins the open transaction, and only the outermost commits or rolls back.
// An inner guard that rolls back (or is left without commit) dooms the whole transaction: the
// outermost commit then rolls everything back and raises DbError, so a caller that caught the
// inner failure can never save the half that ran before it.
class Transaction
{
public:
    explicit Transaction(Database& db);
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();
    void rollback();

private:
    Database* m_db;
    bool m_active;
    bool m_outermost;
};

// Binds values by position to :1, :2, … of a prepared query.
void bindPositional(QSqlQuery& query, const QVariantList& params);

// Reads a value as a double, 0 for NULL or a text that is no number.
double toDouble(const QVariant& v);
// Reads a value as an int, 0 for NULL or a text that is no number.
int toInt(const QVariant& v);
