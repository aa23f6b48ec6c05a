#include "shell/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace
{
// Bookmaker addresses are often typed without a scheme ("www.example.com"): those are web pages.
QUrl toUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!trimmed.contains(QLatin1Char(':'))) {
        return QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    }
    return QUrl(trimmed, QUrl::StrictMode);
}
} // namespace

bool IsOpenableUrl(const QString& address)
{
    if (address.trimmed().isEmpty()) {
        return false;
    }
    const QUrl url = toUrl(address);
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
    return QDesktopServices::openUrl(toUrl(address));
}
