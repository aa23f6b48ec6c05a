/*
 * Works out where the program's data, the settings file, the default journal and the user's files
 * live, starting from the folder holding the program. An installed layout, with share/quorvex
 * holding Lang beside bin, or a program folder that cannot be written sends settings and the
 * journal to the platform's config and data folders. User files then go to Documents, or to home
 * when there is none. A writable portable folder keeps all of them beside the program.
 * ensureUserDatabase copies the delivered journal into place once, and databaseFile resolves a
 * setting against the program folder.
 */
#include "core/AppPaths.h"

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace
{
bool folderWritable(const QString& dir)
{
    // Writability is tested by creating a temporary file in the folder; QTemporaryFile removes the
    // probe when it goes out of scope.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".quorvex-write-probe-XXXXXX")));
    return probe.open();
}

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}
} // namespace

QString AppPaths::installedDataDir(const QString& programDir)
{
    // The layout cmake --install and the package give: <prefix>/bin and <prefix>/share/quorvex.
    const QString shared =
        QDir::cleanPath(QDir(programDir).absoluteFilePath(QStringLiteral("../share/quorvex")));
    // The Lang folder marks a real data folder; without it the empty string says the program is
    // not installed.
    return QFileInfo(QDir(shared).filePath(QStringLiteral("Lang"))).isDir() ? withSlash(shared) : QString();
}

AppPaths AppPaths::resolve(const QString& programDir)
{
    AppPaths p;
    p.programDir = withSlash(QDir(programDir).absolutePath());
    const QString installed = installedDataDir(p.programDir);
    p.dataDir = installed.isEmpty() ? p.programDir : installed;
    p.deliveredDatabase = p.dataDir + DefaultDatabaseName();
    // An installed program's bin/ may be writable (an install into the home folder) and still
    // is no place for one user's settings.
    if (installed.isEmpty() && folderWritable(p.programDir)) {
        p.userFilesDir = p.programDir;
        p.iniPath = p.programDir + QStringLiteral("Quorvex.ini");
        p.defaultDatabase = DefaultDatabaseName();
        return p;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(config);
    QDir().mkpath(data);
    p.iniPath = withSlash(config) + QStringLiteral("Quorvex.ini");
    p.defaultDatabase = withSlash(data) + DefaultDatabaseName();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    p.userFilesDir = withSlash(documents.isEmpty() ? QDir::homePath() : documents);
    return p;
}

bool AppPaths::ensureUserDatabase() const
{
    // Copies only to an absolute path that does not exist yet, from a delivered file that does; a
    // relative defaultDatabase is never copied to.
    if (QFileInfo(defaultDatabase).isAbsolute() && !QFileInfo::exists(defaultDatabase) &&
        QFileInfo::exists(deliveredDatabase)) {
        if (!QFile::copy(deliveredDatabase, defaultDatabase)) {
            return false;
        }
        // The copy is made readable and writable by its owner only; true means a fresh copy was
        // made, false that nothing was copied or the copy failed.
        QFile(defaultDatabase).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    return false;
}

QString AppPaths::databaseFile(const QString& setting) const
{
    // A relative setting resolves against the program folder; an absolute one comes back as it is.
    return QDir(programDir).absoluteFilePath(setting);
}
