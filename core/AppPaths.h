#pragma once

#include <QString>

// Where the program keeps its settings and its database. A program run from its own folder (a
// build, an unpacked archive) keeps the settings file and the journal beside it when that folder
// is writable. An installed program (bin/ beside share/quorvex/), or one whose folder cannot be
// written, keeps them in the user's configuration and data folders instead.
struct AppPaths {
    QString programDir;        // the executable's folder, with a trailing "/"
    QString dataDir;           // the delivered files (Lang/, help/, the journal), trailing "/"
    QString userFilesDir;      // where the dialogs that save or open the user's files start
    QString iniPath;           // the settings file
    QString defaultDatabase;   // the database used when the settings name none
    QString deliveredDatabase; // the database delivered with the program

    // Resolves the paths for the running executable.
    static AppPaths resolve(const QString& programDir);
    // The folder of the delivered files of an installed program in programDir, "" when the
    // program is not laid out as installed.
    static QString installedDataDir(const QString& programDir);
    // Copies the delivered database to the default place when that place has none yet. True
    // when it did: the journal now lives in the user's data folder, which the user is told once.
    bool ensureUserDatabase() const;
    // The full path of the database the settings name: a bare file name is in the program's folder.
    QString databaseFile(const QString& setting) const;
};
