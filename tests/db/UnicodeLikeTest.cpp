/*
 * Tests unicodeLike, a LIKE matcher that ignores letter case and takes an optional escape
 * character, in three ways: a table of chosen cases, 20000 random pattern and text pairs checked
 * against regexLike, and long inputs with many wildcards that must still finish. The last test
 * also runs the same kind of patterns through the database's like operator. Patterns and texts use
 * Cyrillic as well as Latin letters, so case folding is tested beyond ASCII.
 */
#include "db/Database.h"
#include "db/SqliteFunctions.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{
struct LikeCase {
    const char* pattern;
    const char* text;
    char escape; // 0: none
    bool matches;
};

// The same pattern as a regular expression, for comparing on many generated inputs.
bool regexLike(const QString& pattern, const QString& text, QChar escape)
{
    // Both pattern and text are case folded, so "Ж" in a pattern matches "ж" in a text, as
    // unicodeLike is expected to do.
    const QString p = pattern.toCaseFolded();
    const QChar e = escape.toCaseFolded();
    QString rx;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        // A null QChar means no escape, so a NUL in the pattern is never taken as one. An escape
        // as the last character has nothing to escape and falls through to the branches below;
        // with '\\' it becomes a literal backslash.
        if (!e.isNull() && c == e && i + 1 < p.size()) {
            rx += QRegularExpression::escape(QString(p.at(++i)));
        } else if (c == QLatin1Char('%')) {
            rx += QStringLiteral(".*");
        } else if (c == QLatin1Char('_')) {
            rx += QLatin1Char('.');
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    // Anchoring makes the whole text match, as LIKE does. Dot must match every character so that
    // '_' and '%' also cover line breaks.
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text.toCaseFolded()).hasMatch();
}
} // namespace

TEST(UnicodeLike, MatchesTheTableOfCases)
{
    const LikeCase cases[] = {
        {"", "", 0, true},
        {"", "a", 0, false},
        {"%", "", 0, true},
        {"%%%", "anything", 0, true},
        {"_", "", 0, false},
        {"_", "ж", 0, true},
        {"a_c", "abc", 0, true},
        {"a_c", "ac", 0, false},
        {"%фут%", "Футбол", 0, true},
        {"%ХОК%", "хоккей", 0, true},
        {"футбол_", "Футбол", 0, false},
        {"%a%a%b", "aaab", 0, true},
        {"%a%a%b", "aab", 0, true},
        {"%a%a%b", "ab", 0, false},
        {"%a%a%b", "aaaba", 0, false},
        {"a%b%c", "abbbcc", 0, true},
        {"a%b%c", "acb", 0, false},
        {"%b_", "abab", 0, false},
        {"%b_", "abba", 0, true},
        {"100\\%", "100%", '\\', true},
        {"100\\%", "1000", '\\', false},
        {"a\\_c", "a_c", '\\', true},
        {"a\\_c", "abc", '\\', false},
        {"%\\%%", "50% off", '\\', true},
        {"%\\%%", "50 off", '\\', false},
        {"ab\\", "ab\\", '\\', true}, // an escape at the end stands for itself
        {"a%%b", "a%b", '%', true},   // % as the escape character: %% is a given %
        {"a%%b", "axb", '%', false},
        {"TENNIS \"OPEN\"", "tennis \"open\"", 0, true},
    };
    for (const LikeCase& c : cases) {
        // An escape of 0 in the table becomes a null QChar, which unicodeLike reads as no escape.
        const QChar escape = c.escape ? QChar(QLatin1Char(c.escape)) : QChar();
        EXPECT_EQ(unicodeLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), escape), c.matches)
            << c.pattern << " / " << c.text;
    }
}

TEST(UnicodeLike, AgreesWithARegularExpressionOnGeneratedInputs)
{
    // A fixed seed yields the same 20000 inputs on every run, so a failing pair shows up again.
    QRandomGenerator random(20240305);
    // Both cases of one Cyrillic letter test folding. The wildcards and the backslash also appear
    // in texts, where they must match only literally.
    const QString patternLetters = QStringLiteral("abЖж%_\\");
    const QString textLetters = QStringLiteral("abЖж%_\\");
    auto make = [&](const QString& letters, int maxLength) {
        QString s;
        // bounded(maxLength + 1) gives lengths from 0 to maxLength, so empty patterns and texts
        // are included.
        const int n = static_cast<int>(random.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i) {
            s += letters.at(static_cast<int>(random.bounded(letters.size())));
        }
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString pattern = make(patternLetters, 7);
        const QString text = make(textLetters, 9);
        // Odd rounds use a backslash escape and even rounds none. The failure message prints the
        // same i % 2.
        const QChar escape = i % 2 ? QChar(QLatin1Char('\\')) : QChar();
        ASSERT_EQ(unicodeLike(pattern, text, escape), regexLike(pattern, text, escape))
            << qPrintable(pattern) << " / " << qPrintable(text) << " escape " << (i % 2);
    }
}

// Patterns that made the matcher try every split of the text: they must come back at once (the
// time itself is measured in the benchmarks).
TEST(UnicodeLike, LongNamesAgainstManyWildcardsFinish)
{
    const QString longName = QString(100000, QLatin1Char('a'));
    // The text has no 'b', so each pattern fails only after every split of the 100000 letters has
    // been ruled out.
    EXPECT_FALSE(unicodeLike(QStringLiteral("%a%a%b"), longName));
    EXPECT_FALSE(unicodeLike(QStringLiteral("%a%a%a%b"), longName));
    EXPECT_FALSE(unicodeLike(QStringLiteral("%a_%_a%a%a%a%a%a%a%b"), longName));
    // The trailing 'B' matches the pattern's 'b' through case folding.
    EXPECT_TRUE(unicodeLike(QStringLiteral("%a%a%a%b"), longName + QLatin1Char('B')));

    TestDatabase t;
    t.db().exec("insert into sports values (1,:1,0)", {QString(4000, QChar(0x0436))}); // ж
    EXPECT_EQ(
        t.db()
            .scalar("select count(*) from sports where name_sport like :1", {QStringLiteral("%Ж%Ж%Ж%b")})
            .toInt(),
        0);
    // With the escape, "\\%" is a literal percent sign, which the stored name lacks.
    EXPECT_EQ(t.db()
                  .scalar("select count(*) from sports where name_sport like :1 escape '\\'",
                          {QStringLiteral("%Ж%Ж\\%%")})
                  .toInt(),
              0);
    // Only wildcards stand between the 'Ж's, so the lowercase name matches and count is 1.
    EXPECT_EQ(t.db()
                  .scalar("select count(*) from sports where name_sport like :1", {QStringLiteral("%Ж%Ж%Ж%")})
                  .toInt(),
              1);
}
