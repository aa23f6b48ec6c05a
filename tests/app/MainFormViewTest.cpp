/*
 * Drives the main window's view presets through its preset bar and checks the Back and Forward
 * history behind it. FormWithPresets writes two bets and three presets into the database file
 * before startUp, so the form reads them on its first load. Each test works the bar, the view
 * dialog or the filter bar. It then reads the result from the shared context's view, the settings
 * file's Preset option and the number of listed rows.
 */
#include "MainFormFixture.h"

#include "analysis/FilterBar.h"
#include "analysis/PresetBar.h"
#include "analysis/Presets.h"
#include "analysis/TViewForm.h"
#include "app/BetListController.h"
#include "app/ToolbarPanel.h"
#include "betlist/BetListView.h"
#include "betlist/BetRows.h"
#include "db/Database.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// A program whose journal holds a single and an express, and presets P1..P3 besides "Default".
struct FormWithPresets : MainFormHarness {
    FormWithPresets()
    {
        // The database is filled and closed before startUp, so the form opens the file itself and
        // finds these rows already there.
        Database db;
        db.open(folder.databasePath());
        const BetWorld world = BetWorld::make(db);
        makeSingle(db, world, 1.85, 100, 1.85);
        makeMultiLeg(db, world, BetExpress, {1.5, 2.0}, {OutcomePending, OutcomePending}, 10);
        for (int i = 1; i <= 3; ++i) {
            ViewSettings view;
            // PMax comes out as 91, 92 and 93 for P1 to P3, so the value read after a switch tells
            // which preset was applied.
            view.PMax = 90 + i;
            // Only P2 sets Odinar to false, which is why the list falls from 2 rows to 1 when P2
            // is in effect.
            view.Odinar = i != 2;
            InsertPreset(db, QStringLiteral("P%1").arg(i), view);
        }
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
    }

    PresetBar* presets() const { return form->presetBar(); }
    int listed() const { return form->betList()->Grid->rows()->count(); }
    // Setting the combo box's text follows the path of a user's choice, so the bar applies the
    // preset and pushes the previous view.
    void choose(const QString& preset) const { presets()->PresetComboBox->setCurrentText(preset); }
};
} // namespace

TEST(MainFormView, ThreePresetChangesBackThreeTimesThenForward)
{
    FormWithPresets f;
    PresetBar* bar = f.presets();
    EXPECT_EQ(bar->PresetComboBox->currentText(), QStringLiteral("Default"));
    // Item 0 is ProgramFolder::text(711), the entry the bar shows when the view no longer matches
    // a preset, as the later tests read it.
    EXPECT_EQ(bar->PresetComboBox->itemText(0), ProgramFolder::text(711));
    EXPECT_FALSE(bar->BackButton->isEnabled());
    EXPECT_FALSE(bar->ForwButton->isEnabled());
    EXPECT_EQ(f.listed(), 2);

    for (const char* name : {"P1", "P2", "P3"}) {
        f.choose(QString::fromLatin1(name));
        EXPECT_EQ(f.ctx.view.PresetName, QString::fromLatin1(name));
    }
    // After three choices the last one is written to the settings file, and its PMax of 90 + 3 is
    // in effect.
    EXPECT_EQ(f.folder.option(QStringLiteral("Preset")), QStringLiteral("P3"));
    EXPECT_DOUBLE_EQ(f.ctx.view.PMax, 93);
    // Three choices made three pushes, so three Back steps unwind P3 to P2, P1 and Default, and
    // the combo box follows each step.
    for (const char* expected : {"P2", "P1", "Default"}) {
        ASSERT_TRUE(bar->BackButton->isEnabled());
        bar->BackButton->click();
        EXPECT_EQ(f.ctx.view.PresetName, QString::fromLatin1(expected));
        EXPECT_EQ(bar->PresetComboBox->currentText(), QString::fromLatin1(expected));
    }
    // Stepped back to P2 the list lost its single; at "Default" both bets are back.
    EXPECT_EQ(f.listed(), 2);
    EXPECT_FALSE(bar->BackButton->isEnabled());
    // Stepping back with an empty back history is called directly, not through the disabled
    // button, and leaves the view at Default.
    bar->StepViewHistory(ViewHistory::Back);
    EXPECT_EQ(f.ctx.view.PresetName, QStringLiteral("Default"));
    // The three Back steps filled the forward history, so Forward replays P1 and then P2.
    ASSERT_TRUE(bar->ForwButton->isEnabled());
    bar->ForwButton->click();
    EXPECT_EQ(f.ctx.view.PresetName, QStringLiteral("P1"));
    bar->ForwButton->click();
    EXPECT_EQ(f.ctx.view.PresetName, QStringLiteral("P2"));
    EXPECT_EQ(f.listed(), 1);
}

