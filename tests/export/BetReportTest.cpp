/*
 * Tests BuildBetReport, which turns listed bet records into report lines in English, with a main
 * currency, a separator flag and an optional odds format. Each test builds TestBet values,
 * converts them with recordsOf and compares the text of the lines. As the expected lines show, a
 * default bet is a single on one leg, with stake 10 EUR and odds 2.
 */
#include "export/BetReport.h"

#include "ExportRows.h"
#include "core/LangTexts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
LangTexts englishTexts()
{
    LangTexts lang;
    // Every call reads the language file from the source tree. All words in the report, such as
    // "Stake" and "Result", come from it.
    lang.load(SourceDir() + QStringLiteral("/Lang/English.lng"));
    return lang;
}

// Keeps only each line's text and drops its kind, so tests can compare plain string lists.
QStringList texts(const BetReport& report)
{
    QStringList lines;
    for (const ReportLine& l : report.lines) {
        lines.append(l.text);
    }
    return lines;
}

QStringList reportOf(const QList<TestBet>& bets, bool separators = false)
{
    return texts(BuildBetReport(recordsOf(bets), englishTexts(), QStringLiteral("USD"), separators));
}
} // namespace

TEST(BetReport, PendingSingleShowsQuestionMarkAsItsResult)
{
    TestBet pending;
    pending.legs[0].odds = QStringLiteral("1.85");
    // A single shows the full path of its leg, down to tournament and round. The score field stays
    // empty after the odds, and an unsettled result is "?" in the bet's currency.
    EXPECT_EQ(reportOf({pending}),
              QStringList({"Bet1: Acc1. 2024-03-01. Single. Main. Stake 10 EUR.",
                           "Football >> Premier >> R1 >> Arsenal - Chelsea: P1   1.85   ", "Result: ? EUR"}));
}

TEST(BetReport, UnmarkedBetIsLeftOut)
{
    TestBet kept, left;
    kept.id = 1;
    kept.payment = QStringLiteral("10");
    left.id = 2;
    left.legs[0].team1 = QStringLiteral("Left out");
    left.mark = QStringLiteral("0");
    // The unmarked bet comes first in the list. bets counts one, and the result line comes from
    // the kept bet's payment.
    const BetReport report =
        BuildBetReport(recordsOf({left, kept}), englishTexts(), QStringLiteral("USD"), false);
    EXPECT_EQ(report.bets, 1);
    EXPECT_FALSE(texts(report).join('\n').contains("Left out"));
    EXPECT_EQ(texts(report).last(), "Result: 10 EUR");
}

TEST(BetReport, ThreeLegExpressHasHeaderThreeLegsAndResult)
{
    TestBet express;
    express.type = 2;
    express.total = QStringLiteral("6.5");
    express.payment = QStringLiteral("55");
    express.legs = {TestLeg{}, TestLeg{}, TestLeg{}};
    express.legs[1].team1 = QStringLiteral("Leeds");
    express.legs[2].score = QStringLiteral("2:1");
    express.legs[2].odds = QStringLiteral("1.625");
    // Express legs are numbered and show only sport and teams. The header takes its K value from
    // total and the result from payment.
    EXPECT_EQ(reportOf({express}),
              QStringList({"Bet1: Acc1. 2024-03-01. Express K=6.5. Main. Stake 10 EUR.",
                           "1. Football >> Arsenal - Chelsea: P1   2   ",
                           "2. Football >> Leeds - Chelsea: P1   2   ",
                           "3. Football >> Arsenal - Chelsea: P1   1.625   2:1", "Result: 55 EUR"}));
}

