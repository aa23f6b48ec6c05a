#include "core/IniFile.h"
#include "core/LangTexts.h"
#include "core/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    const QString path = writeFile(dir, "q.ini", "; comment\n[Options]\nTemplate=C:\\forum\\a.qxt\nLanguage=English\n");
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
    const QString path = writeFile(dir, "Test.lng",
                                   "[Strings]\n40000=Title\n40005=one||two\n40999=last\n41000=beyond\n39999=below\n");
    LangTexts t;
    t.load(path);
    EXPECT_EQ(t[0], "Title");
    EXPECT_EQ(t[5], "one\ntwo");
    EXPECT_EQ(t[999], "last");
    EXPECT_EQ(t[1], "0"); // missing key
    LangTexts missing;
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
    EXPECT_EQ(AvailableLanguages(dir.path()), (QStringList{"English", "Russian"}));
}