TEST(MainFormView, ViewDialogOkPushesTheViewBeforeAndKeepsThePresetInTheSettingsFile)
{
    FormWithPresets f;
    ModalScript script({[](QWidget* dialog) {
        auto* form = qobject_cast<TViewForm*>(dialog);
        ASSERT_NE(form, nullptr);
        form->OdinarCheckBox->click();
        form->Button1->click();
    }});
    f.form->Panel1->AnResSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    // An edited view that was accepted matches no preset, so it takes the item 0 name and index.
    // The settings file still names Default.
    EXPECT_EQ(f.ctx.view.PresetName, ProgramFolder::text(711));
    EXPECT_EQ(f.presets()->PresetComboBox->currentIndex(), 0);
    EXPECT_EQ(f.folder.option(QStringLiteral("Preset")), QStringLiteral("Default"));
    EXPECT_EQ(f.listed(), 1);
    // Back brings the view from before the dialog.
    f.presets()->BackButton->click();
    EXPECT_TRUE(f.ctx.view.Odinar);
    EXPECT_EQ(f.presets()->PresetComboBox->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(f.listed(), 2);
}

TEST(MainFormView, ACancelledViewDialogChangesNothing)
{
    FormWithPresets f;
    // Button2 closes the dialog without applying it. Odinar stays true and nothing is pushed, so
    // Back stays disabled.
    ModalScript script({[](QWidget* dialog) {
        auto* form = qobject_cast<TViewForm*>(dialog);
        ASSERT_NE(form, nullptr);
        form->OdinarCheckBox->click();
        form->Button2->click();
    }});
    f.form->Panel1->AnResSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(f.ctx.view.Odinar);
    EXPECT_FALSE(f.presets()->BackButton->isEnabled());
}

TEST(MainFormView, APeriodSetElsewhereIsOwnSettingsAndBackReturns)
{
    FormWithPresets f;
    // The push comes first so that Back has the view from before the period to return to.
    f.form->pushViewHistory();
    f.form->showOwnPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
    EXPECT_EQ(f.listed(), 0);
    EXPECT_EQ(f.presets()->PresetComboBox->currentIndex(), 0);
    EXPECT_EQ(f.ctx.view.PresetName, ProgramFolder::text(711));
    f.presets()->BackButton->click();
    // Back restores Days to 100000, and both bets are listed again.
    EXPECT_EQ(f.ctx.view.Days, 100000);
    EXPECT_EQ(f.listed(), 2);
}

TEST(MainFormView, TypingIntoTheFilterBarNarrowsTheList)
{
    FormWithPresets f;
    FilterBar* bar = f.form->filterBar();
    EXPECT_EQ(bar->SportComboBox->itemText(0), QStringLiteral("(all)"));
    // The text is typed into the editable combo box's line edit as a user would type it. The list
    // is not narrowed at once, so WaitUntil polls until it is empty.
    QTest::keyClicks(bar->SportComboBox->lineEdit(), QStringLiteral("hockey"));
    EXPECT_TRUE(WaitUntil([&] { return f.listed() == 0; }));
    bar->ClearSpeedButton->click();
    EXPECT_EQ(f.listed(), 2);
}
