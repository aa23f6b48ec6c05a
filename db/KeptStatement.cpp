/*
 * Wraps a raw SQLite statement that is prepared once and rerun: run() binds positional values
 * through BindSqliteValue and steps once, firstColumn() reads the row, and reset() readies it for
 * the next run. The parameter indexes of :1, :2, … are looked up on first use and cached in
 * m_slots. Binding follows Qt's SQLite driver, so kept statements and QSqlQuery store the same
 * types.
 */
#include "db/KeptStatement.h"

#include <QByteArray>
#include <QDate>
#include <sqlite3.h>

namespace
{
// A null QString or QByteArray binds NULL, while an empty one binds '' or an empty blob.
bool bindsNull(const QVariant& v)
{
    if (v.isNull()) {
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* stmt, int at, const QString& text)
{
    // With its length given, the text need not end in a zero: constData() never copies it.
    return sqlite3_bind_text16(stmt, at, text.constData(), static_cast<int>(text.size() * sizeof(char16_t)),
                               SQLITE_TRANSIENT);
}
} // namespace

int BindSqliteValue(sqlite3_stmt* stmt, int at, const QVariant& value)
{
    if (bindsNull(value)) {
        return sqlite3_bind_null(stmt, at);
    }
    switch (value.typeId()) {
    // Booleans and unsigned ints widen to 64-bit integers, so true is stored as 1.
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(stmt, at, bytes->constData(), static_cast<int>(bytes->size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindText(stmt, at, *static_cast<const QString*>(value.constData()));
    case QMetaType::QDate:
        return bindText(stmt, at, value.toDate().toString(Qt::ISODate));
    default:
        return bindText(stmt, at, value.toString());
    }
}

int SqliteParameterIndex(sqlite3_stmt* stmt, int position)
{
    // For position 3 the name is ":3", and the index is 0 when the statement does not use it.
    const QByteArray name = ':' + QByteArray::number(position);
    return sqlite3_bind_parameter_index(stmt, name.constData());
}

KeptStatement::KeptStatement(sqlite3* db, const QString& sql, int* rc)
{
    *rc = sqlite3_prepare16_v2(db, sql.constData(), static_cast<int>(sql.size() * sizeof(char16_t)), &m_stmt,
                               nullptr);
}

KeptStatement::~KeptStatement()
{
    sqlite3_finalize(m_stmt);
}

int KeptStatement::run(const QVariantList& params)
{
    // Slots are only appended, so a call with two values after one with three reuses the first two
    // cached indexes.
    for (size_t i = m_slots.size(); i < static_cast<size_t>(params.size()); ++i) {
        m_slots.push_back(SqliteParameterIndex(m_stmt, static_cast<int>(i + 1)));
    }
    for (int i = 0; i < params.size(); ++i) {
        const int at = m_slots[static_cast<size_t>(i)];
        // A value whose placeholder the statement does not use is skipped instead of failing the
        // bind.
        if (at == 0) {
            continue;
        }
        if (const int rc = BindSqliteValue(m_stmt, at, params.at(i)); rc != SQLITE_OK) {
            return rc;
        }
    }
    return sqlite3_step(m_stmt);
}

QVariant KeptStatement::firstColumn() const
{
    switch (sqlite3_column_type(m_stmt, 0)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, 0)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, 0));
    case SQLITE_NULL:
        // NULL comes back as a null QVariant of type QString, not an invalid one.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, 0)),
                                   sqlite3_column_bytes(m_stmt, 0)));
    default:
        // The text is read as UTF-16, and the byte count is halved to get a QChar count.
        return QVariant(QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(m_stmt, 0)),
                                sqlite3_column_bytes16(m_stmt, 0) / int(sizeof(QChar))));
    }
}

void KeptStatement::reset()
{
    sqlite3_reset(m_stmt);
    // Clearing the bindings means a later run that passes fewer values binds NULL to the rest
    // instead of the earlier values.
    sqlite3_clear_bindings(m_stmt);
}
