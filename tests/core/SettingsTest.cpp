/*
 * Checks three things. Settings::load reads an ini file's [Options] section into a Settings value,
 * with a default for every key that is missing, malformed or out of range. WriteOption changes one
 * key in place. LangTexts loads language tables and falls back to English. Each test writes its
 * files into its own temporary directory through writeFile.
 */
#include "core/IniFile.h"
#include "core/LangTexts.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Writes the content as raw bytes. The open and write results go unchecked, so a failure shows up
// only in the test's own expectations.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
} // namespace

TEST(Settings, MissingFileGivesEveryDefault)
{
    QTemporaryDir dir;
    // The second argument is the database path used when the file names none.
    const Settings s = Settings::load(dir.filePath("none.ini"), "Quorvex.db");
    EXPECT_EQ(s.LanguageName, "English");
    EXPECT_EQ(s.DatabasePath, "Quorvex.db");
    EXPECT_EQ(s.MainCurrency, "USD");
    EXPECT_EQ(s.OddsType, 0);
    EXPECT_EQ(s.Precision, 0);
    EXPECT_EQ(s.PenColor, 16777215);
    EXPECT_EQ(s.WinColor, 32768);
    EXPECT_EQ(s.LosColor, 255);
    EXPECT_EQ(s.RetColor, 65535);
    EXPECT_EQ(s.Win2Color, 16711680);
    EXPECT_EQ(s.Los2Color, 128);
    EXPECT_EQ(s.CursorColor, 8421376);
    EXPECT_FALSE(s.ContrastCursor);
    EXPECT_TRUE(s.ShowWizard);
    EXPECT_EQ(s.DefaultOdds, "1");
    EXPECT_EQ(s.PresetName, "Default");
    EXPECT_EQ(s.MainW, 1012);
    EXPECT_EQ(s.MainH, 575);
    EXPECT_TRUE(s.ComboLineBreak);
    EXPECT_FALSE(s.ExitQuestion);
    EXPECT_EQ(s.GridLayout, 1);
    EXPECT_EQ(s.GridFont.toText(), "Courier New,10,0,0,0,0,0");
    EXPECT_EQ(s.MainX, -1);
    EXPECT_EQ(s.MainY, -1);
}

TEST(Settings, ValuesReadAsWrittenAndMalformedOnesFallBack)
{
    QTemporaryDir dir;
    // ComboBreak=2 still gives true, Precision=abc falls back to 0 and Layout=7 falls back to 1.
    // ProxyAddr keeps its semicolon, quotes and comma unchanged.
    const QString path = writeFile(dir, "q.ini",
                                   "[Options]\nComboBreak=2\nExitQuest=0\nFont1=Arial,12,255,1,0,0,0\n"
                                   "Precision=abc\nLayout=7\nProxyAddr=a;b \"c\",d\nMainX=-1\nMainY=40\n");
    const Settings s = Settings::load(path, "Quorvex.db");
    EXPECT_TRUE(s.ComboLineBreak);
    EXPECT_FALSE(s.ExitQuestion);
    EXPECT_EQ(s.Precision, 0);
    EXPECT_EQ(s.GridLayout, 1);
    EXPECT_EQ(s.ProxyAddr, "a;b \"c\",d");
    EXPECT_EQ(s.MainY, 40);
    // From 'Arial,12,255,1,0,0,0' the test expects face Arial, size 12, bold, not italic and a red
    // colour. toFont carries the family and weight over.
    EXPECT_EQ(s.GridFont.face, "Arial");
    EXPECT_EQ(s.GridFont.size, 12);
    EXPECT_TRUE(s.GridFont.bold);
    EXPECT_FALSE(s.GridFont.italic);
    EXPECT_EQ(s.GridFont.qcolor(), QColor(Qt::red));
    const QFont f = s.GridFont.toFont();
    EXPECT_EQ(f.family(), "Arial");
    EXPECT_TRUE(f.bold());
}

TEST(Settings, WritingKeepsOtherKeysAndValuesVerbatim)
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, "q.ini", "; comment\n[Options]\nTemplate=C:\\forum\\a.qxt\nLanguage=English\n");
    // WriteOption returns whether the write succeeded. The comment line and the backslashes of the
    // untouched Template key must survive the rewrite.
    ASSERT_TRUE(WriteOption(path, "MainX", 17));
    ASSERT_TRUE(WriteOption(path, "Font1", "Arial,12,255,1,0,0,0"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("; comment"));
    EXPECT_TRUE(text.contains("Template=C:\\forum\\a.qxt"));
    EXPECT_TRUE(text.contains("MainX=17"));
    EXPECT_TRUE(text.contains("Font1=Arial,12,255,1,0,0,0"));
}

