/*
 * Checks CheckTypedName, which either accepts a typed name or refuses it for a control character
 * or for the leg mark used in list cells. Also checks OnOneLine, which rewrites a name so that it
 * holds no control character.
 */
#include "core/TypedNames.h"

#include <gtest/gtest.h>

TEST(TypedNames, ControlCharactersAndLineSeparatorsAreRefused)
{
    struct Case {
        QString name;
        bool refused;
    };
    // C0 controls, DEL, U+0085 and the line and paragraph separators U+2028 and U+2029 are
    // refused. The zero-width space, quotes, ini-like punctuation and an empty name all pass.
    const Case cases[] = {
        {QStringLiteral("Bet365"), false},
        {QStringLiteral("Лига «Чемпионов» ⚽"), false},
        {QStringLiteral("O'Neil \"Jr.\" ; # = [x]"), false},
        {QStringLiteral("Zero") + QChar(0x200B) + QStringLiteral("width"), false}, // a format character
        {QString(), false},
        {QStringLiteral("AAA\r\nDatabase=/some/other.db"), true},
        {QStringLiteral("A\nB"), true},
        {QStringLiteral("A\tB"), true},
        {QStringLiteral("A") + QChar(0), true},
        {QStringLiteral("A") + QChar(0x7F), true},
        {QStringLiteral("A") + QChar(0x0085), true},
        {QStringLiteral("A") + QChar(0x2028), true},
        {QStringLiteral("A") + QChar(0x2029), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckTypedName(c.name), c.refused ? NameRefusal::ControlCharacter : NameRefusal::None)
            << qPrintable(c.name);
        // OnOneLine replaces each refused character one for one, which keeps the length, and
        // leaves accepted names untouched.
        const QString oneLine = OnOneLine(c.name);
        EXPECT_FALSE(HasControlCharacters(oneLine));
        EXPECT_EQ(oneLine.size(), c.name.size());
        EXPECT_EQ(oneLine == c.name, !c.refused);
    }
}

TEST(TypedNames, TheLegMarkOfListCellsIsRefused)
{
    struct Case {
        QString name;
        NameRefusal refusal;
    };
    // Only the whole three-character sequence '|=|' is refused. Spaced or doubled pieces such as
    // '||==||' are not.
    const Case cases[] = {
        {QStringLiteral("Real |=| Madrid"), NameRefusal::LegSeparator},
        {QStringLiteral("|=|"), NameRefusal::LegSeparator},
        {QStringLiteral("Over|=|"), NameRefusal::LegSeparator},
        // Its pieces alone are ordinary characters.
        {QStringLiteral("A | B = C"), NameRefusal::None},
        {QStringLiteral("|= =|"), NameRefusal::None},
        {QStringLiteral("x||==||y"), NameRefusal::None},
        // A control character is named first: it is the graver fault.
        {QStringLiteral("A|=|\nB"), NameRefusal::ControlCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(CheckTypedName(c.name), c.refusal);
    }
}
