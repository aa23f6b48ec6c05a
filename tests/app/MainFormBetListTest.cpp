/*
 * Drives the main window through its bet list over a prepared journal. It covers the start-up
 * figures, the settlement pass after the bet dialog, deletion, the first-run wizard, a bet entered
 * through the dialog and the closing-odds command. FormWithBets writes one won and one pending
 * single into the folder's database before startUp, so tests begin from an account of 1000 with
 * nothing booked. ModalScript answers each modal dialog in turn, and the scripted prompter
 * supplies answers and records errors. Results are then read from accountBalance, the grid rows
 * and the statistics labels.
 */
#include "MainFormFixture.h"

#include "app/BetListController.h"
#include "core/IniFile.h"
#include "app/ToolbarPanel.h"
#include "betlist/BetListView.h"
#include "betlist/BetRows.h"
#include "betlist/StatPanel.h"
#include "db/Database.h"
#include "journal/ClosingOdds.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace
{
// A program folder whose database holds a few bets before the program starts.
struct FormWithBets : MainFormHarness {
    BetWorld world;
    // Ids of the two bets, kept so tests can find their rows in the grid.
    int won = 0, pending = 0;

    FormWithBets()
    {
        Database db;
        db.open(folder.databasePath());
        world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        // Once booked, this bet returns 185 (a stake of 100 at 1.85), the amount later tests add
        // to the 1000.
        won = makeSingle(db, world, 1.85, 100, 1.85);
        pending = makeSingle(db, world, 2.0, 50);
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
    }

    QString stat(const char* name) const
    {
        QLabel* l = form->betList()->Stats->label(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
};
} // namespace

TEST(MainFormBetList, StartUpSettlesNothingButListsTheBetsWithTheirFigures)
{
    FormWithBets f;
    BetListView* grid = f.form->betList()->Grid;
    ASSERT_NE(grid->rows(), nullptr);
    // Start-up lists both bets but books neither, so the balance stays at 1000.
    EXPECT_EQ(grid->rows()->count(), 2);
    EXPECT_EQ(f.stat("Panel2"), "2");
    EXPECT_EQ(f.stat("Panel6"), "1");
    // The money summary: the account's 1000 and the pending stake of 50.
    EXPECT_EQ(f.stat("MoneyPanel1"), "1000 USD");
    EXPECT_EQ(f.stat("MoneyPanel2"), "50 USD");
    EXPECT_EQ(f.stat("MoneyPanel3"), "1050 USD");
}

TEST(MainFormBetList, ClosingTheBetDialogSettlesAndRefreshes)
{
    FormWithBets f;
    // The won bet was entered before the program ran; the pass after the dialog books it.
    ModalScript script({[](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }});
    f.form->Panel1->AddSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    // 1000 plus the won bet's 185 gives 1185.
    EXPECT_DOUBLE_EQ(accountBalance(f.ctx.db, f.world.account), 1185);
    EXPECT_EQ(f.stat("MoneyPanel1"), "1185 USD");
}

TEST(MainFormBetList, SystemsBeyondTheLegLimitAreNamedAfterThePass)
{
    FormWithBets f;
    // Twenty-one legs at 1.5 exceed the leg limit. The pass reports this bet's id after a language
    // text and skips it.
    const int oversized =
        makeMultiLeg(f.ctx.db, f.world, BetSystem, QList<double>(21, 1.5), QList<double>(21, 1.5), 10, 2);
    ModalScript script({[](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }});
    f.form->Panel1->AddSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(f.prompter.errors(), QStringList{f.ctx.lang[886] + QStringLiteral(" %1").arg(oversized)});
    // The other bets are still booked.
    EXPECT_DOUBLE_EQ(accountBalance(f.ctx.db, f.world.account), 1185);
}

TEST(MainFormBetList, DeletingFromThePopupReversesTheMoneyAndRefreshes)
{
    FormWithBets f;
    BetListView* grid = f.form->betList()->Grid;
    int pendingRow = -1;
    for (int row = 0; row < grid->rows()->count(); ++row) {
        if (grid->rows()->text(row, BetCol::Id).toInt() == f.pending) {
            pendingRow = row;
        }
    }
    ASSERT_GE(pendingRow, 0);
    grid->setCurrentRow(pendingRow);
    // The queued true answers the confirmation question asked before the bet is removed.
    f.prompter.answers.enqueue(true);
    Q_EMIT grid->deleteRequested(f.pending);
    EXPECT_EQ(grid->rows()->count(), 1);
    // Removing the pending bet returns its stake, so 1000 becomes 1050 and nothing stays pending.
    EXPECT_DOUBLE_EQ(accountBalance(f.ctx.db, f.world.account), 1050);
    EXPECT_EQ(f.stat("MoneyPanel2"), "0 USD");
}

TEST(MainFormBetList, FirstRunWizardOpensAfterStartUpAndItsCancelOpensNothingMore)
{
    ProgramFolder folder;
    WriteOption(folder.iniPath(), QStringLiteral("Master"), 1);
    QStringList opened;
    ModalScript script({[&](QWidget* w) {
        opened << QLatin1String(w->metaObject()->className());
        static_cast<QDialog*>(w)->reject();
    }});
    ScriptedPrompter prompter;
    AppContext ctx;
    ctx.prompter = &prompter;
    TMainForm form(ctx);
    // startUp returns before the wizard opens. WaitUntil lets the event loop bring it up.
    ASSERT_TRUE(form.startUp(folder.dir(), 0));
    EXPECT_TRUE(WaitUntil([&] { return script.remaining() == 0; }));
    // Only the wizard opens. Cancelling it leads to no further dialog and writes Master back as 0.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TMasterForm")});
    EXPECT_EQ(folder.option(QStringLiteral("Master")), "0");
}

TEST(MainFormBetList, ASingleEnteredThroughTheDialogIsSettledListedAndCounted)
{
    ProgramFolder folder;
    // The inner scope destroys the Database before the harness's form opens the same file from
    // this folder.
    BetWorld world;
    {
        Database db;
        db.open(folder.databasePath());
        world = BetWorld::make(db, QStringLiteral("USD"), 1000);
    }
    MainFormHarness h;
    ASSERT_TRUE(h.form->startUp(folder.dir(), 0));
    ModalScript script({[](QWidget* dialog) {
        // Sets the text of an editable combo box found by its object name.
        auto name = [&](const char* box, const QString& text) {
            dialog->findChild<QComboBox*>(QLatin1String(box))->setEditText(text);
        };
        name("SportComboBox", QStringLiteral("Football"));
        name("ChampComboBox", QStringLiteral("Premier League"));
        name("Team1ComboBox", QStringLiteral("Arsenal"));
        name("Team2ComboBox", QStringLiteral("Chelsea"));
        name("BaseComboBox", QStringLiteral("1X2"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("1.85"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("100"));
        dialog->findChild<QComboBox*>(QStringLiteral("OutComboBox"))->setCurrentIndex(1); // won
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }});
    h.form->Panel1->AddSpeedButton->click();
    ASSERT_EQ(script.remaining(), 0);
    EXPECT_TRUE(h.prompter.errors().isEmpty()) << h.prompter.errors().join('|').toStdString();
    // The stake left the account on saving; the pass after the dialog booked the win.
    EXPECT_DOUBLE_EQ(accountBalance(h.ctx.db, world.account), 1085);
    BetListView* grid = h.form->betList()->Grid;
    ASSERT_EQ(grid->rows()->count(), 1);
    // The new bet becomes the current row.
    EXPECT_EQ(grid->currentRow(), 0);
    auto stat = [&](const char* label) {
        return h.form->betList()->Stats->label(QLatin1String(label))->text();
    };
    EXPECT_EQ(stat("Panel3"), "1");
    // The profit of +85 is the 185 paid back minus the stake of 100.
    EXPECT_EQ(stat("Panel8"), "+85");
    EXPECT_EQ(stat("MoneyPanel1"), "1085 USD");
}

TEST(MainFormBetList, TheListsClosingOddsCommandAsksForTheCloseAndKeepsItWithTheBet)
{
    FormWithBets f;
    BetListView* grid = f.form->betList()->Grid;
    int wonRow = -1;
    for (int row = 0; row < grid->rows()->count(); ++row) {
        if (grid->rows()->text(row, BetCol::Id).toInt() == f.won) {
            wonRow = row;
        }
    }
    ASSERT_GE(wonRow, 0);
    grid->setCurrentRow(wonRow);
    // The menu is built for the current row, which is why the won bet's row is selected first.
    grid->preparePopupMenu();
    auto* command = grid->popupMenu()->findChild<QAction*>(QStringLiteral("SetClosing"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), f.ctx.lang[1344]);
    // No odds first: the question comes again; then 1,80.
    f.prompter.inputs.enqueue(QStringLiteral("abc"));
    f.prompter.inputs.enqueue(QStringLiteral("1,80"));
    command->trigger();
    // "abc" is not odds, so one error is shown and the question comes again. The comma in "1,80"
    // is accepted, giving 1.8.
    EXPECT_EQ(f.prompter.errors(), QStringList{f.ctx.lang[1342]});
    ASSERT_TRUE(ClosingOddsOf(f.ctx.db, f.won, 0).has_value());
    EXPECT_DOUBLE_EQ(ClosingOddsOf(f.ctx.db, f.won, 0)->odds, 1.8);
    // Asked again, an empty answer forgets it.
    f.prompter.inputs.enqueue(QString());
    command->trigger();
    EXPECT_FALSE(ClosingOddsOf(f.ctx.db, f.won, 0).has_value());
}
