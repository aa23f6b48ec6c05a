// Breakdown tables and chart labels that show their texts whole, or cut in the middle with the
// whole text in the hint.
#include "analysis/Anal2Panel.h"
#include "analysis/AnalPanel.h"
#include "analysis/BalanceChartView.h"
#include "betlist/ListFixture.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace
{
class LayoutTest : public ListFixture
{
protected:
    // Adds one single bet under a new sport with the given name, and its id comes from db.nextId
    // before the record is built.
    void sportBet(const QString& sport, double stake, double payment)
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        BetRecord b = row(id, BetSingle, 2, stake, payment > 0 ? 2 : 0, payment);
        b.sportId = makeSport(db, sport);
        InsertBetRecord(db, b);
    }
};

// The pixels of a cell as painted.
QImage cellImage(QTableWidget* grid, int row, int column)
{
    // Grabs the painted pixels of the cell from the viewport, because the item's text holds the
    // full name whatever is drawn.
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    return grid->viewport()->grab(cell).toImage();
}
} // namespace

TEST_F(LayoutTest, BreakdownShowsFiguresWholeAndTellsLongNamesApart)
{
    // The two names differ only in their last word, so only a cut that keeps the end of each name
    // can paint the two cells differently.
    const QString one = QStringLiteral("Exchange league of the northern hemisphere One");
    const QString two = QStringLiteral("Exchange league of the northern hemisphere Two");
    sportBet(one, 32365.95, 12345.67);
    sportBet(two, 28123.45, -28123.45);
    refresh();
    Anal2Panel panel(ctx);
    panel.resize(760, 420);
    panel.show();
    QCoreApplication::processEvents();
    QTableWidget* grid = panel.SportGrid;
    ASSERT_EQ(grid->rowCount(), 2);
    const QFontMetrics metrics = grid->fontMetrics();
    for (int r = 0; r < 2; ++r) {
        // Columns 1 to 3 hold figures, and each column must fit its text plus 4 pixels of cell
        // margin.
        for (int c = 1; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            // The figure and its header fit their column with the cell's margins.
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(grid->item(r, c)->text()) + 4);
        }
        // The name cell's hint carries the whole name.
        EXPECT_EQ(grid->item(r, 0)->toolTip(), grid->item(r, 0)->text());
    }
    // All four columns lie inside the grid.
    EXPECT_LE(grid->horizontalHeader()->sectionViewportPosition(3) + grid->columnWidth(3),
              grid->viewport()->width());
    // The names are wider than their column; cut in the middle, the two rows still differ.
    ASSERT_LT(grid->columnWidth(0), metrics.horizontalAdvance(one));
    EXPECT_NE(cellImage(grid, 0, 0), cellImage(grid, 1, 0));
}

TEST_F(LayoutTest, ChartDateLabelsGetTheirWholeWidthInsideTheAxis)
{
    // Ninety consecutive days of bets, every third one lost, give the date axis many labels.
    for (int i = 0; i < 90; ++i) {
        single(2, 10, i % 3 == 0 ? 0 : 2, i % 3 == 0 ? -10 : 10, QDate(2023, 1, 1).addDays(i));
    }
    refresh();
    AnalPanel panel(ctx);
    // One panel is resized to three widths, so the labels are checked after each relayout.
    for (const int width : {700, 1000, 1500}) {
        SCOPED_TRACE(width);
        panel.resize(width, 420);
        panel.show();
        // Posted events are sent and then processed, so queued resize and layout work runs before
        // the axis is read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        auto* axis = qobject_cast<QCategoryAxis*>(panel.Chart1->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        const QStringList labels = axis->categoriesLabels();
        ASSERT_GE(labels.size(), 2);
        const double plot = panel.Chart1->chart()->plotArea().width();
        // Pixels per axis unit, for example a plot 600 wide over an axis range of 90 gives about
        // 6.7 pixels per unit.
        const double perValue = plot / (axis->max() - axis->min());
        const QFontMetrics metrics(axis->labelsFont());
        for (const QString& label : labels) {
            SCOPED_TRACE(label.toStdString());
            EXPECT_GE(axis->startValue(label), axis->min());
            EXPECT_LE(axis->endValue(label), axis->max());
            // The label's span in pixels must cover its text width, and the span must lie between
            // the axis minimum and maximum.
            EXPECT_GE((axis->endValue(label) - axis->startValue(label)) * perValue,
                      metrics.horizontalAdvance(label));
        }
    }
}
