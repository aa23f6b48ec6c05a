/*
 * Exercises IniFile, WriteOption and Settings::load against ini files in a temporary folder.
 * Values holding line-breaking characters must stay within their own key, and values without
 * control characters must read back exactly. A file that exists but cannot be read whole reads as
 * empty and is moved to a ".bad" name, or ".bad2" when that name is taken, before the first write
 * replaces it. Each test makes its own QTemporaryDir, so no file carries over between cases.
 */
#include "core/IniFile.h"
#include "core/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Writes the bytes exactly as given, with no encoding, so tests can plant a BOM, a NUL or invalid
// UTF-8.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// Returns raw bytes, so set-aside copies can be compared byte for byte with what was planted.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// One section and two keys, with backslashes in the Database value; each write test starts from
// these three lines.
const QByteArray Original = "[Options]\nDatabase=D:\\bets\\mine.db\nCurrency=EUR\n";
} // namespace

// A name with a line break must not add a key of its own, whatever the breaking character.
TEST(IniFile, WrittenValuesNeverBreakTheLine)
{
    // Each value breaks the line a different way: CR LF, LF, CR, U+2028, U+0085, a NUL, and a
    // break followed by a section header.
    const QString injected[] = {
        QStringLiteral("AAA\r\nDatabase=/some/other.db"),
        QStringLiteral("AAA\nDatabase=/some/other.db"),
        QStringLiteral("AAA\rDatabase=/some/other.db"),
        QStringLiteral("AAA") + QChar(0x2028) + QStringLiteral("Database=/some/other.db"),
        QStringLiteral("AAA") + QChar(0x0085) + QStringLiteral("Database=/some/other.db"),
        QStringLiteral("AAA") + QChar(0) + QStringLiteral("Database=/some/other.db"),
        QStringLiteral("P\n[Options]\nDatabase=/some/other.db"),
    };
    for (const QString& value : injected) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "Quorvex.ini", Original);
        for (const char* key : {"Bookie", "Account", "Profile"}) {
            ASSERT_TRUE(WriteOption(path, QLatin1String(key), value));
        }
        const IniFile ini(path);
        EXPECT_EQ(ini.readString("Options", "Database"), "D:\\bets\\mine.db") << qPrintable(value);
        // Exactly these five keys, in this order: no key came from inside a value, and new keys
        // follow Currency.
        EXPECT_EQ(ini.keys("Options"), (QStringList{"Database", "Currency", "Bookie", "Account", "Profile"}));
        const QString bookie = ini.readString("Options", "Bookie");
        // The "P " case shows the line break read back as a space.
        EXPECT_TRUE(bookie.startsWith("AAA") || bookie.startsWith("P ")) << qPrintable(bookie);
        EXPECT_TRUE(bookie.endsWith("Database=/some/other.db")) << qPrintable(bookie);
        // Three original lines plus one line per written key gives 6.
        EXPECT_EQ(readFile(path).count('\n'), 6);
    }
}

TEST(IniFile, ACurrencyCannotBeSetThroughAProfileName)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "Quorvex.ini", Original);
    ASSERT_TRUE(WriteOption(path, "Profile", "P\n[Options]\nCurrency=XXX"));
    // The currency keeps the file's "EUR" even though the profile name holds a Currency line.
    EXPECT_EQ(Settings::load(path, "Quorvex.db").MainCurrency, "EUR");
}

TEST(IniFile, ValuesWithoutControlCharactersReadBackExactly)
{
    // These cover separators, quotes, comment marks, a section-like text, backslashes, non-Latin
    // text, "=" and an empty string.
    const QString values[] = {
        QStringLiteral("a;b \"c\",d # e = f"),
        QStringLiteral("[Options]"),
        QStringLiteral("C:\\forum\\a.qxt"),
        QStringLiteral("Футбол — «Лига» ⚽"),
        QStringLiteral("<<<END"),
        QStringLiteral("x=y"),
        QString(),
    };
    QTemporaryDir dir;
    // The file does not exist yet; the first WriteOption creates it.
    const QString path = dir.filePath("Quorvex.ini");
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        ASSERT_TRUE(WriteOption(path, QStringLiteral("Key%1").arg(i), values[i]));
    }
    const IniFile ini(path);
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        // WriteOption writes into the Options section, where readString finds Key0 to Key6.
        EXPECT_EQ(ini.readString("Options", QStringLiteral("Key%1").arg(i)), values[i]);
    }
}

// A file that exists but cannot be read whole reads as empty and is set aside, never overwritten.
TEST(IniFile, AnUnreadableFileIsSetAsideBeforeTheFirstWrite)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray asUtf16 = utf16(QString::fromLatin1(Original));
    QByteArray withNul = Original;
    withNul.insert(10, '\0');
    // The three contents are UTF-16LE with a BOM, a NUL inserted at byte 10, and bytes that are
    // not valid UTF-8.
    const QByteArray notUtf8 = QByteArray(Original).append("Profile=\xC0\xE1\xE2\n");
    for (const QByteArray& content : {asUtf16, withNul, notUtf8}) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "Quorvex.ini", content);
        bool unreadable = false;
        const Settings s = Settings::load(path, "Quorvex.db", &unreadable);
        EXPECT_TRUE(unreadable);
        // With the file unreadable, the currency falls back to "USD".
        EXPECT_EQ(s.MainCurrency, "USD");
        {
            const IniFile ini(path);
            EXPECT_TRUE(ini.unreadable());
            EXPECT_FALSE(ini.loaded());
        }
        ASSERT_TRUE(WriteOption(path, "MainX", 17));
        // The first write moves the old bytes to ".bad" unchanged and starts a fresh file holding
        // only MainX.
        EXPECT_EQ(readFile(path + ".bad"), content);
        const IniFile rewritten(path);
        EXPECT_TRUE(rewritten.loaded());
        EXPECT_EQ(rewritten.keys("Options"), QStringList{"MainX"});
    }
}

TEST(IniFile, AnEarlierCopyIsKeptWhenAnotherFileIsSetAside)
{
    QTemporaryDir dir;
    // The length 6 is passed so the NUL stays in the file and makes it unreadable.
    const QString path = writeFile(dir, "Quorvex.ini", QByteArray("first\0", 6));
    writeFile(dir, "Quorvex.ini.bad", "older copy");
    IniFile ini(path);
    ini.writeInt("Options", "MainX", 1);
    ASSERT_TRUE(ini.save());
    // ".bad" is already taken, so the file goes to ".bad2" and the older copy stays untouched.
    EXPECT_EQ(ini.setAsidePath(), path + ".bad2");
    EXPECT_EQ(readFile(path + ".bad"), "older copy");
    EXPECT_EQ(readFile(path + ".bad2"), QByteArray("first\0", 6));
}

TEST(IniFile, MissingOrPlainFilesAreNotSetAside)
{
    QTemporaryDir dir;
    // A UTF-8 BOM alone does not make a file unreadable.
    const QString plain = writeFile(dir, "plain.ini", "\xEF\xBB\xBF[Options]\nCurrency=RUB\n");
    EXPECT_TRUE(IniFile(plain).loaded());
    EXPECT_EQ(IniFile(plain).readString("Options", "Currency"), "RUB");
    ASSERT_TRUE(WriteOption(plain, "MainX", 1));
    ASSERT_TRUE(WriteOption(dir.filePath("new.ini"), "MainX", 1));
    EXPECT_FALSE(QFileInfo::exists(plain + ".bad"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.ini.bad")));
}
