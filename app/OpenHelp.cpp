/*
 * Finds and opens the program's help pages, which are HTML files in a help folder under the given
 * program directory.
 */
#include "app/OpenHelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpIndexPath(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("help/index.html"));
}

bool OpenHelp(const QString& programDir)
{
    return OpenHelpPage(programDir, QStringLiteral("index.html"));
}

bool OpenHelpPage(const QString& programDir, const QString& page)
{
    const QString path = QDir(programDir).filePath(QStringLiteral("help/") + page);
    // A missing file gives false before the browser is ever asked.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