TEST(BetReport, OddsShowInTheChosenFormat)
{
    TestBet express;
    express.type = 2;
    express.total = QStringLiteral("3.25");
    express.legs = {TestLeg{}, TestLeg{}};
    express.legs[0].odds = QStringLiteral("1.8");
    express.legs[1].odds = QStringLiteral("1.80555");
    const std::vector<ListedBetRecord> rows = recordsOf({express});
    const struct {
        int format;
        const char* header;
        const char* leg1;
    } cases[] = {
        {0, "Express K=3.25", "1.8"},
        {1, "Express K=+225", "-125"},
        {2, "Express K=9/4", "4/5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QStringList lines =
            texts(BuildBetReport(rows, englishTexts(), QStringLiteral("USD"), false, c.format));
        // Four lines: the header, two legs and the result.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].contains(QString::fromLatin1(c.header))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("1. Football >> Arsenal - Chelsea: P1   ") +
                                QString::fromLatin1(c.leg1) + QStringLiteral("   "));
    }
    // Decimal odds stay exactly as stored; the fraction of 1.80555 reads as 1.806.
    EXPECT_TRUE(texts(BuildBetReport(rows, englishTexts(), "USD", false, 0))[2].contains("1.80555"));
    // 1.806 − 1 = 0.806 = 806/1000, which reduces to 403/500.
    EXPECT_TRUE(texts(BuildBetReport(rows, englishTexts(), "USD", false, 2))[2].contains("403/500"));
}

TEST(BetReport, SystemAndBonusHeaders)
{
    TestBet system;
    system.type = 3;
    system.total = QStringLiteral("2");
    system.legs = {TestLeg{}, TestLeg{}, TestLeg{}};
    TestBet bonus;
    bonus.type = 5;
    bonus.payment = QStringLiteral("25");
    const QStringList lines = reportOf({system, bonus});
    // A system shows total as the number to pick and the leg count as the pool: "2 of 3".
    EXPECT_EQ(lines[0], "Bet1: Acc1. 2024-03-01. System 2 of 3. Main. Stake 10 EUR.");
    EXPECT_EQ(lines[5], "Bet1: Acc1. 2024-03-01. Bonus credit. Main. ");
    EXPECT_EQ(lines.last(), "Result: 25 EUR");
}

TEST(BetReport, TwoLegSurebetHasPairsOfLinesAndMainCurrencyResult)
{
    TestBet surebet;
    surebet.type = 4;
    surebet.total = QStringLiteral("3.5");
    surebet.legs = {TestLeg{}, TestLeg{}};
    surebet.legs[1].bookie = QStringLiteral("Exchange");
    surebet.legs[1].account = QStringLiteral("Lay account");
    surebet.legs[1].currency = QStringLiteral("GBP");
    surebet.legs[1].stake = QStringLiteral("12.5");
    surebet.legs[1].side = QStringLiteral("2");
    // A surebet puts date, type and the main account in its header. Each leg gets its own line
    // with bookie, account, stake and currency, followed by the leg line. Side "2" shows as (LAY),
    // and the result uses total in the main currency passed in, not a leg's currency.
    EXPECT_EQ(
        reportOf({surebet}),
        QStringList({"2024-03-01. Surebet. Main.", "Bet1: Acc1. Stake 10 EUR.",
                     "1. Football >> Arsenal - Chelsea: P1   2   ", "Exchange: Lay account. Stake 12.5 GBP.",
                     "2. Football >> Arsenal - Chelsea: P1 (LAY)   2   ", "Result: 3.5 USD"}));
}

TEST(BetReport, LiveBackLegMarksItsMarket)
{
    TestBet live;
    live.legs[0].live = true;
    live.legs[0].side = QStringLiteral("1");
    live.legs[0].score = QStringLiteral("1:0");
    live.payment = QStringLiteral("-10");
    EXPECT_EQ(reportOf({live})[1],
              "Football >> Premier >> R1 >> Arsenal - Chelsea: P1 (LIVE) (BACK)   2   1:0");
}

TEST(BetReport, ListOrderAndSeparatorFlag)
{
    TestBet top, bottom;
    top.legs[0].team1 = QStringLiteral("Newest");
    bottom.legs[0].team1 = QStringLiteral("Oldest");
    const BetReport pdf =
        BuildBetReport(recordsOf({top, bottom}), englishTexts(), QStringLiteral("USD"), true);
    const BetReport html =
        BuildBetReport(recordsOf({top, bottom}), englishTexts(), QStringLiteral("USD"), false);
    EXPECT_TRUE(pdf.separatorLines);
    EXPECT_FALSE(html.separatorLines);
    EXPECT_TRUE(pdf.lines[1].text.contains("Newest"));
    EXPECT_TRUE(pdf.lines[4].text.contains("Oldest"));
    EXPECT_EQ(pdf.lines[2].kind, ReportLine::Result);
}
