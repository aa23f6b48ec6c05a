/*
 * Builds paths in the help folder under dataDir and hands pages that exist to the desktop.
 */
#include "shell/OpenHelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpIndexPath(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("help/index.html"));
}

bool OpenHelp(const QString& dataDir)
{
    return OpenHelpPage(dataDir, QStringLiteral("index.html"));
}

bool OpenHelpPage(const QString& dataDir, const QString& page)
{
    const QString path = QDir(dataDir).filePath(QStringLiteral("help/") + page);
    // A missing page returns false before the desktop is asked to open anything.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
