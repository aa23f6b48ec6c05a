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
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".quorvex-write-probe-XXXXXX")));
    return probe.open();
}

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}
} // namespace

AppPaths AppPaths::resolve(const QString& programDir)
{
    AppPaths p;
    p.programDir = withSlash(QDir(programDir).absolutePath());
    p.deliveredDatabase = p.programDir + DefaultDatabaseName();
    if (folderWritable(p.programDir)) {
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
    return p;
}

bool AppPaths::ensureUserDatabase() const
{
    if (QFileInfo(defaultDatabase).isAbsolute() && !QFileInfo::exists(defaultDatabase) &&
        QFileInfo::exists(deliveredDatabase)) {
        if (!QFile::copy(deliveredDatabase, defaultDatabase)) {
            return false;
        }
        QFile(defaultDatabase).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    return false;
}

QString AppPaths::databaseFile(const QString& setting) const
{
    return QDir(programDir).absoluteFilePath(setting);
}
