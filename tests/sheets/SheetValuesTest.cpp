// The cells of a sheet read as numbers, dates, odds and events, whatever the locale.
#include "journal/BetCodes.h"
#include "sheets/SheetValues.h"

#include <gtest/gtest.h>

// Either mark may be the decimal one or the grouping one. When both appear, the last is decimal,
// as in 1.234,5 and 1,234.5. 1,2,3 fits neither reading and is refused.
TEST(SheetValues, NumbersTakeEitherDecimalMarkAndGroupedThousands)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1,85", 1.85},      {"1.85", 1.85},        {"1 234,50", 1234.5},
        {"1.234,5", 1234.5}, {"1,234.5", 1234.5},   {"-12,5", -12.5},
        {"", std::nullopt},  {"abc", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSheetNumber(QString::fromUtf8(c.text)), c.value);
    }
}

// 05/03/24 reads as 2024-03-05. A date with an impossible day or hour is refused whole rather than
// cut down to its valid part.
TEST(SheetValues, DatesInEveryFormAndTheColumnsDayOrder)
{
    const struct {
        const char* text;
        DayOrder order;
        QDate date;
    } cases[] = {
        {"2024-03-05", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"2024-03-05 18:30", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"2024-03-05T18:30:15", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"05.03.2024 9:05", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"05/03/2024", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"05/03/2024", DayOrder::MonthFirst, QDate(2024, 5, 3)},
        {"05/03/24", DayOrder::DayFirst, QDate(2024, 3, 5)},
        {"45356", DayOrder::DayFirst, QDate(2024, 3, 5)},    // a spreadsheet's serial day
        {"45356.75", DayOrder::DayFirst, QDate(2024, 3, 5)}, // with 18:00 as its fraction
        {"2024-02-30", DayOrder::DayFirst, QDate()},
        {"2024-03-05 25:00", DayOrder::DayFirst, QDate()},
        {"yesterday", DayOrder::DayFirst, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The column's day order only decides slash dates; ISO and dotted forms read the same
        // under either order.
        const std::optional<QDate> d = ParseSheetDate(QString::fromUtf8(c.text), c.order);
        EXPECT_EQ(d.value_or(QDate()), c.date);
    }
    // Month first only when the column leaves no other reading.
    EXPECT_EQ(DetectDayOrder({QStringLiteral("03/05/2024"), QStringLiteral("04/05/2024")}),
              DayOrder::DayFirst);
    // 25 can't be a month, so the second value forces month first.
    EXPECT_EQ(DetectDayOrder({QStringLiteral("03/05/2024"), QStringLiteral("12/25/2024")}),
              DayOrder::MonthFirst);
    // Each order is ruled out by one of the two values, and day first is kept.
    EXPECT_EQ(DetectDayOrder({QStringLiteral("25/12/2024"), QStringLiteral("12/25/2024")}),
              DayOrder::DayFirst);
}

// A comma decimal rules out American odds, a negative value marks American, and a slash marks
// fractional. American +150 gives 1 + 150/100 = 2.5 and −200 gives 1 + 100/200 = 1.5, while 5/4
// gives 1 + 5/4 = 2.25.
TEST(SheetValues, OddsFormatIsTheColumnsAndConvertsToDecimal)
{
    EXPECT_EQ(DetectOddsFormat({QStringLiteral("1,85"), QStringLiteral("150")}), OddsDecimal);
    EXPECT_EQ(DetectOddsFormat({QStringLiteral("150"), QStringLiteral("-200")}), OddsAmerican);
    EXPECT_EQ(DetectOddsFormat({QStringLiteral("2"), QStringLiteral("5/4")}), OddsFractional);
    EXPECT_DOUBLE_EQ(*ParseSheetOdds(QStringLiteral("+150"), OddsAmerican), 2.5);
    EXPECT_DOUBLE_EQ(*ParseSheetOdds(QStringLiteral("-200"), OddsAmerican), 1.5);
    EXPECT_DOUBLE_EQ(*ParseSheetOdds(QStringLiteral("5/4"), OddsFractional), 2.25);
    EXPECT_DOUBLE_EQ(*ParseSheetOdds(QStringLiteral("1,85"), OddsDecimal), 1.85);
    EXPECT_FALSE(ParseSheetOdds(QStringLiteral("5/x"), OddsFractional));
}

// The spaced hyphen splits Saint-Etienne - Paris SG while the one inside Saint-Etienne does not. A
// text with no mark is team 1 alone, with team 2 empty.
TEST(SheetValues, EventTextsSplitAtTheirMark)
{
    const struct {
        const char* text;
        const char* team1;
        const char* team2;
    } cases[] = {
        {"Arsenal – Chelsea", "Arsenal", "Chelsea"},
        {"Arsenal vs Chelsea", "Arsenal", "Chelsea"},
        {"Arsenal vs. Chelsea", "Arsenal", "Chelsea"},
        {"Arsenal v Chelsea", "Arsenal", "Chelsea"},
        {"Saint-Etienne - Paris SG", "Saint-Etienne", "Paris SG"},
        {"Nadal", "Nadal", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [a, b] = SplitEventText(QString::fromUtf8(c.text));
        EXPECT_EQ(a, QString::fromUtf8(c.team1));
        EXPECT_EQ(b, QString::fromUtf8(c.team2));
    }
}
