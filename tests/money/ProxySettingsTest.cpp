/*
 * Checks ApplyProxySettings, which copies the proxy part of Settings onto a QNetworkAccessManager
 * as an HTTP proxy. The tests cover a full set of values, a password without a user, a port that
 * is not a number, an empty address and the proxy switched off.
 */
#include "money/ProxySettings.h"

#include "core/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <gtest/gtest.h>

namespace
{
// Every proxy field filled and the proxy on; the tests clear or change one field at a time.
Settings proxySettings()
{
    Settings s;
    s.UseProxy = true;
    s.ProxyAddr = QStringLiteral("proxy.example.net");
    s.ProxyPort = QStringLiteral("3128");
    s.ProxyUser = QStringLiteral("bettor");
    s.ProxyPass = QStringLiteral("s3cret");
    return s;
}

TEST(ProxySettings, PutsAddressPortUserAndPasswordOnTheClient)
{
    QNetworkAccessManager client;
    ApplyProxySettings(proxySettings(), client);
    const QNetworkProxy p = client.proxy();
    EXPECT_EQ(p.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(p.hostName(), QStringLiteral("proxy.example.net"));
    EXPECT_EQ(p.port(), 3128);
    EXPECT_EQ(p.user(), QStringLiteral("bettor"));
    EXPECT_EQ(p.password(), QStringLiteral("s3cret"));
}

TEST(ProxySettings, SetsThePasswordOnlyWithAUserName)
{
    Settings s = proxySettings();
    // With no user name the password is not set either, though the address still is.
    s.ProxyUser.clear();
    QNetworkAccessManager client;
    ApplyProxySettings(s, client);
    EXPECT_EQ(client.proxy().hostName(), QStringLiteral("proxy.example.net"));
    EXPECT_TRUE(client.proxy().user().isEmpty());
    EXPECT_TRUE(client.proxy().password().isEmpty());
}

TEST(ProxySettings, EmptyOrMalformedValuesLeaveTheirPartAsItWas)
{
    Settings s = proxySettings();
    // A port that is not a number keeps the 8080 of the proxy already on the client.
    s.ProxyPort = QStringLiteral("eighty");
    QNetworkAccessManager client;
    client.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("old.example.net"), 8080));
    ApplyProxySettings(s, client);
    EXPECT_EQ(client.proxy().port(), 8080);
    // An empty address then keeps the host from the first call while the new port 9090 is taken.
    s.ProxyAddr.clear();
    s.ProxyPort = QStringLiteral("9090");
    ApplyProxySettings(s, client);
    EXPECT_EQ(client.proxy().hostName(), QStringLiteral("proxy.example.net"));
    EXPECT_EQ(client.proxy().port(), 9090);
}

TEST(ProxySettings, ProxyOffLeavesTheClientUntouched)
{
    Settings s = proxySettings();
    s.UseProxy = false;
    QNetworkAccessManager client;
    const QNetworkProxy before(QNetworkProxy::Socks5Proxy, QStringLiteral("socks.example.net"), 1080,
                               QStringLiteral("u"), QStringLiteral("p"));
    client.setProxy(before);
    ApplyProxySettings(s, client);
    // The whole proxy, type and credentials included, compares equal to the one set before.
    EXPECT_EQ(client.proxy(), before);
}
} // namespace
