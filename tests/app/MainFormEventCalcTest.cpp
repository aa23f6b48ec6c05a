/*
 * Tests the event calculator opened from the main window's toolbar. With no pending bet it refuses
 * with an error. When confirmed, it records an outcome, and the settlement pass books every
 * outstanding win. FormWithJournal writes the calculator's language texts and one won single, plus
 * a pending one when asked, before startUp.
 */
#include "MainFormFixture.h"

#include "app/ToolbarPanel.h"
#include "betlist/StatPanel.h"
#include "app/BetListController.h"
#include "calc/EventCalcModel.h"
#include "calc/TCalcForm.h"
#include "core/IniFile.h"
#include "db/Database.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// A main window over a journal holding the given bets before the program starts.
struct FormWithJournal : MainFormHarness {
    BetWorld world;

    explicit FormWithJournal(bool withPending)
    {
        // The calculator's own texts, besides those of the main window.
        IniFile lang(folder.file(QStringLiteral("Lang/English.lng")));
        // Each text reads "C" followed by its index, so a test can tell exactly which one was
        // shown.
        for (int i : {5, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 279, 725}) {
            lang.writeString(QStringLiteral("Strings"), QString::number(40000 + i),
                             QStringLiteral("C%1").arg(i));
        }
        lang.save();
        Database db;
        db.open(folder.databasePath());
        world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        makeSingle(db, world, 1.85, 100, 1.85);
        if (withPending) {
            makeSingle(db, world, 2.0, 50);
        }
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
    }
};
} // namespace

TEST(MainFormEventCalc, WithNoPendingBetTheCalculatorDoesNotOpen)
{
    FormWithJournal f(false);
    bool opened = false;
    ModalScript script({[&](QWidget* dialog) {
        opened = true;
        static_cast<QDialog*>(dialog)->reject();
    }});
    f.form->Panel1->CalcSpeedButton->click();
    // processEvents gives a dialog queued in the event loop the chance to open, so its absence is
    // meaningful.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(f.prompter.errors(), QStringList{QStringLiteral("C725")});
    // The refusal is shown under the main window's caption text.
    EXPECT_EQ(f.prompter.last().caption, f.ctx.lang[1]);
}

TEST(MainFormEventCalc, ConfirmingSettlesAndRefreshesTheList)
{
    FormWithJournal f(true);
    ModalScript script({[](QWidget* dialog) {
        auto* calc = qobject_cast<TCalcForm*>(dialog);
        ASSERT_NE(calc, nullptr);
        // Only the pending bet is offered, because the won one already has a result.
        ASSERT_EQ(calc->model()->rowCount(), 1);
        // Outcome 1 marks the pending stake of 50 at 2.0 as won, and Button1 confirms it.
        calc->model()->setData(calc->model()->index(0, EventCalcModel::OutcomeColumn), 1);
        calc->Button1->click();
    }});
    f.form->Panel1->CalcSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(f.prompter.errors().isEmpty());
    // The pass books the bet won before the start (185) and the one just won (100).
    EXPECT_DOUBLE_EQ(accountBalance(f.ctx.db, f.world.account), 1285);
    EXPECT_EQ(f.form->betList()->Stats->label(QStringLiteral("MoneyPanel1"))->text(),
              QStringLiteral("1285 USD"));
}
