/*
 * Checks the closing-line arithmetic and the reader of closing odds files. A back bet's value is
 * the taken odds over the closing odds, less one; a lay is compared through the field's price,
 * odds over odds minus one. Fair probabilities scale inverse odds to sum to one, and SummariseClv
 * weighs each value by its stake. The reader maps a results-style CSV to rows for the chosen price
 * set, and on any unreadable row or column returns only a refusal and the line where it stopped.
 */
#include "analysis/ClosingLine.h"
#include "journal/ClosingOddsFile.h"

#include <gtest/gtest.h>

TEST(ClosingLine, ValuesOfBackAndLayBetsAgainstTheClose)
{
    struct Case {
        bool lay;
        double taken, close, value;
    };
    // Back bets: 2.10 against a close of 2.00 is 2.10 / 2.00 − 1 = +5 %, and equal prices give 0.
    const Case cases[] = {
        {false, 2.10, 2.00, 0.05},
        {false, 1.90, 2.00, -0.05},
        {false, 2.00, 2.00, 0},
        // A lay at 2.0 backs the field at 2.0; a close of 2.2 leaves the field at 1.8333.
        {true, 2.00, 2.20, 2.0 / (2.2 / 1.2) - 1},
        {true, 2.20, 2.00, (2.2 / 1.2) / 2.0 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lay ? "lay " : "back ") << c.taken << " vs " << c.close);
        const double value =
            c.lay ? LayClosingLineValue(c.taken, c.close) : ClosingLineValue(c.taken, c.close);
        EXPECT_NEAR(value, c.value, 1e-12);
    }
    // Laying at 2.0 into a close of 2.2 is worth 2.0 / 1.8333 − 1, about +9.1 %.
    EXPECT_GT(LayClosingLineValue(2.0, 2.2), 0.09);
}

TEST(ClosingLine, AThreeWayCloseGivesMarginFreeProbabilitiesAndTheExpectedReturn)
{
    // Each probability is one over the odds, divided by the sum of all three inverses.
    const QList<double> fair = FairProbabilities({2.00, 3.50, 4.00});
    ASSERT_EQ(fair.size(), 3);
    const double book = 0.5 + 1 / 3.5 + 0.25; // 1.0357…: a margin of 3.6 %
    EXPECT_NEAR(fair[0], 0.5 / book, 1e-12);
    EXPECT_NEAR(fair[1], (1 / 3.5) / book, 1e-12);
    EXPECT_NEAR(fair[2], 0.25 / book, 1e-12);
    EXPECT_NEAR(fair[0] + fair[1] + fair[2], 1, 1e-12);
    EXPECT_NEAR(fair[0], 0.482759, 1e-6);
    // 2.10 taken on the home side: 2.10 × 0.482759 − 1 = +1.38 %.
    EXPECT_NEAR(ExpectedReturn(2.10, fair[0]), 0.013793, 1e-6);
    // A set holding odds of 1.0 gives no probabilities at all.
    EXPECT_TRUE(FairProbabilities({2.0, 1.0}).isEmpty());
}

TEST(ClosingLine, FiguresOfTheListedBets)
{
    // Two bets beat the close, one does not; the stakes weigh the mean.
    const QList<ClvBet> bets = {
        {100, 2.10, 2.00, false, 0, -100}, // +5 %, lost
        {300, 2.20, 2.00, false, 0, 360},  // +10 %, won
        {100, 1.80, 2.00, false, 0, 80},   // −10 %, won
        {100, 2.00, 1.00, false, 0, 50},   // no usable close: left out
    };
    // Stake-weighted mean: (5 + 30 − 10) / 500 = 5 %. Implied profit is stake × value summed, 25;
    // actual is −100 + 360 + 80 = 340; luck is actual less implied, 315. The fourth bet, closing
    // at 1.00, counts in none of these.
    const ClvFigures f = SummariseClv(bets);
    EXPECT_EQ(f.bets, 3);
    EXPECT_NEAR(f.meanClv, (100 * 0.05 + 300 * 0.10 - 100 * 0.10) / 500, 1e-12);
    EXPECT_NEAR(f.beatShare, 2.0 / 3, 1e-12);
    EXPECT_NEAR(f.impliedProfit, 5 + 30 - 10, 1e-9);
    EXPECT_NEAR(f.actualProfit, 340, 1e-9);
    EXPECT_NEAR(f.luck, 315, 1e-9);
    EXPECT_GT(f.standardError, 0);
    EXPECT_NEAR(f.tStat, f.meanClv / f.standardError, 1e-12);
    ASSERT_TRUE(f.betsProfitAloneNeeds.has_value());
    // The returns spread far more than the values, so profit needs far more bets than three.
    EXPECT_GT(*f.betsProfitAloneNeeds, 3);

    // A fair probability replaces the value in what the close implies; a lay risks its liability.
    const ClvFigures fair = SummariseClv({{100, 2.10, 2.00, false, 0.482759, 0}, {50, 3.0, 3.5, true, 0, 0}});
    // The back bet implies 100 × (2.10 × 0.482759 − 1); the lay of 50 at 3.0 risks 50 × 2 = 100,
    // times its lay value.
    EXPECT_NEAR(fair.impliedProfit, 100 * (2.10 * 0.482759 - 1) + 100 * LayClosingLineValue(3.0, 3.5), 1e-6);
    EXPECT_FALSE(SummariseClv({}).betsProfitAloneNeeds.has_value());
}

