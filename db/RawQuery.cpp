/*
 * Runs SQL straight on the SQLite connection under a Qt database. SqliteHandle takes the sqlite3
 * pointer out of the driver's handle variant. The constructor prepares the text and binds each
 * value by its position; next then steps through the rows, and the inline readers and date read
 * the current row. Failures from prepare, bind and step all go through check, which throws DbError
 * with the connection's own message.
 */
#include "db/RawQuery.h"

#include "db/Database.h"
#include "db/KeptStatement.h"

#include <QDate>
#include <QSqlDriver>
#include <sqlite3.h>

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver()) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    // The variant holds a sqlite3 pointer, so its data is the address of that pointer.
    return *static_cast<sqlite3* const*>(handle.data());
}

RawQuery::RawQuery(const Database& db, const QString& sql, const QVariantList& params)
{
    if (!db.isOpen()) {
        throw DbError(QStringLiteral("The database is not open."));
    }
    m_db = SqliteHandle(db.handle());
    if (!m_db) {
        throw DbError(QStringLiteral("The SQLite handle is not available."));
    }
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr));
    for (int i = 0; i < params.size(); ++i) {
        const int at = SqliteParameterIndex(m_stmt, i + 1);
        // Value i goes to the parameter :(i+1); a non-positive index leaves that value unbound.
        if (at > 0) {
            bind(at, params.at(i));
        }
    }
}

RawQuery::~RawQuery()
{
    sqlite3_finalize(m_stmt);
}

bool RawQuery::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    // Any code other than a row or the end throws, so false always means the rows ran out.
    if (rc != SQLITE_DONE) {
        check(rc);
    }
    return false;
}

QDate RawQuery::date(int c) const
{
    const QByteArray text = bytes(c);
    const char* s = text.constData();
    // Checking the length first keeps every read below within the buffer, and bytes after the
    // tenth, such as a time, are ignored. A month or day out of range still gives an invalid
    // QDate.
    if (text.size() < 10 || s[4] != '-' || s[7] != '-') {
        return QDate();
    }
    auto digits = [s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (s[i] < '0' || s[i] > '9') {
                return -1;
            }
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4);
    const int m = digits(5, 2);
    const int d = digits(8, 2);
    return y >= 0 && m >= 0 && d >= 0 ? QDate(y, m, d) : QDate();
}

void RawQuery::check(int rc) const
{
    if (rc != SQLITE_OK) {
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
}

void RawQuery::bind(int at, const QVariant& v)
{
    check(BindSqliteValue(m_stmt, at, v));
}
