// The main window's list follows what dialogs and window-side steps announce, not flags they
// leave behind.
#include "MainFormFixture.h"

#include "app/BetListController.h"
#include "app/ToolbarPanel.h"
#include "betlist/BetListView.h"
#include "betlist/BetRows.h"
#include "betlist/StatPanel.h"
#include "db/Database.h"
#include "journal/BetCommands.h"
#include "journal/Settlement.h"
#include "money/TAddBookForm.h"
#include "support/DialogDriver.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// A main window over a journal of the bets `fill` makes before the program starts.
struct EventsHarness : MainFormHarness {
    BetWorld world;

    template <class Fill> explicit EventsHarness(Fill fill)
    {
        // The fill callback writes into the database. The database is closed before startUp, so
        // the form reads a finished journal.
        Database db;
        db.open(folder.databasePath());
        world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        fill(db, world);
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
    }
    BetListView* grid() { return form->betList()->Grid; }
    // The row of a bet in the list; -1 when not listed.
    int rowOf(int betId)
    {
        const BetRows* rows = grid()->rows();
        // The null check sits in the loop condition, so with no rows at all the search also ends
        // at -1.
        for (int row = 0; rows && row < rows->count(); ++row) {
            if (rows->text(row, BetCol::Id).toInt() == betId) {
                return row;
            }
        }
        return -1;
    }
};
} // namespace

TEST(MainFormEvents, LeftoversOfAFailedPassBookedByTheNextPassShowInTheList)
{
    // A won bet left unbooked (as a failed pass leaves it) and a pending one for the calculator.
    int leftover = 0;
    EventsHarness h([&](Database& db, const BetWorld& w) {
        leftover = makeSingle(db, w, 1.85, 100, 1.85);
        makeSingle(db, w, 2.0, 50);
    });
    const int row = h.rowOf(leftover);
    ASSERT_GE(row, 0);
    // The payment text before any pass, kept to show that it changes.
    const QString unbooked = h.grid()->rows()->text(row, BetCol::Payment);

    // The event calculator is closed without deciding anything: the dialog changed no bet, but
    // the settlement pass after it books the leftover.
    ModalScript script({[](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }});
    h.form->Panel1->CalcSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(h.prompter.errors().isEmpty());

    const int after = h.rowOf(leftover);
    ASSERT_GE(after, 0);
    EXPECT_NE(h.grid()->rows()->text(after, BetCol::Payment), unbooked);
    // 85 is the profit of 100 at 1.85. The balance of 1185 adds back the 185 returned.
    EXPECT_EQ(h.grid()->rows()->text(after, BetCol::Payment), QStringLiteral("85"));
    EXPECT_EQ(h.form->betList()->Stats->label(QStringLiteral("MoneyPanel1"))->text(),
              QStringLiteral("1185 USD"));
}

TEST(MainFormEvents, AnAnnouncedBetShowsAsTheCurrentOne)
{
    EventsHarness h([](Database& db, const BetWorld& w) {
        makeSingle(db, w, 2.0, 10);
        makeSingle(db, w, 2.0, 20);
    });
    ASSERT_EQ(h.grid()->rows()->count(), 2);
    // What the bet dialog does on saving: the bet is written, then announced.
    const int saved = makeSingle(h.ctx.db, h.world, 3.0, 30);
    // The second argument names the bet to make current. A later test passes 0, which leaves the
    // selection where it was.
    Q_EMIT h.ctx.events.betsChanged({saved}, saved);
    ASSERT_EQ(h.grid()->rows()->count(), 3);
    EXPECT_EQ(h.grid()->currentBetId(), saved);
}

TEST(MainFormEvents, DeletingFromTheListLeavesTheFollowingBetCurrent)
{
    EventsHarness h([](Database& db, const BetWorld& w) {
        for (double stake : {10.0, 20.0, 30.0}) {
            makeSingle(db, w, 2.0, stake);
        }
    });
    ASSERT_EQ(h.grid()->rows()->count(), 3);
    h.grid()->setCurrentRow(0);
    const int doomed = h.grid()->currentBetId();
    const int following = h.grid()->rows()->text(1, BetCol::Id).toInt();
    // The queued true confirms the deletion.
    h.prompter.answers << true;
    Q_EMIT h.grid()->deleteRequested(doomed);
    ASSERT_EQ(h.grid()->rows()->count(), 2);
    EXPECT_EQ(h.rowOf(doomed), -1);
    // The bet that stood in row 1 moves into the deleted bet's place and becomes current.
    EXPECT_EQ(h.grid()->currentBetId(), following);
}

