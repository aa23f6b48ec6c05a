#include "db/Database.h"

#include "db/KeptStatement.h"
#include "db/RawQuery.h"
#include "db/RowIds.h"
#include "db/SqliteFunctions.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace
{
QAtomicInt connectionCounter;

QString errorText(const QSqlError& e)
{
    QString text = e.databaseText();
    if (text.isEmpty()) {
        text = e.text();
    }
    return text.trimmed();
}

// SQLite counts every allocation under one process-wide lock unless told not to before it
// starts. Nothing here reads that count, and a list read beside the quick check would make
// the two connections queue on the lock for every page they load.
void leaveAllocationsUncounted()
{
    static const bool once = [] {
        // Refused, and harmless, when SQLite has already started.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)once;
}
} // namespace

Database::Database()
    : m_connectionName(QStringLiteral("quorvex-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, QString* error)
{
    return openInternal(path, true, false, error);
}

bool Database::create(const QString& path, QString* error)
{
    return openInternal(path, false, false, error);
}

bool Database::openReadOnly(const QString& path, QString* error)
{
    return openInternal(path, true, true, error);
}

bool Database::openInternal(const QString& path, bool mustExist, bool readOnly, QString* error)
{
    close();
    auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        close();
        return false;
    };
    if (mustExist && !QFileInfo(path).isFile()) {
        return fail(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    }
    leaveAllocationsUncounted();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    if (readOnly) {
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!m_db.open()) {
        return fail(errorText(m_db.lastError()));
    }
    m_path = path;
    m_readOnly = readOnly;
    try {
        // A rollback journal with full syncs: a crash or power loss never leaves a half-applied
        // transaction or a corrupt file, and the database stays one self-contained file.
        exec(QStringLiteral("pragma journal_mode=DELETE"));
        exec(QStringLiteral("pragma synchronous=FULL"));
        exec(QStringLiteral("pragma busy_timeout=2000"));
        // Reading the schema makes "file is not a database" show here rather than later.
        exec(QStringLiteral("select count(*) from sqlite_master"));
    } catch (const DbError& e) {
        return fail(e.message());
    }
    QString why;
    if (!registerSqliteFunctions(m_db, &why)) {
        return fail(why);
    }
    return true;
}

void Database::close()
{
    // Every kept statement is finalized before the connection closes, which it would refuse.
    m_kept.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_path.clear();
    m_readOnly = false;
    m_readOnlyMessage.clear();
}

DbError Database::failure(const QSqlError& error) const
{
    // SQLITE_READONLY, also in its extended forms.
    constexpr int ReadOnlyCode = 8;
    if (m_readOnly && !m_readOnlyMessage.isEmpty() &&
        (error.nativeErrorCode().toInt() & 0xff) == ReadOnlyCode) {
        return DbError(m_readOnlyMessage);
    }
    return DbError(errorText(error));
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void Database::checkFinished(const QSqlQuery& query)
{
    if (query.lastError().isValid()) {
        throw DbError(errorText(query.lastError()));
    }
}

void bindPositional(QSqlQuery& query, const QVariantList& params)
{
    // The placeholders' names, made once.
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= 64; ++i) {
            list << QStringLiteral(":%1").arg(i);
        }
        return list;
    }();
    for (int i = 0; i < params.size(); ++i) {
        // By name: a placeholder may occur twice in one statement.
        query.bindValue(i < names.size() ? names.at(i) : QStringLiteral(":%1").arg(i + 1), params.at(i));
    }
}

// A statement that writes and returns no rows, so its prepared form may be run again at once.
bool isWrite(const QString& sql)
{
    const QStringView head = QStringView(sql).trimmed().left(7);
    return head.startsWith(QLatin1String("insert "), Qt::CaseInsensitive) ||
           head.startsWith(QLatin1String("update "), Qt::CaseInsensitive) ||
           head.startsWith(QLatin1String("delete "), Qt::CaseInsensitive);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params) const
{
    if (!isOpen()) {
        throw DbError(QStringLiteral("The database is not open."));
    }
    if (!params.isEmpty() && isWrite(sql)) {
        runKeptWrite(sql, params);
        // A write has no rows to read; its prepared statement stays here for the next run.
        return QSqlQuery(m_db);
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (params.isEmpty()) {
        if (!query.exec(sql)) {
            throw failure(query.lastError());
        }
        return query;
    }
    if (!query.prepare(sql)) {
        throw failure(query.lastError());
    }
    bindPositional(query, params);
    if (!query.exec()) {
        throw failure(query.lastError());
    }
    return query;
}

QSqlQuery Database::prepare(const QString& sql) const
{
    if (!isOpen()) {
        throw DbError(QStringLiteral("The database is not open."));
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw failure(query.lastError());
    }
    return query;
}

void Database::execPrepared(QSqlQuery& query, const QVariantList& params) const
{
    bindPositional(query, params);
    if (!query.exec()) {
        throw failure(query.lastError());
    }
}

namespace
{
// A read worth keeping prepared: one with values, or a fixed select (its text names no value
// spliced in, or the few such texts a session makes stay under the cache's bound).
bool keptRead(const QString& sql, const QVariantList& params)
{
    return !isWrite(sql) && (!params.isEmpty() || QStringView(sql).trimmed().startsWith(
                                                      QLatin1String("select "), Qt::CaseInsensitive));
}

// Kept statements beyond this are all let go: texts with spliced ids must not pile up.
constexpr size_t MaxKeptStatements = 512;
} // namespace

DbError Database::failure(int sqliteCode) const
{
    if (m_readOnly && !m_readOnlyMessage.isEmpty() && (sqliteCode & 0xff) == SQLITE_READONLY) {
        return DbError(m_readOnlyMessage);
    }
    sqlite3* handle = SqliteHandle(m_db);
    return DbError(handle ? QString::fromUtf8(sqlite3_errmsg(handle)).trimmed()
                          : QString::fromUtf8(sqlite3_errstr(sqliteCode)));
}

KeptStatement& Database::kept(const QString& sql) const
{
    if (!isOpen()) {
        throw DbError(QStringLiteral("The database is not open."));
    }
    auto it = m_kept.find(sql);
    if (it != m_kept.end()) {
        return *it->second;
    }
    sqlite3* handle = SqliteHandle(m_db);
    if (!handle) {
        throw DbError(QStringLiteral("The SQLite handle is not available."));
    }
    if (m_kept.size() >= MaxKeptStatements) {
        m_kept.clear();
    }
    int rc = SQLITE_OK;
    auto statement = std::make_unique<KeptStatement>(handle, sql, &rc);
    if (rc != SQLITE_OK) {
        throw failure(rc);
    }
    return *m_kept.emplace(sql, std::move(statement)).first->second;
}

void Database::runKeptWrite(const QString& sql, const QVariantList& params) const
{
    bool returnedRow = false;
    runKeptRead(sql, params, &returnedRow);
}

QVariant Database::runKeptRead(const QString& sql, const QVariantList& params, bool* found) const
{
    KeptStatement& statement = kept(sql);
    const int rc = statement.run(params);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const DbError error = failure(rc);
        statement.reset();
        throw error;
    }
    *found = rc == SQLITE_ROW;
    const QVariant value = *found ? statement.firstColumn() : QVariant();
    statement.reset();
    return value;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const
{
    if (!keptRead(sql, params)) {
        QSqlQuery q = exec(sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
    bool found = false;
    return runKeptRead(sql, params, &found);
}

bool Database::exists(const QString& sql, const QVariantList& params) const
{
    if (!keptRead(sql, params)) {
        QSqlQuery q = exec(sql, params);
        return q.next();
    }
    bool found = false;
    runKeptRead(sql, params, &found);
    return found;
}

// Refuses with DbError, rather than hand out a wrapped id, when the largest key is MaxRowId or
// more or no number at all.
int Database::nextId(const QString& table, const QString& keyColumn) const
{
    const QVariant v = scalar(QStringLiteral("select max(%1) from %2").arg(keyColumn, table));
    if (v.isNull()) {
        return 1;
    }
    bool ok = false;
    const double top = v.toDouble(&ok);
    if (!ok || !(top < double(MaxRowId))) {
        throw DbError(QStringLiteral("The table %1 has no free id left: its largest id is %2.")
                          .arg(table, v.toString()));
    }
    return toInt(v) + 1;
}

void Database::readPagesOnce()
{
    try {
        exec(QStringLiteral("pragma cache_size=-256"));
    } catch (const DbError&) {
        // The default cache only takes more memory.
    }
}

void Database::usePrivateScratch()
{
    if (exists(QStringLiteral("select 1 from sqlite_temp_master where name='combo'"))) {
        return;
    }
    const QString created =
        scalar(QStringLiteral("select sql from sqlite_master where type='table' and name='combo'"))
            .toString();
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+table\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!head.match(created).hasMatch()) {
        return;
    }
    exec(QString(created).replace(head, QStringLiteral("create temp table ")));
}

Transaction Database::transaction()
{
    return Transaction(*this);
}

Transaction::Transaction(Database& db) : m_db(&db), m_active(false), m_outermost(db.m_transactionDepth == 0)
{
    // An inner guard joins the transaction already open: only the outermost one begins,
    // commits or rolls back, so a service may call another service that has its own guard.
    if (m_outermost) {
        // Immediate: the write lock is taken at the start, so the ids a change reads (the
        // highest bet id, say) cannot be taken by another writer before it commits.
        QSqlQuery begin(db.handle());
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            throw DbError(errorText(begin.lastError()));
        }
        db.m_rollbackOnly = false;
    }
    ++db.m_transactionDepth;
    m_active = true;
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_db(other.m_db), m_active(other.m_active), m_outermost(other.m_outermost)
{
    other.m_active = false;
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    if (!m_active) {
        return;
    }
    m_active = false;
    --m_db->m_transactionDepth;
    if (m_outermost && m_db->m_rollbackOnly) {
        m_db->handle().rollback();
        throw DbError(QStringLiteral("A step of this change failed; nothing was saved."));
    }
    if (m_outermost && !m_db->handle().commit()) {
        const QString why = errorText(m_db->handle().lastError());
        m_db->handle().rollback();
        throw DbError(why);
    }
}

void Transaction::rollback()
{
    if (!m_active) {
        return;
    }
    m_active = false;
    --m_db->m_transactionDepth;
    if (m_outermost) {
        m_db->handle().rollback();
    } else {
        m_db->m_rollbackOnly = true;
    }
}

double toDouble(const QVariant& v)
{
    if (v.isNull()) {
        return 0.0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

int toInt(const QVariant& v)
{
    if (v.isNull()) {
        return 0;
    }
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok) {
        return i;
    }
    const double d = v.toDouble(&ok);
    return ok ? static_cast<int>(d) : 0;
}
