#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The interface texts of the chosen language: entry i is key 40000+i of [Strings].
class LangTexts
{
public:
    static constexpr int Count = 1500;

    LangTexts();

    // Fills every entry from the file: "||" becomes a line feed, a missing key reads "0". Returns
    // false, leaving every entry as it was, when the file is missing, cannot be read whole or
    // holds no text at all.
    bool load(const QString& path);
    // Sets one entry (tests, and texts composed at run time).
    void set(int index, const QString& text);

    const QString& operator[](int index) const;

private:
    std::array<QString, Count> m_texts;
};

// The English texts built into the program, for when no language file can be read.
inline constexpr char BuiltInEnglishTexts[] = ":/lang/English.lng";

// Loads the texts of the named language. When its file fails, the English file beside it is
// loaded instead, and when that fails too the built-in English texts. Returns the path of the
// chosen file when it failed (for start-up to say so), empty when it was read.
QString LoadLanguageTexts(LangTexts& texts, const QString& dataDir, const QString& name);

// The path of a language file: <dataDir>/Lang/<name>.lng.
QString LanguageFilePath(const QString& dataDir, const QString& name);
// The names of the language files in <dataDir>/Lang, without their extension, sorted.
QStringList AvailableLanguages(const QString& dataDir);
