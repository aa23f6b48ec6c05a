/*
 * Registers itself as the desktop handler for file URLs while alive, collecting opened URLs.
 */
#include "OpenedFiles.h"

#include <QDesktopServices>

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "take");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}
