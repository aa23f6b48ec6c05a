#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantList>
#include <sqlite3.h>

class Database;
class QSqlDatabase;

// The SQLite connection under a Qt database handle; null when the driver is not SQLite or the
// connection is closed.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// A statement run directly on the connection's SQLite handle: the list reads a few hundred
// thousand rows, and reading each value through QVariant would cost more than the query.
// Parameters are bound by name as :1, :2, … as BindSqliteValue binds them. Raises DbError.
class RawQuery
{
public:
    RawQuery(const Database& db, const QString& sql, const QVariantList& params);
    ~RawQuery();
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    // Steps to the next row; false after the last.
    bool next();
    // Column readers, inline: the list calls them a few million times per refresh.
    int integer(int c) const { return sqlite3_column_int(m_stmt, c); }
    double real(int c) const { return sqlite3_column_double(m_stmt, c); }
    bool isNull(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_NULL; }
    bool isText(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_TEXT; }
    bool isInteger(int c) const { return sqlite3_column_type(m_stmt, c) == SQLITE_INTEGER; }
    // Raw data: a view of SQLite's buffer, valid until the next step.
    QByteArray bytes(int c) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        return text ? QByteArray::fromRawData(text, sqlite3_column_bytes(m_stmt, c)) : QByteArray();
    }
    QString text(int c) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, c)) : QString();
    }
    // A date column as the program writes it ("YYYY-MM-DD", maybe with a time after it);
    // invalid for anything else.
    QDate date(int c) const;

private:
    void check(int rc) const;
    void bind(int at, const QVariant& v);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};
