#pragma once

#include "shell/AppContext.h"
#include "app/TMainForm.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <memory>

// A program folder in a temporary directory: a fresh database, a language file with the texts
// the main window shows, and the settings file that tests write before the start-up.
class ProgramFolder
{
public:
    ProgramFolder();
    QString dir() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString iniPath() const { return file(QStringLiteral("Quorvex.ini")); }
    QString databasePath() const { return file(QStringLiteral("Quorvex.db")); }
    // Writes [Options] keys before the start-up.
    void writeOptions(const QList<std::pair<QString, QString>>& keys) const;
    // The value of an [Options] key as the file holds it now ("" when absent).
    QString option(const QString& key) const;
    // Makes a fresh database at the path.
    static void makeDatabase(const QString& path);

    // Texts of the language file, by index.
    static QString text(int index);

private:
    QTemporaryDir m_dir;
};

// A main window on a program folder, with a scripted prompter.
struct MainFormHarness {
    ProgramFolder folder;
    ScriptedPrompter prompter;
    AppContext ctx;
    std::unique_ptr<TMainForm> form;
    bool closed = false;

    MainFormHarness();
    ~MainFormHarness();
    // The start-up without the splash's wait.
    bool startUp();
};
