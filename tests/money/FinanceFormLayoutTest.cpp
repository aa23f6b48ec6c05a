/*
 * Layout and behaviour tests for the money dialog TFinanceForm, run against a form that is
 * actually shown. The fixture fills a range of language ids, loads a rate block, creates a purse
 * with a long name and a bookmaker account, and only then builds and shows the form. It processes
 * events before any test runs, so the tests read settled widget sizes and positions from the From
 * and To grids, the radio buttons and the edit fields.
 */
#include "money/TFinanceForm.h"

#include "support/DialogDriver.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The money dialog at its own size, with a purse and an account of long names.
class FinanceFormLayoutTest : public ::testing::Test
{
protected:
    FinanceFormLayoutTest()
    {
        // Fills ids 380 to 448 with "T" followed by the id, so 400 becomes "T400".
        for (int i = 380; i <= 448; ++i) {
            ctx().lang.set(i, QStringLiteral("T%1").arg(i));
        }
        makeRateBlock(db(), QDate(2020, 1, 1), {{1, 100.0}, {2, 110.0}});
        // The rates are reloaded into the context before the form is made, because the form is
        // built from the context.
        ctx().rates.reload(db());
        wallet = makePurse(db(), QStringLiteral("USD"), 0, LongPurse);
        const int bookie = makeBookmaker(db(), QStringLiteral("Exchange Two"));
        makeAccount(db(), bookie, QStringLiteral("USD"), 1000, QStringLiteral("Main account in dollars"));
        form = std::make_unique<TFinanceForm>(ctx());
        form->show();
        // Processing events lets show and layout finish, so the column widths and positions the
        // tests read are final.
        QApplication::processEvents();
    }

    AppContext& ctx() { return m_tc.ctx(); }
    Database& db() { return m_tc.db(); }

    const QString LongPurse = QStringLiteral("Savings purse for the autumn tennis season");
    TestContext m_tc;
    int wallet = 0;
    std::unique_ptr<TFinanceForm> form;
};

// Gives the column's right edge in viewport coordinates, its viewport position plus its width, for
// comparison with the viewport width.
int rightEdge(const QTableWidget* grid, int column)
{
    return grid->horizontalHeader()->sectionViewportPosition(column) + grid->columnWidth(column);
}
} // namespace

TEST_F(FinanceFormLayoutTest, PartyGridsShowTheCurrencyWholeAndTheNamesInTheirHints)
{
    for (QTableWidget* grid : {form->FromGrid, form->ToGrid}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_GE(grid->rowCount(), 1);
        // Every column lies inside the grid: the currency column is not pushed off its right.
        EXPECT_LE(rightEdge(grid, 3), grid->viewport()->width());
        const QFontMetrics metrics = grid->fontMetrics();
        EXPECT_GE(grid->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("USD")));
        // The text in column 2 of the first row also fits in its column without clipping.
        EXPECT_GE(grid->columnWidth(2), metrics.horizontalAdvance(grid->item(0, 2)->text()));
        // A name the column cannot hold shows whole as the cell's hint.
        EXPECT_EQ(grid->item(0, 0)->toolTip(), grid->item(0, 0)->text());
    }
    // Row 0 of FromGrid is the purse, so the hint check above covered the long purse name.
    EXPECT_EQ(form->FromGrid->item(0, 0)->text(), LongPurse);
}

TEST_F(FinanceFormLayoutTest, AccountsAndTheirBookmakersShowWholeWhereTheScreenHasRoom)
{
    QTableWidget* grid = form->ToGrid;
    ASSERT_GE(grid->rowCount(), 1);
    const QFontMetrics metrics = grid->fontMetrics();
    // Columns 0 and 1 hold the account name and its bookmaker, and each must be at least as wide
    // as its text.
    for (const int column : {0, 1}) {
        SCOPED_TRACE(column);
        const QString text = grid->item(0, column)->text();
        EXPECT_GE(grid->columnWidth(column), metrics.horizontalAdvance(text)) << text.toStdString();
    }
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Exchange Two"));
}

TEST_F(FinanceFormLayoutTest, RadioButtonsStayWhereTheyAreWhenASideIsTheOutsideWorld)
{
    struct Side {
        QRadioButton* outside;
        QRadioButton* other;
        QTableWidget* grid;
    };
    for (const Side& side : {Side{form->RadioButton1, form->RadioButton3, form->FromGrid},
                             Side{form->RadioButton4, form->RadioButton5, form->ToGrid}}) {
        SCOPED_TRACE(side.outside->objectName().toStdString());
        // Clicking the other button first gives a known starting state, so clicking the outside
        // button afterwards is a real change.
        side.other->click();
        QApplication::processEvents();
        const QPoint before = side.outside->pos();
        const QPoint otherBefore = side.other->pos();
        side.outside->click();
        QApplication::processEvents();
        // Choosing the outside world hides that side's grid, while both buttons keep their
        // positions.
        EXPECT_FALSE(side.grid->isVisible());
        EXPECT_EQ(side.outside->pos(), before);
        EXPECT_EQ(side.other->pos(), otherBefore);
    }
}

TEST_F(FinanceFormLayoutTest, TheNoteIsClearedAfterATransferAndKeptAfterARefusal)
{
    form->RadioButton1->click();
    form->RadioButton5->click();
    form->Edit1->setText(QStringLiteral("abc"));
    form->Edit2->setText(QStringLiteral("first deposit"));
    // "abc" in Edit1 makes this transfer refused, so the note must survive.
    form->Button5->click();
    // Refused: everything typed stays for the user to mend.
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("first deposit"));
    form->Edit1->setText(QStringLiteral("100"));
    // With "100" the transfer goes through, and the note is stored on the new money row.
    form->Button5->click();
    EXPECT_EQ(db().scalar(QStringLiteral("select note_money from moneys")).toString(),
              QStringLiteral("first deposit"));
    EXPECT_TRUE(form->Edit2->text().isEmpty());
}
