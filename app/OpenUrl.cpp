#include "app/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

bool IsOpenableUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()) {
        return false;
    }
    if (scheme == QLatin1String("mailto")) {
        return !url.path().isEmpty();
    }
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenUrl(const QString& address)
{
    // Only web and mail addresses: a stored bookmaker address must never start a local program.
    if (!IsOpenableUrl(address)) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}
