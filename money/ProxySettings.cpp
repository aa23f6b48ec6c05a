/*
 * Copies the proxy settings onto a network client, and does so only when the proxy is switched on
 * and only for the fields that are filled in.
 */
#include "money/ProxySettings.h"

#include "core/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

void ApplyProxySettings(const Settings& settings, QNetworkAccessManager& client)
{
    if (!settings.UseProxy) {
        return;
    }
    // Starts from the client's current proxy, so a field left empty in the settings keeps the
    // value the client already had.
    QNetworkProxy proxy = client.proxy();
    if (!settings.ProxyAddr.isEmpty()) {
        proxy.setType(QNetworkProxy::HttpProxy);
        proxy.setHostName(settings.ProxyAddr);
    }
    if (!settings.ProxyPort.isEmpty()) {
        bool ok = false;
        const int port = settings.ProxyPort.trimmed().toInt(&ok);
        // A port that is no number in 0..65535 leaves the port as it was.
        if (ok && port >= 0 && port <= 65535) {
            proxy.setPort(static_cast<quint16>(port));
        }
    }
    if (!settings.ProxyUser.isEmpty()) {
        proxy.setUser(settings.ProxyUser);
        proxy.setPassword(settings.ProxyPass);
    }
    client.setProxy(proxy);
}
