#pragma once

#include <QString>

// Where the program keeps its settings and its database. The settings file lives beside the
// program when that folder is writable; a program installed system-wide keeps it in the user's
// configuration folder instead, with the database in the user's data folder.
struct AppPaths {
    QString programDir;        // the executable's folder, with a trailing "/"
    QString iniPath;           // the settings file
    QString defaultDatabase;   // the database used when the settings name none
    QString deliveredDatabase; // the database delivered with the program

    // Resolves the paths for the running executable.
    static AppPaths resolve(const QString& programDir);
    // Copies the delivered database to the default place when that place has none yet. True
    // when it did: the journal now lives in the user's data folder, which the user is told once.
    bool ensureUserDatabase() const;
    // The full path of the database the settings name: a bare file name is in the program's folder.
    QString databaseFile(const QString& setting) const;
};
