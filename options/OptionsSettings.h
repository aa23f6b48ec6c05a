#pragma once

#include <QString>

struct Settings;
class SecretStore;

// Writes the keys the options dialog owns into [Options], in the dialog's order: Currency,
// Language, Database, OddsType, Precision, the list switches, the proxy, the seven colours,
// Layout and Font1. The proxy password is never written to the file: it lives in the keyring.
// False with the reason when the file cannot be written.
bool WriteOptionsSettings(const QString& iniPath, const Settings& settings, QString* error = nullptr);

// Where the proxy password was found or put.
enum class PasswordPlace {
    Keyring, // the desktop keyring holds it
    Session, // no keyring answered: it lives until the program ends
};

// The proxy password for this session: the one already held in `settings` (typed earlier in
// this run, or read from the settings file at start-up), else the keyring's. A clear-text
// ProxyPass still in the settings file is moved into the keyring once and taken out of the
// file; when no keyring answers it stays where it is, so it is not lost. Sets
// settings.ProxyPass and returns where the password lives.
PasswordPlace LoadProxyPassword(const QString& iniPath, Settings& settings, SecretStore& store);

// Keeps a new proxy password: in the keyring when one answers (an empty one is removed from
// it), else for the session only. Sets settings.ProxyPass either way.
PasswordPlace StoreProxyPassword(Settings& settings, SecretStore& store, const QString& password);
