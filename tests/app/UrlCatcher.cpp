/*
 * Registers this object as the desktop handler for each given scheme, and removes those handlers
 * again when it is destroyed.
 */
#include "UrlCatcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher(const QStringList& schemes) : m_schemes(schemes)
{
    for (const QString& scheme : m_schemes) {
        QDesktopServices::setUrlHandler(scheme, this, "take");
    }
}

UrlCatcher::~UrlCatcher()
{
    for (const QString& scheme : m_schemes) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}