TEST(MainFormEvents, AChangedBetIsPutInPlaceKeepingTheSelectionAndWhatTheListShows)
{
    QList<int> bets;
    EventsHarness h([&](Database& db, const BetWorld& w) {
        for (int k = 0; k < 60; ++k) {
            bets << makeSingle(db, w, 2.0, 10 + k);
        }
    });
    ASSERT_EQ(h.grid()->rows()->count(), 60);
    BetListView* grid = h.grid();
    // The view scrolled into the middle of the list, a bet there current.
    grid->verticalScrollBar()->setValue(grid->rowTop(30) + 7);
    grid->setCurrentRow(32);
    const int current = grid->currentBetId();
    const BetListView::Anchor before = grid->anchor();
    // The anchor's offset from the viewport's top is recorded so the test can show it does not
    // move.
    const int anchorOnScreen = grid->rowTop(h.rowOf(before.betId)) - grid->verticalScrollBar()->value();
    const BetList* list = h.ctx.list.get();

    // An older bet below the view is settled, a new one is saved above it.
    const int older = bets.first();
    // The oldest bet gets a result and SettleBets books it. A new bet is then written and
    // announced with 0, so no bet is to be made current.
    ASSERT_TRUE(ApplyEventOutcome(h.ctx, older, 0, QString(), QStringLiteral("1:0"), 1));
    SettleBets(h.ctx);
    const int saved = makeSingle(h.ctx.db, h.world, 3.0, 30);
    Q_EMIT h.ctx.events.betsChanged({saved}, 0);

    // Getting back the same BetList object shows the change was merged into the existing list and
    // not read whole.
    EXPECT_EQ(h.ctx.list.get(), list) << "the list was read whole";
    ASSERT_EQ(grid->rows()->count(), 61);
    EXPECT_EQ(h.rowOf(saved), 0);
    // The stake of 10 at 2.0, now won, shows a payment of 10.
    EXPECT_EQ(grid->rows()->text(h.rowOf(older), BetCol::Payment), QStringLiteral("10"));
    EXPECT_EQ(grid->currentBetId(), current);
    EXPECT_EQ(grid->anchor().betId, before.betId);
    // The anchor row keeps its offset on screen, even though a row was added above it.
    EXPECT_EQ(grid->rowTop(h.rowOf(before.betId)) - grid->verticalScrollBar()->value(), anchorOnScreen);
}

TEST(MainFormEvents, ASavedBetNamedByTheChangeIsBroughtIntoSight)
{
    EventsHarness h([](Database& db, const BetWorld& w) {
        for (int k = 0; k < 60; ++k) {
            makeSingle(db, w, 2.0, 10 + k);
        }
    });
    BetListView* grid = h.grid();
    // The view is scrolled away from the top. Naming the saved bet as current must scroll back to
    // it in row 0, where the scroll value is 0.
    grid->verticalScrollBar()->setValue(grid->rowTop(30));
    const int saved = makeSingle(h.ctx.db, h.world, 3.0, 30);
    Q_EMIT h.ctx.events.betsChanged({saved}, saved);
    ASSERT_EQ(h.rowOf(saved), 0);
    EXPECT_EQ(grid->currentBetId(), saved);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST(MainFormEvents, TheBookmakerWindowsChangesShowWhileItIsOpen)
{
    int bet = 0;
    EventsHarness h([&](Database& db, const BetWorld& w) { bet = makeSingle(db, w, 2.0, 10); });
    auto money = [&] { return h.form->betList()->Stats->label(QStringLiteral("MoneyPanel1"))->text(); };
    auto bookie = [&] { return h.grid()->rows()->text(h.rowOf(bet), BetCol::Bookie); };
    ASSERT_EQ(bookie(), QStringLiteral("Bookie"));
    QString moneyAfterCorrection, bookieAfterRename;
    // Button9 asks for an amount, answered 1500 from the prompter queue, and the money label must
    // show it while the manager is still open. Button5 opens TAddBookForm, which NextDialog fills
    // with Omega, and the grid's bookie column must show the new name before the manager closes.
    ModalScript script({[&](QWidget* manager) {
        h.prompter.inputs << QStringLiteral("1500");
        manager->findChild<QPushButton*>(QStringLiteral("Button9"))->click();
        moneyAfterCorrection = money();
        NextDialog<TAddBookForm> rename([](TAddBookForm* f) {
            f->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Omega"));
            f->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        manager->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
        bookieAfterRename = bookie();
        static_cast<QDialog*>(manager)->accept();
    }});
    h.form->Panel1->BookSpeedButton->click();
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(h.prompter.errors().isEmpty());
    EXPECT_EQ(moneyAfterCorrection, QStringLiteral("1500 USD"));
    EXPECT_EQ(bookieAfterRename, QStringLiteral("Omega"));
}

TEST(MainFormEvents, WhatAnotherProgramWroteShowsWhenTheWindowLooksAgain)
{
    EventsHarness h([](Database& db, const BetWorld& w) { makeSingle(db, w, 2.0, 10); });
    ASSERT_EQ(h.grid()->rows()->count(), 1);
    const BetList* before = h.ctx.list.get();
    h.form->followForeignWrites();
    // When nothing was written by others, the same list object is kept.
    EXPECT_EQ(h.ctx.list.get(), before) << "nothing was written, nothing is read";

    // A second connection, as a tool would hold it, writes a won bet.
    Database other;
    // A second connection writes outside the form, so only followForeignWrites can bring the
    // change in.
    ASSERT_TRUE(other.open(h.folder.databasePath()));
    const int written = makeSingle(other, h.world, 3.0, 20, 3.0);
    other.close();
    h.form->followForeignWrites();
    ASSERT_EQ(h.grid()->rows()->count(), 2);
    EXPECT_GE(h.rowOf(written), 0);
    // The pass that follows booked the won bet.
    EXPECT_EQ(h.grid()->rows()->text(h.rowOf(written), BetCol::Payment), QStringLiteral("40"));
}
