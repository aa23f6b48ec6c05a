/*
 * Builds bets in a throwaway database through the ListFixture helpers, reloads the bet list with
 * refresh() and checks the text cells of each loaded row by column. Multi-leg bets show per-leg
 * columns in a joined form, where each leg's value is followed by the separator "|=|"; columns
 * about the whole bet hold one value. A test that needs an empty table or a second bookmaker
 * writes to the database directly, and each test calls refresh() after its inserts so the cells
 * reflect them. The last tests check the row heights, selected row and scroll offset that refresh
 * computes, plus the free functions RowHeight and SplitLegs.
 */
#include "ListFixture.h"

#include "core/Numbers.h"
#include "betlist/RowHeights.h"

namespace
{

class BetRowsTest : public ListFixture
{
};

TEST_F(BetRowsTest, AWonSingleFillsEveryColumn)
{
    // The four values are odds and stake, then outcome and payment, as the colour test's cases use
    // them; an outcome equal to the odds 2.0 makes this single a win.
    const int id = single(2.0, 10, 2.0, 10);
    refresh();
    const QString description = QStringLiteral("Football >> Premier League >> Arsenal - Chelsea");
    // Element n-1 is compared with column n, so the list must hold all 41 columns in order, and
    // inserting a column shifts every later expectation.
    const QStringList expected = {QString::number(id),
                                  "1",
                                  "1",
                                  "32768",
                                  "Main",
                                  description,
                                  "0",
                                  "2",
                                  "", // a settled bet has no profit to come
                                  "10",
                                  "",
                                  "Bookie",
                                  "Main account",
                                  "USD",
                                  "10",
                                  "",
                                  "0",
                                  "False",
                                  "2024-03-01",
                                  "2",
                                  "Football",
                                  "Premier League",
                                  "",
                                  "Arsenal",
                                  "Chelsea",
                                  "1X2",
                                  "10",
                                  description + "@Profit: 10 USD",
                                  "1",
                                  "10",
                                  "20",
                                  "",
                                  "",
                                  "1",
                                  "",
                                  "",
                                  "",
                                  QString::number(w.account),
                                  "",
                                  "",
                                  ""};
    for (int column = 1; column <= 41; ++column) {
        // The streamed column number tells which cell differs when one fails.
        EXPECT_EQ(cell(0, column), expected.at(column - 1)) << "column " << column;
    }
}

TEST_F(BetRowsTest, SingleColoursAndStatesFollowTheOutcome)
{
    const Settings& s = ctx.settings;
    struct Case {
        double outcome, payment;
        int colour;
        int stateColumn; // 0 = none
    };
    // The half outcomes 0.5 and 1.5 get their own colours but set none of the four state columns.
    // The payments are what a stake of 10 at odds 2.0 yields in each case.
    const Case cases[] = {{OutcomePending, 0, s.PenColor, BetCol::Pending},
                          {0, -10, s.LosColor, BetCol::Lost},
                          {0.5, -5, s.Los2Color, 0},
                          {1, 0, s.RetColor, BetCol::Returned},
                          {2.0, 10, s.WinColor, BetCol::Won},
                          {1.5, 5, s.Win2Color, 0}};
    for (const Case& c : cases) {
        // Clearing the table before each case leaves the new bet as the only row, so row 0 is
        // always the case under test.
        db.exec(QStringLiteral("delete from bets"));
        single(2.0, 10, c.outcome, c.payment);
        refresh();
        EXPECT_EQ(cell(0, BetCol::Colour), QString::number(c.colour)) << c.outcome;
        for (int column : {BetCol::Pending, BetCol::Won, BetCol::Lost, BetCol::Returned}) {
            EXPECT_EQ(cell(0, column), column == c.stateColumn ? "1" : "")
                << c.outcome << " column " << column;
        }
        // Once settled, MainReturned is stake plus payment written by ShortestText: 20 for a win,
        // 5 for a half loss, 0 for a loss of -10.
        EXPECT_EQ(cell(0, BetCol::MainReturned),
                  c.outcome == OutcomePending ? "" : ShortestText(10 + c.payment));
        EXPECT_EQ(cell(0, BetCol::MainPendingStake), c.outcome == OutcomePending ? "10" : "");
    }
}

TEST_F(BetRowsTest, AnExpressJoinsItsLegs)
{
    // As the calls in this file use them, the arguments are bet type, per-leg odds, per-leg
    // outcomes, stake and payment.
    multi(BetExpress, {1.5, 2.0}, {OutcomePending, OutcomePending}, 10, 0);
    refresh();
    const QString leg = QStringLiteral("Football >> Arsenal - Chelsea");
    EXPECT_EQ(cell(0, BetCol::Legs), "2");
    EXPECT_EQ(cell(0, BetCol::Colour), QString::number(ctx.settings.PenColor));
    // Every element ends with "|=|", the last one included, and descriptions are numbered from 1.
    EXPECT_EQ(cell(0, BetCol::Description), "1. " + leg + "|=|2. " + leg + "|=|");
    EXPECT_EQ(cell(0, BetCol::Odds), "1.5|=|2|=|");
    // Pending legs appear as -1 in the joined outcomes.
    EXPECT_EQ(cell(0, BetCol::Outcome), "-1|=|-1|=|");
    // Total is the product of the odds, 1.5 × 2.0 = 3, and the profit to come is 10 × 3 − 10 = 20.
    EXPECT_EQ(cell(0, BetCol::PotentialProfit), "20");
    EXPECT_EQ(cell(0, BetCol::Payment), "");
    EXPECT_EQ(cell(0, BetCol::Total), "3");
    EXPECT_EQ(cell(0, BetCol::Live), "");
    EXPECT_EQ(cell(0, BetCol::Stake), "10");
    EXPECT_EQ(cell(0, BetCol::Pending), "1");
    EXPECT_EQ(cell(0, BetCol::MainPendingStake), "10");
    EXPECT_EQ(cell(0, BetCol::Hint), "Express. Legs: . 1) " + leg + " 2) " + leg + "...");
    // SplitLegs picks a zero-based element, here the second leg's odds.
    EXPECT_EQ(SplitLegs(cell(0, BetCol::Odds), 1), "2");
}

TEST_F(BetRowsTest, AWonExpressReturnsWhatTheSettlementPays)
{
    // A half-won leg pays half its odds: stake 10 × 2.0 × 1.4 = 28, not 10 × 2.0 × 1.8.
    multi(BetExpress, {2.0, 1.8}, {2.0, 1.4}, 10, 18);
    refresh();
    EXPECT_EQ(cell(0, BetCol::Colour), QString::number(ctx.settings.WinColor));
    EXPECT_EQ(cell(0, BetCol::Won), "1");
    EXPECT_EQ(cell(0, BetCol::Payment), "18");
    EXPECT_EQ(cell(0, BetCol::MainReturned), "28");
    // Total still multiplies the odds, 2.0 × 1.8 = 3.6, whatever the legs settled at, while
    // MainReturned is stake plus payment, 10 + 18.
    EXPECT_EQ(cell(0, BetCol::Total), "3.6");
}

TEST_F(BetRowsTest, SystemsShowKAndTheirPotentialProfit)
{
    // This settled system pays 0: with 10 per combination, only {1,2} wins and returns 10 × 2.0 ×
    // 1.5 = 30, the same as the 30 staked.
    multi(BetSystem, {2.0, 1.5, 1.8}, {2.0, 1.5, 0}, 30, 0, 2);
    const int open = multi(BetSystem, {2.0, 1.5, 1.8}, {OutcomePending, 1, 0}, 30, 0, 2);
    refresh();
    // The assertion pins the open system to row 0 so the later checks read the intended rows.
    ASSERT_EQ(ctx.list->rows.bet(0).id, open);
    // For a system, Total shows k, the 2 passed last to multi, rather than an odds product.
    EXPECT_EQ(cell(0, BetCol::Total), "2");
    EXPECT_EQ(cell(0, BetCol::Colour), QString::number(ctx.settings.PenColor));
    EXPECT_EQ(cell(0, BetCol::PotentialProfit), "-10"); // {1,2}: +10, {1,3} and {2,3}: -10 each
    EXPECT_EQ(cell(1, BetCol::Payment), "0");
    EXPECT_EQ(cell(1, BetCol::Colour), QString::number(ctx.settings.RetColor));
    EXPECT_EQ(cell(1, BetCol::Returned), "1");
    // Stake 30 plus payment 0 gives the returned 30 in the main currency.
    EXPECT_EQ(cell(1, BetCol::MainReturned), "30");
    EXPECT_EQ(cell(1, BetCol::PotentialProfit), ""); // settled: no profit to come
}

TEST_F(BetRowsTest, ASurebetKeepsEachLegsMoney)
{
    const int other = makeBookmaker(db, QStringLiteral("Other"));
    const int euros = makeAccount(db, other, QStringLiteral("EUR"), 500, QStringLiteral("Euro account"));
    const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    // Both legs share one bet id and differ only by leg number; the second uses another bookmaker
    // and a EUR account so every per-leg column has two distinct values.
    InsertBetRecord(db, row(id, BetSurebet, 2.1, 100, 2.1, 110));
    BetRecord second = row(id, BetSurebet, 2.0, 100, OutcomePending, 0);
    second.leg = 1;
    second.bookieId = other;
    second.accountId = euros;
    InsertBetRecord(db, second);
    refresh();
    // The main-currency stake comes from ctx.toMainCurrency for the bet date, so the expectations
    // do not fix an exchange rate.
    const double euroStake = *ctx.toMainCurrency(QStringLiteral("EUR"), QDate(2024, 3, 1), 100);
    // Only the settled first leg has a payment; the pending leg's element stays empty.
    EXPECT_EQ(cell(0, BetCol::Payment), "110|=||=|");
    EXPECT_EQ(cell(0, BetCol::Bookie), "Bookie|=|Other|=|");
    EXPECT_EQ(cell(0, BetCol::Account), "Main account|=|Euro account|=|");
    EXPECT_EQ(cell(0, BetCol::Currency), "USD|=|EUR|=|");
    EXPECT_EQ(cell(0, BetCol::Stake), "100|=|100|=|");
    EXPECT_EQ(cell(0, BetCol::Live), "False|=|False|=|");
    // One leg still pending: the surebet has no result yet, and its decided leg adds nothing.
    EXPECT_EQ(cell(0, BetCol::Total), "");
    EXPECT_EQ(cell(0, BetCol::Colour), "");
    EXPECT_EQ(cell(0, BetCol::PotentialProfit), "");
    EXPECT_EQ(cell(0, BetCol::Pending), "1");
    EXPECT_EQ(cell(0, BetCol::MainPendingStake), ShortestText(euroStake));
    // MainStake adds both stakes in the main currency, while MainPendingStake counts only the
    // pending euro leg.
    EXPECT_EQ(cell(0, BetCol::MainStake), ShortestText(100 + euroStake));
    EXPECT_EQ(cell(0, BetCol::MainReturned), "");
    EXPECT_EQ(cell(0, BetCol::Balance), "0");
    EXPECT_EQ(cell(0, BetCol::Hint),
              "Surebet. Legs: . 1) Football >> Arsenal - Chelsea 2) Football >> Arsenal - "
              "Chelsea...");
}

TEST_F(BetRowsTest, ABonusCreditIsOneLegWithoutStake)
{
    const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    // Odds 1, stake 25, outcome 1 and payment 25; the list still reports a main-currency stake of
    // 0 and no colour.
    InsertBetRecord(db, row(id, BetBonus, 1, 25, 1, 25));
    refresh();
    EXPECT_EQ(cell(0, BetCol::Legs), "1");
    // A bonus joins its description like a multi-leg bet, yet Live holds a plain "False" and the
    // hint reads like a single's.
    EXPECT_EQ(cell(0, BetCol::Description), "1. Football >> Arsenal - Chelsea|=|");
    EXPECT_EQ(cell(0, BetCol::Colour), "");
    EXPECT_EQ(cell(0, BetCol::Payment), "25");
    EXPECT_EQ(cell(0, BetCol::MainStake), "0");
    EXPECT_EQ(cell(0, BetCol::MainReturned), "25");
    EXPECT_EQ(cell(0, BetCol::Live), "False");
    EXPECT_EQ(cell(0, BetCol::PotentialProfit), "");
    EXPECT_EQ(cell(0, BetCol::Hint), "Football >> Arsenal - Chelsea@Profit: 25 USD");
}

TEST_F(BetRowsTest, TheSelectedBetsRowAndScrollOffset)
{
    // The expectations put the newest bet on row 0, so the oldest lands on row 3 below two singles
    // and the two-leg express.
    const int oldest = single(2.0, 10, OutcomePending, 0, QDate(2024, 3, 1));
    const int express = multi(BetExpress, {1.5, 2.0}, {OutcomePending, OutcomePending}, 10, 0);
    // The express is moved to the 2nd so it sorts between the oldest single and the two later
    // ones.
    db.exec(QStringLiteral("update bets set date_bet=:1 where id_bet=:2"), {QDate(2024, 3, 2), express});
    single(2.0, 10, OutcomePending, 0, QDate(2024, 3, 3));
    single(2.0, 10, OutcomePending, 0, QDate(2024, 3, 4));
    refresh(oldest);
    // Each row above adds its height and one pixel; the row itself starts one pixel down.
    EXPECT_EQ(ctx.list->selectedRow, 3);
    // Worked: 46 + 46 + 74 + 1 = 167, with 45 per single and 43 + 2 × 15 = 73 for the two-leg
    // express.
    EXPECT_EQ(ctx.ListScrollPos, (1 + 45) + (1 + 45) + (1 + 43 + 2 * 15) + 1);
    // The selected row is the last one, so the grid ends one single's height after the offset: 167
    // + 45 = 212.
    EXPECT_EQ(ctx.list->gridHeight, ctx.ListScrollPos + 45);

    // An id that is not listed clears the selection and resets the offset to 0.
    refresh(999);
    EXPECT_EQ(ctx.list->selectedRow, -1);
    EXPECT_EQ(ctx.ListScrollPos, 0);

    // Layout 3 loads every row folded to 14 pixels.
    ctx.settings.GridLayout = 3;
    refresh(oldest);
    // Each folded row above counts 1 + 14, so 3 × 15 + 1 = 46.
    EXPECT_EQ(ctx.ListScrollPos, 3 * (1 + FoldedRowHeight) + 1);
    // Column 39 keeps the unfolded height of the express, 43 + 2 × 15, column 40 the folded height
    // and column 41 the fold flag.
    EXPECT_EQ(cell(2, 39), QString::number(43 + 2 * 15));
    EXPECT_EQ(cell(2, 40), "14");
    EXPECT_EQ(cell(2, 41), "0");
    // Setting the flag to 1 makes rowHeight return the unfolded 73 from column 39.
    ctx.list->rows.setText(2, 41, QStringLiteral("1"));
    EXPECT_EQ(ctx.list->rows.rowHeight(2), 73);
}

TEST(RowHeights, FollowTheLayoutTables)
{
    // Singles have a fixed height per layout; multi-leg types add a per-leg amount to a base: 15
    // per leg in layout 1 and 17 in layout 2 for combinations, and 28 and 34 for surebets.
    EXPECT_EQ(RowHeight(1, BetSingle, 1), 45);
    EXPECT_EQ(RowHeight(2, BetSingle, 1), 90);
    EXPECT_EQ(RowHeight(1, BetExpress, 3), 43 + 45);
    EXPECT_EQ(RowHeight(2, BetSystem, 3), 80 + 51);
    EXPECT_EQ(RowHeight(1, BetSurebet, 2), 43 + 56);
    EXPECT_EQ(RowHeight(2, BetSurebet, 2), 60 + 68);
    // Bonus rows have a fixed height that depends on the layout: 45 in layout 3, 60 in layout 2.
    EXPECT_EQ(RowHeight(3, BetBonus, 1), 45);
    EXPECT_EQ(RowHeight(2, BetBonus, 1), 60);
    // In layout 3, LoadedRowHeight returns the folded height whatever the leg count, unlike
    // RowHeight.
    EXPECT_EQ(LoadedRowHeight(3, BetExpress, 4), FoldedRowHeight);
}

TEST(SplitLegs, ReturnsOneElementOrTheWholeText)
{
    // Index 1 picks the second element; an index past the last element, a negative index or text
    // without separators returns the text unchanged.
    EXPECT_EQ(SplitLegs(QStringLiteral("a|=|b|=|"), 1), "b");
    EXPECT_EQ(SplitLegs(QStringLiteral("a|=|b|=|"), 2), "a|=|b|=|");
    EXPECT_EQ(SplitLegs(QStringLiteral("plain"), 0), "plain");
    EXPECT_EQ(SplitLegs(QStringLiteral("a|=|b|=|"), -1), "a|=|b|=|");
}

} // namespace
