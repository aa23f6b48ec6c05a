/*
 * Tests CheckBetEntry, which turns the values typed into the bet dialog into a list of EntryCheck
 * items, each carrying a text number, a kind (refuse or ask) and the field it concerns. It also
 * tests NormalizeProbability, which clamps a typed probability. Most tests start from goodSingle,
 * which passes every check, and change one value to see which checks appear and in what order.
 */
#include "journal/BetEntryCheck.h"

#include "journal/BetCodes.h"
#include "journal/BetRecord.h"

#include <gtest/gtest.h>

namespace
{
// A single with every field the checks look at filled in, so CheckBetEntry returns no checks for
// it, as the first test asserts.
TypedEntry goodSingle()
{
    TypedEntry e;
    e.type = BetSingle;
    e.bookieSelected = true;
    e.account = QStringLiteral("Main");
    e.profile = QStringLiteral("Me");
    e.stake = QStringLiteral("10");
    e.odds = QStringLiteral("1.85");
    e.sport = QStringLiteral("Football");
    e.team1 = QStringLiteral("A");
    e.champ = QStringLiteral("C");
    e.base = QStringLiteral("1X2");
    return e;
}

// Reduces the checks to their text numbers so a whole ordered list can be compared in one
// assertion.
QList<int> texts(const QList<EntryCheck>& checks)
{
    QList<int> out;
    for (const EntryCheck& c : checks) {
        out << c.text;
    }
    return out;
}
} // namespace

TEST(BetEntryCheck, FailuresComeInTheDialogsOrder)
{
    EXPECT_TRUE(CheckBetEntry(goodSingle()).isEmpty());
    // A bare entry with only a type, a result, the exchange shown and non-numeric odds. Each gap
    // or bad value adds its own check, and the expected list fixes their order.
    TypedEntry e;
    e.type = BetSingle;
    e.result = QStringLiteral("2:1");
    e.exchangeVisible = true;
    e.odds = QStringLiteral("x");
    EXPECT_EQ(texts(CheckBetEntry(e)), (QList<int>{743, 218, 219, 269, 220, 264, 222, 223, 224, 226, 268}));
    // With a stake that is not a number and odds written with a comma, positions 4 to 6 change
    // from 220, 264, 222 to 264, 221, 249. The rest of the list keeps its order.
    e.stake = QStringLiteral("ten");
    e.odds = QStringLiteral("0,9");
    EXPECT_EQ(texts(CheckBetEntry(e)).mid(4, 3), (QList<int>{264, 221, 249}));
}

TEST(BetEntryCheck, LegsOfExpressAndSystemSkipTheMoneyChecks)
{
    // With bookmaker, account and stake all cleared, an express or system leg still passes every
    // check.
    for (int type : {BetExpress, BetSystem}) {
        TypedEntry e = goodSingle();
        e.type = type;
        e.bookieSelected = false;
        e.account.clear();
        e.stake.clear();
        EXPECT_TRUE(CheckBetEntry(e).isEmpty());
    }
}

TEST(BetEntryCheck, OddsChecksAndQuestions)
{
    struct Case {
        const char* odds;
        int format;
        int type;
        int text;
        EntryCheck::Kind kind;
    };
    // Text 0 means no check is expected. Text -1 means the check carries its own message, which
    // must quote the odds. The two bonus cases show that odds of 1 and 99 pass for a bonus, while
    // 1.0 and 51 do not pass for a single.
    const Case cases[] = {
        {"51", OddsDecimal, BetSingle, 267, EntryCheck::AskStopOnNo},
        {"1.0", OddsDecimal, BetSingle, 249, EntryCheck::Refuse},
        {"abc", OddsDecimal, BetSingle, 222, EntryCheck::Refuse},
        {"-200", OddsAmerican, BetSingle, 0, EntryCheck::Refuse},
        {"1/2", OddsFractional, BetSingle, 0, EntryCheck::Refuse},
        {"1", OddsDecimal, BetBonus, 0, EntryCheck::Refuse},
        {"99", OddsDecimal, BetBonus, 0, EntryCheck::Refuse},
        {"a/b", OddsFractional, BetSingle, -1, EntryCheck::Refuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        TypedEntry e = goodSingle();
        e.odds = QString::fromLatin1(c.odds);
        e.oddsFormat = c.format;
        e.type = c.type;
        const QList<EntryCheck> checks = CheckBetEntry(e);
        if (c.text == 0) {
            EXPECT_TRUE(checks.isEmpty());
            continue;
        }
        ASSERT_EQ(checks.size(), 1);
        EXPECT_EQ(checks.first().text, c.text);
        EXPECT_EQ(checks.first().kind, c.kind);
        EXPECT_EQ(checks.first().field, EntryField::Odds);
        if (c.text == -1) {
            EXPECT_TRUE(checks.first().message.contains(QStringLiteral("a/b")));
        }
    }
}

TEST(BetEntryCheck, ProbabilityIsKeptWithinZeroAndHundred)
{
    // Values above 100 become 100 and values below 0 become 0. Empty text, or text that is not a
    // number, gives a null string.
    EXPECT_EQ(NormalizeProbability(QStringLiteral("150")), QStringLiteral("100"));
    EXPECT_EQ(NormalizeProbability(QStringLiteral("-5")), QStringLiteral("0"));
    EXPECT_EQ(NormalizeProbability(QStringLiteral("")), QString());
    EXPECT_EQ(NormalizeProbability(QStringLiteral("abc")), QString());
    EXPECT_EQ(NormalizeProbability(QStringLiteral("55")), QStringLiteral("55"));
}

TEST(BetEntryCheck, StakesBelowACentAndPaymentsBeyondOneBetsLimitAreRefusedAtTheStake)
{
    struct Case {
        const char* stake;
        const char* odds;
        bool lay;
        int text; // 0: accepted
    };
    // 0.009 is refused while 0.01 passes. At odds of 1000000, a stake of 10000 (payment 1e10)
    // passes and 10001 is refused, so the limit lies between those payments. The lay at 1.01 has a
    // liability of 0.85 × 0.01 = 0.0085, which is accepted.
    const Case cases[] = {
        {"1e-300", "2", false, 890},
        {"0.009", "2", false, 890},
        {"0.01", "2", false, 0},
        {"1000000000", "1000000", false, 1081},
        {"10000", "1000000", false, 0},
        {"10001", "1000000", false, 1081},
        // A lay's liability may lie below a cent; its stake may not.
        {"0.85", "1.01", true, 0},
        {"2000000", "1000", true, 893},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stake) + " at " + c.odds);
        TypedEntry e = goodSingle();
        e.stake = QString::fromLatin1(c.stake);
        e.odds = QString::fromLatin1(c.odds);
        e.exchangeVisible = c.lay;
        e.lay = c.lay;
        QList<int> expected;
        if (c.text != 0) {
            expected << c.text;
        }
        // Odds above 50 also ask whether they are meant.
        QList<int> refusals;
        // Only refusals are compared, so questions asked alongside them do not count. Every
        // refusal must point at the stake field.
        for (const EntryCheck& check : CheckBetEntry(e)) {
            if (check.kind == EntryCheck::Refuse) {
                refusals << check.text;
                EXPECT_EQ(check.field, EntryField::Stake);
            }
        }
        EXPECT_EQ(refusals, expected);
    }
}
