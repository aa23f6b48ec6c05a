/*
 * Writes the options' share of the settings file and moves the proxy password between that file
 * and a SecretStore. WriteOptionsSettings puts each option the dialog owns under [Options] and
 * never writes the password. LoadProxyPassword, run when the dialog opens, moves a clear-text
 * password into the store and reports where it lives. StoreProxyPassword keeps a changed one.
 */
#include "options/OptionsSettings.h"

#include "core/IniFile.h"
#include "core/Settings.h"
#include "options/SecretStore.h"

namespace
{
const QString Options = QStringLiteral("Options");
}

bool WriteOptionsSettings(const QString& iniPath, const Settings& s, QString* error)
{
    IniFile ini(iniPath);
    ini.writeString(Options, QStringLiteral("Currency"), s.MainCurrency);
    ini.writeString(Options, QStringLiteral("Language"), s.LanguageName);
    ini.writeString(Options, QStringLiteral("Database"), s.DatabasePath);
    ini.writeInt(Options, QStringLiteral("OddsType"), s.OddsType);
    ini.writeInt(Options, QStringLiteral("Precision"), s.Precision);
    ini.writeBool(Options, QStringLiteral("ContrastCursor"), s.ContrastCursor);
    ini.writeBool(Options, QStringLiteral("TeamChamp"), s.TeamChamp);
    ini.writeBool(Options, QStringLiteral("ComboBreak"), s.ComboLineBreak);
    ini.writeBool(Options, QStringLiteral("ExitQuest"), s.ExitQuestion);
    ini.writeBool(Options, QStringLiteral("UseProxy"), s.UseProxy);
    ini.writeString(Options, QStringLiteral("ProxyAddr"), s.ProxyAddr);
    ini.writeString(Options, QStringLiteral("ProxyPort"), s.ProxyPort);
    ini.writeString(Options, QStringLiteral("ProxyUser"), s.ProxyUser);
    ini.writeInt(Options, QStringLiteral("PenColor"), s.PenColor);
    ini.writeInt(Options, QStringLiteral("WinColor"), s.WinColor);
    ini.writeInt(Options, QStringLiteral("LosColor"), s.LosColor);
    ini.writeInt(Options, QStringLiteral("RetColor"), s.RetColor);
    ini.writeInt(Options, QStringLiteral("Win2Color"), s.Win2Color);
    ini.writeInt(Options, QStringLiteral("Los2Color"), s.Los2Color);
    ini.writeInt(Options, QStringLiteral("CursorColor"), s.CursorColor);
    ini.writeInt(Options, QStringLiteral("Layout"), s.GridLayout);
    ini.writeString(Options, QStringLiteral("Font1"), s.GridFont.toText());
    // A clear-text password left in the file (no keyring took it) goes once it is no longer
    // the one in force.
    if (ini.readString(Options, ProxyPasswordKey()) != s.ProxyPass) {
        ini.removeKey(Options, ProxyPasswordKey());
    }
    return ini.save(error);
}

PasswordPlace LoadProxyPassword(const QString& iniPath, Settings& settings, SecretStore& store)
{
    IniFile ini(iniPath);
    const QString inFile = ini.readString(Options, ProxyPasswordKey());
    if (!inFile.isEmpty()) {
        // A password already held in the settings wins over the file's copy; that one is what goes
        // into the store.
        if (settings.ProxyPass.isEmpty()) {
            settings.ProxyPass = inFile;
        }
        if (!store.write(ProxyPasswordKey(), settings.ProxyPass)) {
            // The store did not answer: the file keeps its copy, so the password survives to the
            // next start.
            return PasswordPlace::Session;
        }
        ini.removeKey(Options, ProxyPasswordKey());
        ini.save();
        return PasswordPlace::Keyring;
    }
    // No clear-text copy: the store is asked; nullopt means it did not answer, an empty text that
    // nothing is stored under the key.
    const std::optional<QString> kept = store.read(ProxyPasswordKey());
    if (!kept) {
        return PasswordPlace::Session;
    }
    if (settings.ProxyPass.isEmpty()) {
        settings.ProxyPass = *kept;
    }
    return PasswordPlace::Keyring;
}

PasswordPlace StoreProxyPassword(Settings& settings, SecretStore& store, const QString& password)
{
    settings.ProxyPass = password;
    const bool kept =
        password.isEmpty() ? store.remove(ProxyPasswordKey()) : store.write(ProxyPasswordKey(), password);
    return kept ? PasswordPlace::Keyring : PasswordPlace::Session;
}