TEST(LangTexts, LoadsTheTableFromTheLanguageFile)
{
    QTemporaryDir dir;
    // Keys 40000 to 40999 map to indexes 0 to 999, so 41000 and 39999 fall outside the table. A
    // '||' in a value becomes a line break.
    const QString path = writeFile(
        dir, "Test.lng", "[Strings]\n40000=Title\n40005=one||two\n40999=last\n41000=beyond\n39999=below\n");
    LangTexts t;
    t.load(path);
    EXPECT_EQ(t[0], "Title");
    EXPECT_EQ(t[5], "one\ntwo");
    EXPECT_EQ(t[999], "last");
    EXPECT_EQ(t[1], "0"); // missing key
    LangTexts missing;
    // A missing file leaves every index reading '0', just as a missing key does.
    missing.load(dir.filePath("none.lng"));
    EXPECT_EQ(missing[0], "0");
    EXPECT_EQ(missing[500], "0");
}

TEST(LangTexts, ListsTheLanguageFiles)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Lang");
    writeFile(dir, "Lang/English.lng", "[Strings]\n");
    writeFile(dir, "Lang/Russian.lng", "[Strings]\n");
    writeFile(dir, "Lang/readme.txt", "");
    // Only .lng files are listed, each named without its extension; readme.txt is skipped.
    EXPECT_EQ(AvailableLanguages(dir.path()), (QStringList{"English", "Russian"}));
}

TEST(Settings, OutOfRangeValuesAreBroughtIntoTheirRanges)
{
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to the int member that each case checks, read through s.*c.field.
        int Settings::*field;
        int expected;
    };
    // Precision is clamped to −3…3, and the window size and offsets to their limits. An OddsType
    // outside 0…2, however, is reset to 0 rather than clamped, so 3 gives 0, not 2.
    const Case cases[] = {
        {"Precision", "400", &Settings::Precision, 3},
        {"Precision", "-400", &Settings::Precision, -3},
        {"Precision", "-2", &Settings::Precision, -2},
        {"OddsType", "3", &Settings::OddsType, 0},
        {"OddsType", "99", &Settings::OddsType, 0},
        {"OddsType", "-1", &Settings::OddsType, 0},
        {"OddsType", "2", &Settings::OddsType, 2},
        {"MainW", "32767", &Settings::MainW, Settings::MaxWindowSide},
        {"MainH", "-5", &Settings::MainH, 0},
        {"MainH", "900", &Settings::MainH, 900},
        {"MainX", "30000", &Settings::MainX, Settings::MaxWindowOffset},
        {"MainY", "-30000", &Settings::MainY, -Settings::MaxWindowOffset},
        {"MainX", "-1", &Settings::MainX, -1},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path =
            writeFile(dir, "q.ini", QByteArray("[Options]\n") + c.key + "=" + c.stored + "\n");
        const Settings s = Settings::load(path, "Quorvex.db");
        EXPECT_EQ(s.*c.field, c.expected) << c.key << "=" << c.stored;
    }
}

TEST(LangTexts, ABrokenLanguageFileIsRefusedAndEnglishStandsIn)
{
    // The explicit lengths keep the embedded NUL bytes: 23 bytes ending in a NUL, and 20 bytes for
    // a byte-order mark followed by UTF-16 text.
    const QByteArray broken[] = {
        QByteArray("[Strings]\n40000=Titel\n\0", 23),          // a NUL byte
        QByteArray("\xFF\xFE[\0S\0t\0r\0i\0n\0g\0s\0]\0", 20), // UTF-16
        QByteArray("[Other]\n40000=Titel\n"),                  // no texts at all
    };
    for (const QByteArray& content : broken) {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("Lang");
        writeFile(dir, "Lang/English.lng", "[Strings]\n40000=:: Quorvex ::\n40001=Error\n");
        const QString deutsch = writeFile(dir, "Lang/Deutsch.lng", content);
        LangTexts plain;
        EXPECT_FALSE(plain.load(deutsch));
        EXPECT_EQ(plain[0], "0");
        LangTexts texts;
        // LoadLanguageTexts returns the path of the refused file and fills the table from
        // English.lng in the same Lang directory.
        EXPECT_EQ(LoadLanguageTexts(texts, dir.path(), "Deutsch"), deutsch);
        EXPECT_EQ(texts[0], ":: Quorvex ::");
        EXPECT_EQ(texts[1], "Error");
    }
}

TEST(LangTexts, AReadableLanguageFileIsUsedAsItIs)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Lang");
    writeFile(dir, "Lang/English.lng", "[Strings]\n40000=:: Quorvex ::\n");
    writeFile(dir, "Lang/Deutsch.lng", "[Strings]\n40000=Wettbuch\n");
    LangTexts texts;
    // An empty return means the chosen language loaded as it is.
    EXPECT_EQ(LoadLanguageTexts(texts, dir.path(), "Deutsch"), QString());
    EXPECT_EQ(texts[0], "Wettbuch");
    // A missing file is reported too, with the English texts standing in.
    LangTexts none;
    EXPECT_EQ(LoadLanguageTexts(none, dir.path(), "Missing"), LanguageFilePath(dir.path(), "Missing"));
    EXPECT_EQ(none[0], ":: Quorvex ::");
}
