#pragma once

class QNetworkAccessManager;
struct Settings;

// Puts the configured proxy (address, port, user, password) on the client when UseProxy is
// on; with UseProxy off the client's proxy is left as it is.
void ApplyProxySettings(const Settings& settings, QNetworkAccessManager& client);
