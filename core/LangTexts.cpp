/*
 * Holds the fixed table of interface texts and fills it from the [Strings] section of a language
 * file. LoadLanguageTexts picks the file through a fallback chain: the chosen language, then
 * English in dataDir, then the English resource built into the program.
 */
#include "core/LangTexts.h"

#include "core/IniFile.h"

#include <QDir>

LangTexts::LangTexts()
{
    // This is the same text a missing key yields, so an entry that was never loaded shows "0".
    m_texts.fill(QStringLiteral("0"));
}

bool LangTexts::load(const QString& path)
{
    const IniFile ini(path);
    const QString section = QStringLiteral("Strings");
    // A broken file would otherwise turn every caption into "0".
    if (!ini.loaded() || ini.keys(section).isEmpty()) {
        return false;
    }
    for (int i = 0; i < Count; ++i) {
        // Entries 0 to 1499 map to keys 40000 to 41499. A key missing from a file that did load
        // still overwrites its entry with "0".
        QString text = ini.readString(section, QString::number(40000 + i), QStringLiteral("0"));
        text.replace(QLatin1String("||"), QLatin1String("\n"));
        m_texts[static_cast<size_t>(i)] = text;
    }
    return true;
}

void LangTexts::set(int index, const QString& text)
{
    if (index >= 0 && index < Count) {
        m_texts[static_cast<size_t>(index)] = text;
    }
}

const QString& LangTexts::operator[](int index) const
{
    // A static fallback keeps the returned reference valid for any index.
    static const QString outOfRange = QStringLiteral("0");
    if (index < 0 || index >= Count) {
        return outOfRange;
    }
    return m_texts[static_cast<size_t>(index)];
}

QString LoadLanguageTexts(LangTexts& texts, const QString& dataDir, const QString& name)
{
    const QString chosen = LanguageFilePath(dataDir, name);
    if (texts.load(chosen)) {
        return QString();
    }
    const QString english = LanguageFilePath(dataDir, QStringLiteral("English"));
    // The comparison skips loading a failed English file a second time; the built-in load is not
    // checked, so if it failed too the previous texts would stay.
    if (english == chosen || !texts.load(english)) {
        texts.load(QString::fromLatin1(BuiltInEnglishTexts));
    }
    return chosen;
}

QString LanguageFilePath(const QString& dataDir, const QString& name)
{
    return QDir(dataDir).filePath(QStringLiteral("Lang/%1.lng").arg(name));
}

QStringList AvailableLanguages(const QString& dataDir)
{
    QDir dir(QDir(dataDir).filePath(QStringLiteral("Lang")));
    QStringList names;
    for (const QString& file : dir.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)) {
        // Cuts the four characters of ".lng": "English.lng" gives "English".
        names << file.left(file.size() - 4);
    }
    return names;
}
