#pragma once

#include "shell/AppContext.h"
#include "db/Database.h"

#include <QTemporaryDir>
#include <memory>

class ScriptedPrompter;
struct EventLog;

// A fresh database file at the current version in a temporary folder.
class TestDatabase
{
public:
    TestDatabase();
    Database& db() { return m_db; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;
};

// An application context on a fresh temporary database, with a scripted prompter, default
// settings, the English texts and the settings file in the temporary folder.
class TestContext
{
public:
    TestContext();
    ~TestContext();
    AppContext& ctx() { return m_ctx; }
    Database& db() { return m_ctx.db; }
    ScriptedPrompter& prompter() { return *m_prompter; }
    // What the context announced since it was made.
    EventLog& events() { return *m_events; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    AppContext m_ctx;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<EventLog> m_events;
};

// The folder of the source tree (for the shipped language file and test data).
QString SourceDir();
