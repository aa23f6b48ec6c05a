/*
 * Reads the [Options] section of the settings file into a Settings value, and turns the bet list's
 * font into comma-separated text and back. load starts from the struct's own defaults and hands
 * each one to the IniFile read as its fallback, so a missing or malformed key keeps the default. A
 * few values are then brought into range. FontSpec::fromText and toText share one seven-field
 * layout, which is how the font is kept under a single text key.
 */
#include "core/Settings.h"

#include "core/IniFile.h"

#include <QStringList>
#include <algorithm>

namespace
{
const QString Options = QStringLiteral("Options");
}

QString DefaultDatabaseName()
{
    return QStringLiteral("Quorvex.db");
}

// Each field may be missing. A blank face keeps the default face, and a size that is not a
// positive integer keeps the default size. A colour that is not an integer keeps the default
// colour. A flag counts as set when its field is present and is anything but "0", an empty field
// included. For example, "Arial,12,255,1" gives bold true and italic false.
FontSpec FontSpec::fromText(const QString& text)
{
    FontSpec spec;
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() > 0 && !f.at(0).trimmed().isEmpty()) {
        spec.face = f.at(0).trimmed();
    }
    bool ok = false;
    if (f.size() > 1) {
        const int size = f.at(1).trimmed().toInt(&ok);
        if (ok && size > 0) {
            spec.size = size;
        }
    }
    if (f.size() > 2) {
        const int color = f.at(2).trimmed().toInt(&ok);
        if (ok) {
            spec.color = color;
        }
    }
    auto flag = [&](int i) { return f.size() > i && f.at(i).trimmed() != QLatin1String("0"); };
    spec.bold = flag(3);
    spec.italic = flag(4);
    spec.underline = flag(5);
    spec.strikeOut = flag(6);
    return spec;
}

QString FontSpec::toText() const
{
    // Flags are written as "1" or "0", so fromText reads back exactly what was written.
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(face)
        .arg(size)
        .arg(color)
        .arg(b(bold), b(italic), b(underline), b(strikeOut));
}

Settings Settings::load(const QString& iniPath, const QString& defaultDatabase, bool* unreadable)
{
    const IniFile ini(iniPath);
    if (unreadable) {
        *unreadable = ini.unreadable();
    }
    Settings s;
    auto str = [&](const char* key, const QString& def) {
        return ini.readString(Options, QLatin1String(key), def);
    };
    auto num = [&](const char* key, int def) { return ini.readInt(Options, QLatin1String(key), def); };
    auto flag = [&](const char* key, bool def) { return ini.readBool(Options, QLatin1String(key), def); };

    s.LanguageName = str("Language", s.LanguageName);
    // The fallback comes from the caller, not the struct, because the struct's DatabasePath starts
    // empty.
    s.DatabasePath = str("Database", defaultDatabase);
    s.MainCurrency = str("Currency", s.MainCurrency);
    s.LastBookie = str("Bookie", s.LastBookie);
    s.LastProfile = str("Profile", s.LastProfile);
    s.LastAccount = str("Account", s.LastAccount);
    // An odds format outside 0..2 falls back to 0; a stored 5, say, reads as 0.
    s.OddsType = num("OddsType", s.OddsType);
    if (s.OddsType < 0 || s.OddsType > 2) {
        s.OddsType = 0;
    }
    // A stored 7 reads as 3, and -9 reads as -3.
    s.Precision = std::clamp(num("Precision", s.Precision), MinPrecision, MaxPrecision);
    s.PenColor = num("PenColor", s.PenColor);
    s.WinColor = num("WinColor", s.WinColor);
    s.LosColor = num("LosColor", s.LosColor);
    s.RetColor = num("RetColor", s.RetColor);
    s.Win2Color = num("Win2Color", s.Win2Color);
    s.Los2Color = num("Los2Color", s.Los2Color);
    s.CursorColor = num("CursorColor", s.CursorColor);
    s.ContrastCursor = flag("ContrastCursor", s.ContrastCursor);
    s.TeamChamp = flag("TeamChamp", s.TeamChamp);
    // Several keys differ from their fields' names: Master, DefaultK, Template, ComboBreak,
    // ExitQuest, Layout and Font1. The key is what the file holds, so renaming it changes which
    // value is read.
    s.ShowWizard = flag("Master", s.ShowWizard);
    s.UseProxy = flag("UseProxy", s.UseProxy);
    s.ForumTemplate = str("Template", s.ForumTemplate);
    s.ProxyAddr = str("ProxyAddr", s.ProxyAddr);
    s.ProxyPort = str("ProxyPort", s.ProxyPort);
    s.ProxyUser = str("ProxyUser", s.ProxyUser);
    s.ProxyPass = str("ProxyPass", s.ProxyPass);
    s.BankRatesAddress = str("BankRates", s.BankRatesAddress);
    s.DefaultOdds = str("DefaultK", s.DefaultOdds);
    s.PresetName = str("Preset", s.PresetName);
    // Below the window's minimum size is raised by the window itself.
    s.MainW = std::clamp(num("MainW", s.MainW), 0, MaxWindowSide);
    s.MainH = std::clamp(num("MainH", s.MainH), 0, MaxWindowSide);
    // This is true when either key is present, even if its value was clamped above.
    s.MainSizeStored =
        ini.contains(Options, QStringLiteral("MainW")) || ini.contains(Options, QStringLiteral("MainH"));
    s.ComboLineBreak = flag("ComboBreak", s.ComboLineBreak);
    s.ExitQuestion = flag("ExitQuest", s.ExitQuestion);
    // Any layout but 2 or 3 becomes 1, including 0 and a missing key.
    s.GridLayout = num("Layout", s.GridLayout);
    if (s.GridLayout != 2 && s.GridLayout != 3) {
        s.GridLayout = 1;
    }
    // The default font's own text is the fallback, so a missing key parses back into the default
    // font. A short text keeps the defaults for its missing fields.
    s.GridFont = FontSpec::fromText(str("Font1", s.GridFont.toText()));
    // -1 (centre) lies inside the range; the window keeps itself on a screen from there.
    s.MainX = std::clamp(num("MainX", s.MainX), -MaxWindowOffset, MaxWindowOffset);
    s.MainY = std::clamp(num("MainY", s.MainY), -MaxWindowOffset, MaxWindowOffset);
    return s;
}
