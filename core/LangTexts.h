#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The 1000 interface texts of the chosen language: entry i is key 40000+i of [Strings].
class LangTexts {
public:
    static constexpr int Count = 1000;

    LangTexts();

    // Fills every entry from the file: "||" becomes a line feed, a missing key or file reads "0".
    void load(const QString& path);
    // Sets one entry (tests, and texts composed at run time).
    void set(int index, const QString& text);

    const QString& operator[](int index) const;

private:
    std::array<QString, Count> m_texts;
};

// The path of a language file: <programDir>/Lang/<name>.lng.
QString LanguageFilePath(const QString& programDir, const QString& name);
// The names of the language files in <programDir>/Lang, without their extension, sorted.
QStringList AvailableLanguages(const QString& programDir);