namespace
{
// A fixed today is handed to the reader so its date checks do not follow the clock.
const QDate Today(2026, 12, 14);

// Reads with the results-file columns of the chosen pick, sharp prices unless told otherwise.
ClosingFile Read(const QByteArray& bytes, ClosingPick pick = ClosingPick::Sharp)
{
    return ReadClosingOddsFile(bytes, FootballResultsColumns(pick), Today);
}
} // namespace

TEST(ClosingOddsFile, ReadsTheFootballResultsLayoutWithBothDateForms)
{
    // Opens with a UTF-8 byte order mark and ends rows in CRLF; holds a two-digit and a four-digit
    // year, an empty time, a quoted team name containing a comma, and a row of only commas.
    const QByteArray file =
        "\xEF\xBB\xBF"
        "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,PSCH,PSCD,PSCA,AvgCH,AvgCD,AvgCA,PC>2.5,PC<2.5\r\n"
        "E0,12/08/23,15:00,Arsenal,Chelsea,2,1,2.10,3.50,3.80,2.05,3.40,3.70,1.90,1.95\r\n"
        "E0,13/08/2023,,\"Spartak, Moscow\",\xD0\xA6\xD0\xA1\xD0\x9A\xD0\x90,0,0,,,,1.5,4.0,6.0,,\r\n"
        ",,,,,,,,,,,,,,\r\n";
    const ClosingFile sharp = Read(file);
    ASSERT_EQ(sharp.refusal, ClosingFileRefusal::None);
    // The second match has no sharp close: left out of that pick, kept in the average.
    ASSERT_EQ(sharp.rows.size(), 1);
    EXPECT_EQ(sharp.rows[0].date, QDate(2023, 8, 12));
    EXPECT_EQ(sharp.rows[0].time, QStringLiteral("15:00"));
    EXPECT_EQ(sharp.rows[0].odds[int(ClosingOutcome::Draw)], 3.50);
    EXPECT_EQ(sharp.rows[0].odds[int(ClosingOutcome::Under25)], 1.95);

    const ClosingFile average = Read(file, ClosingPick::Average);
    ASSERT_EQ(average.rows.size(), 2);
    EXPECT_EQ(average.rows[1].line, 3);
    EXPECT_EQ(average.rows[1].date, QDate(2023, 8, 13));
    EXPECT_EQ(average.rows[1].home, QStringLiteral("Spartak, Moscow"));
    EXPECT_EQ(average.rows[1].away, QString::fromUtf8("ЦСКА"));
    // An empty price column reads as 0 for that outcome.
    EXPECT_EQ(average.rows[1].odds[int(ClosingOutcome::Over25)], 0);
}

TEST(ClosingOddsFile, AnUnreadableRowRefusesTheWholeFile)
{
    const QByteArray header = "Date,HomeTeam,AwayTeam,PSCH,PSCD,PSCA\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        ClosingFileRefusal refusal;
        int line;
    };
    const Case cases[] = {
        {"not UTF-8", header + "12/08/23,M\xFCnchen,Köln,2,3,4\n", ClosingFileRefusal::NotUtf8, 0},
        {"no team column", "Date,Home side,AwayTeam,PSCH\n12/08/23,A,B,2\n",
         ClosingFileRefusal::MissingColumn, 1},
        {"no closing column", "Date,HomeTeam,AwayTeam,B365H\n12/08/23,A,B,2\n",
         ClosingFileRefusal::MissingColumn, 1},
        {"odds no number", header + "12/08/23,A,B,2,3,4\n13/08/23,C,D,2,x,4\n", ClosingFileRefusal::BadOdds,
         3},
        {"odds of 1", header + "12/08/23,A,B,1,3,4\n", ClosingFileRefusal::BadOdds, 2},
        {"odds too high", header + "12/08/23,A,B,1e9,3,4\n", ClosingFileRefusal::BadOdds, 2},
        {"day 31 of June", header + "31/06/23,A,B,2,3,4\n", ClosingFileRefusal::BadDate, 2},
        {"American date", header + "2023-08-12,A,B,2,3,4\n", ClosingFileRefusal::BadDate, 2},
        {"beyond the journal's days", header + "12/08/1970,A,B,2,3,4\n", ClosingFileRefusal::BadDate, 2},
        {"a team missing", header + "12/08/23,A,,2,3,4\n", ClosingFileRefusal::NoTeams, 2},
        {"no prices at all", header + "12/08/23,A,B,,,\n", ClosingFileRefusal::NoMatches, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClosingFile f = Read(c.bytes);
        EXPECT_EQ(f.refusal, c.refusal);
        EXPECT_EQ(f.line, c.line);
        EXPECT_TRUE(f.rows.isEmpty());
    }
}
