/*
 * Checks the bet list model, the statistics panel and a full refresh. The model is run under Qt's
 * model tester while the list is set, edited and emptied. The panel is filled from a refreshed
 * list and its labels are looked up by name. A generated journal of 300 bets checks that
 * refreshing lists every bet and reports progress.
 */
#include "ListFixture.h"

#include "betlist/BetListModel.h"
#include "betlist/StatPanel.h"
#include "tools/GenerateBets.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSize>

namespace
{

class BetListModelTest : public ListFixture
{
};

TEST_F(BetListModelTest, PassesTheModelTesterThroughRefreshesAndMarks)
{
    single(2.0, 10, 2.0, 10);
    multi(BetExpress, {1.5, 2.0}, {OutcomePending, OutcomePending}, 10, 0);
    BetListModel model;
    // In Fatal mode, any inconsistency the tester sees in rowCount, index or data during the later
    // resets stops the test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    // Before setList the model has no rows and returns a null rows pointer.
    EXPECT_EQ(model.rows(), nullptr);

    refresh();
    model.setList(ctx.list);
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex top = model.index(0);
    EXPECT_EQ(model.data(top, BetListModel::ColumnRole + BetCol::Type).toString(), "2");
    // The top row holds the two-leg express (type 2), so its height is 43 plus 15 per leg: 43 + 2
    // × 15 = 73, at a width of 720.
    EXPECT_EQ(model.data(top, Qt::SizeHintRole).toSize(), QSize(720, 43 + 2 * 15));
    EXPECT_EQ(model.data(top, Qt::DisplayRole).toString(), "1. Football >> Arsenal - Chelsea");
    EXPECT_EQ(model.rows(), &ctx.list->rows);

    // The Mark column can be written, and the write reaches the list cell. A write to Payment is
    // refused.
    EXPECT_TRUE(model.setData(top, QStringLiteral("0"), BetListModel::ColumnRole + BetCol::Mark));
    EXPECT_EQ(cell(0, BetCol::Mark), "0");
    EXPECT_FALSE(model.setData(top, QStringLiteral("x"), BetListModel::ColumnRole + BetCol::Payment));

    // Emptying the table and setting the new list resets the model to zero rows while the tester
    // still watches it.
    db.exec(QStringLiteral("delete from bets"));
    refresh();
    model.setList(ctx.list);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(BetListModelTest, TheStatPanelShowsFiguresAndHints)
{
    single(2.0, 10, 2.0, 10);
    single(2.0, 10, 0, -10);
    const BetList& list = refresh();
    StatPanel panel;
    // Label9's caption is built from this text with the currency added in brackets.
    ctx.lang.set(105, QStringLiteral("Turnover"));
    panel.retranslate(ctx.lang, QStringLiteral("USD"));
    panel.showFigures(list.panel);
    EXPECT_EQ(panel.label(QStringLiteral("Label9"))->text(), "Turnover (USD):");
    // The turnover is the two stakes, 10 + 10 = 20. One of the two bets wins, which gives the 50%
    // in Panel3's tooltip.
    EXPECT_EQ(panel.label(QStringLiteral("Panel7"))->text(), "20");
    EXPECT_EQ(panel.label(QStringLiteral("Panel3"))->toolTip(), "50%");
    // Only the second bet is lost, and its odds are 2.
    EXPECT_EQ(panel.label(QStringLiteral("MinKLabel"))->text(), "Min lost odds 2");
    EXPECT_EQ(panel.label(QStringLiteral("MinKLabel"))->toolTip(), list.panel.MinKHint);
    EXPECT_EQ(panel.label(QStringLiteral("MaxLosLabel"))->toolTip(), cell(0, BetCol::Hint));
    panel.showSelectedBet(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(panel.label(QStringLiteral("ValutaLabel"))->text(), "b");
    // A name that matches no label gives nullptr, not an empty label.
    EXPECT_EQ(panel.label(QStringLiteral("Nothing")), nullptr);
}

TEST_F(BetListModelTest, GeneratedJournalsListEveryBetAndReportProgress)
{
    GenerateOptions options;
    options.bets = 300;
    options.lastDay = today;
    options.years = 1;
    GenerateBets(db, options);
    ctx.rates.reload(db);
    int calls = 0;
    int last = -1;
    // The callback is called with the number done and the total. The checks need done never to
    // exceed total and at least one call.
    const RefreshResult r = RefreshBetList(ctx, today, [&](int done, int total) {
        ++calls;
        EXPECT_LE(done, total);
        last = done;
    });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The world of the fixture holds no bets; the generator's 300 are all listed.
    EXPECT_EQ(ctx.list->rows.count(), 300);
    EXPECT_GE(calls, 1);
    EXPECT_GE(last, 0);
    QSet<int> types;
    for (int row = 0; row < ctx.list->rows.count(); ++row) {
        types.insert(ctx.list->rows.bet(row).type);
    }
    // Across 300 generated bets, all five bet types occur at least once.
    EXPECT_EQ(types.size(), 5);
    // The rates were reloaded after generating, so every bet's currency could be converted.
    EXPECT_EQ(ctx.list->missingRates, 0);
}

} // namespace
