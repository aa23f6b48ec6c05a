/*
 * Test databases and whole test contexts built inside a temporary folder. TestDatabase makes a
 * fresh schema at a file in its folder. TestContext points every path at its folder, loads
 * settings and the English language file, fits a ScriptedPrompter, creates the database and then
 * starts an EventLog on the context's events.
 */
#include "support/TestDatabase.h"

#include "support/EventLog.h"

#include "db/Schema.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <stdexcept>

namespace
{
void createAt(Database& db, const QString& path)
{
    QString error;
    // Creation failure becomes an exception carrying the database's error text, so a test cannot
    // go on with a broken database.
    if (!db.create(path, &error)) {
        throw std::runtime_error(error.toStdString());
    }
    Schema::createFresh(db);
}
} // namespace

QString SourceDir()
{
    // The environment variable wins; the compiled-in default is used only when it is unset or
    // empty.
    const QByteArray env = qgetenv("QUORVEX_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(QUORVEX_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

TestDatabase::TestDatabase() : m_path(m_dir.filePath(QStringLiteral("Quorvex.db")))
{
    createAt(m_db, m_path);
}

TestContext::TestContext() : m_prompter(std::make_unique<ScriptedPrompter>())
{
    m_ctx.paths.programDir = m_dir.path() + QLatin1Char('/');
    m_ctx.paths.dataDir = m_ctx.paths.programDir;
    m_ctx.paths.userFilesDir = m_ctx.paths.programDir;
    m_ctx.paths.iniPath = m_dir.filePath(QStringLiteral("Quorvex.ini"));
    m_ctx.paths.defaultDatabase = m_dir.filePath(QStringLiteral("Quorvex.db"));
    m_ctx.paths.deliveredDatabase = m_ctx.paths.defaultDatabase;
    m_ctx.settings = Settings::load(m_ctx.paths.iniPath, m_ctx.paths.defaultDatabase);
    m_ctx.lang.load(QDir(SourceDir()).filePath(QStringLiteral("Lang/English.lng")));
    m_ctx.prompter = m_prompter.get();
    // The database is created at the same path the settings were loaded with as their default
    // database.
    createAt(m_ctx.db, m_ctx.paths.defaultDatabase);
    // The log is made last, after creation, so it records only announcements from the test itself.
    m_events = std::make_unique<EventLog>(m_ctx.events);
}

TestContext::~TestContext() = default;
