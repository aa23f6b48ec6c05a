/*
 * Tests the calculator dialog that sets outcomes, scores, notes and closing odds for pending bets,
 * driving it only through real clicks and keystrokes on its grid. SetUp builds three single bets
 * that the form groups into two rows, one per event, market and bookmaker. The helpers find the
 * live cell editor, open the outcome list and type into text cells. Each test ends by pressing OK
 * or Cancel and then reads the journal back, sometimes after a settlement pass, to check what the
 * form wrote or left alone.
 */
#include "calc/TCalcForm.h"

#include "calc/EventCalcModel.h"
#include "core/Settings.h"
#include "journal/ClosingOdds.h"
#include "journal/Settlement.h"
#include "support/EventLog.h"
#include "support/DialogDriver.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// The calculator on two events at one bookmaker (two singles on the first) and the first
// event again at a second bookmaker, driven by mouse and keyboard.
class TCalcFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database& db = t.db();
        // single1 and single2 are both made in w, so they share its event, market and bookmaker
        // and fold into one row.
        w = BetWorld::make(db);
        single1 = makeSingle(db, w, 1.8, 10);
        single2 = makeSingle(db, w, 2.2, 10);
        // Copying w keeps the event and market and replaces only the bookmaker and account, so the
        // third bet makes a second row for the same event.
        elsewhere = w;
        elsewhere.bookie = makeBookmaker(db, QStringLiteral("Other"));
        elsewhere.account = makeAccount(db, elsewhere.bookie);
        other = makeSingle(db, elsewhere, 1.9, 20);
        // The form has to be shown and exposed before clicks and key presses can reach it; if it
        // never appears, setup fails here.
        form = std::make_unique<TCalcForm>(t.ctx(), ReadPendingEvents(db));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QTableView* view() const { return form->ScrollBox1; }
    // The editor the view shows now (closed ones wait hidden for their deletion).
    template <class E> E* openEditor() const
    {
        // Closed editors stay as hidden children of the viewport until their deferred deletion, so
        // only a visible one counts; with none open this returns null, which the callers assert
        // against.
        for (E* e : view()->viewport()->findChildren<E*>()) {
            if (e->isVisible()) {
                return e;
            }
        }
        return nullptr;
    }
    // Clicks the row's outcome cell, opens its list (Alt+Down) and picks the choice `steps`
    // entries further down with the arrow keys and Enter.
    void chooseOutcome(int row, int steps)
    {
        clickCell(view(), row, EventCalcModel::OutcomeColumn);
        auto* box = openEditor<QComboBox>();
        // A failed ASSERT here ends only this helper and not the test, as gtest fatal failures do
        // in subroutines, so the test's later checks still run and report the fallout.
        ASSERT_NE(box, nullptr);
        // Alt+Down opens the combo's popup, and the arrows then move from the current choice, so
        // steps counts from what the row shows now: from pending, 1 reaches won and 2 reaches
        // lost, as the tests' remarks say.
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->view()->isVisible());
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(box->view(), Qt::Key_Down);
        }
        QTest::keyClick(box->view(), Qt::Key_Return);
    }
    // Presses a key where the keyboard is: the open editor, else the grid.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        // The focus widget can be null or can belong to another window, as after a popup closes;
        // then the key goes to the visible editor if there is one, else to the grid itself.
        if (!target || !form->isAncestorOf(target)) {
            QWidget* editor = openEditor<QWidget>();
            target = editor ? editor : view();
        }
        QTest::keyClick(target, key);
    }
    // Clicks a text cell of the row and types into its editor.
    void type(int row, int column, const QString& text)
    {
        clickCell(view(), row, column);
        auto* edit = openEditor<QLineEdit>();
        ASSERT_NE(edit, nullptr);
        // Selecting all first makes the typed text replace the cell's old content instead of
        // adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return form->model()->index(row, column).data(role);
    }

    TestContext t;
    BetWorld w, elsewhere;
    int single1 = 0, single2 = 0, other = 0;
    std::unique_ptr<TCalcForm> form;
};

} // namespace

TEST_F(TCalcFormTest, ShowsOneRowPerEventMarketAndBookmaker)
{
    // The tester checks the model's consistency for as long as it lives, and Fatal mode stops at
    // the first broken rule.
    QAbstractItemModelTester tester(form->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(form->windowTitle(), t.ctx().lang[170]);
    EXPECT_EQ(form->Button1->text(), t.ctx().lang[6]);
    EXPECT_EQ(form->PasteSpeedButton->toolTip(), t.ctx().lang[179]);
    ASSERT_EQ(form->model()->rowCount(), 2);
    // The event cell stacks sport with date, both teams, market and bookmaker, one per line.
    EXPECT_EQ(cell(0, EventCalcModel::EventColumn).toString(),
              QStringLiteral("Football   2024-03-01\nArsenal\nChelsea\n1X2\nBookie"));
    EXPECT_TRUE(cell(1, EventCalcModel::EventColumn).toString().endsWith(QStringLiteral("\nOther")));
    EXPECT_EQ(cell(0, EventCalcModel::OutcomeColumn).toString(), t.ctx().lang[173]);
    EXPECT_EQ(form->model()->headerData(EventCalcModel::ScoreColumn, Qt::Horizontal).toString(),
              t.ctx().lang[171]);
    EXPECT_EQ(cell(0, 0, Qt::BackgroundRole).value<QBrush>().color(),
              ColorFromWin(t.ctx().settings.PenColor));
}

TEST_F(TCalcFormTest, ChosenOutcomesAreWrittenAndTheSettlementPassBooksThem)
{
    chooseOutcome(0, 1); // won
    EXPECT_EQ(cell(0, EventCalcModel::OutcomeColumn).toString(), t.ctx().lang[174]);
    EXPECT_EQ(cell(0, EventCalcModel::NoteColumn, Qt::BackgroundRole).value<QBrush>().color(),
              ColorFromWin(t.ctx().settings.WinColor));
    type(0, EventCalcModel::ScoreColumn, QStringLiteral("2:1"));
    type(0, EventCalcModel::NoteColumn, QStringLiteral("late goal"));
    chooseOutcome(1, 2); // lost
    EXPECT_EQ(cell(1, EventCalcModel::OutcomeColumn).toString(), t.ctx().lang[175]);
    // The second score is still being typed when OK is pressed.
    type(1, EventCalcModel::ScoreColumn, QStringLiteral("2:"));
    // OK is pressed while the score editor is still open; the check on other's result below
    // expects the half-typed "2:" to be committed.
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_EQ(form->result(), QDialog::Accepted);
    // All three bets are reported in one notification rather than one per bet.
    EXPECT_EQ(t.events().bets.size(), 1);
    EXPECT_TRUE(t.prompter().errors().isEmpty());
    const BetRecord first = ReadBet(t.db(), single1).at(0);
    EXPECT_EQ(first.result, QStringLiteral("2:1"));
    EXPECT_EQ(first.note, QStringLiteral("late goal"));
    // The row's score reaches both bets of row 0, while the note lands only on single1, as the
    // next check expects.
    EXPECT_EQ(ReadBet(t.db(), single2).at(0).result, QStringLiteral("2:1"));
    EXPECT_EQ(ReadBet(t.db(), single2).at(0).note, QString());
    EXPECT_EQ(ReadBet(t.db(), other).at(0).result, QStringLiteral("2:"));

    SettleBets(t.db());
    // 18 + 22 back at the first bookmaker; the lost 20 at the other gives nothing back.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1040);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), elsewhere.account), 1000);
}

TEST_F(TCalcFormTest, RowsLeftPendingAndTheScorePasteChangeNoBet)
{
    // The clipboard text has a leading space and a trailing newline, and the cell is expected to
    // show only "3:3".
    QApplication::clipboard()->setText(QStringLiteral(" 3:3\n"));
    // Clicking the note cell makes row 1 current, so the paste goes into that row's score.
    clickCell(view(), 1, EventCalcModel::NoteColumn);
    QTest::mouseClick(form->PasteSpeedButton, Qt::LeftButton);
    EXPECT_EQ(cell(1, EventCalcModel::ScoreColumn).toString(), QStringLiteral("3:3"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_EQ(form->result(), QDialog::Accepted);
    // A row left pending writes neither an outcome nor a result, even with a score pasted into it.
    for (int id : {single1, single2, other}) {
        EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, OutcomePending);
        EXPECT_EQ(ReadBet(t.db(), id).at(0).result, QString());
    }
}

TEST_F(TCalcFormTest, ArrowKeysThroughEveryOutcomeCellChangeNothing)
{
    // This click opens the outcome editor, so the keys that follow pass through open combo boxes
    // as well as the grid; press sends each one to wherever the focus is.
    clickCell(view(), 0, EventCalcModel::OutcomeColumn);
    // Down the outcome column and back up, then across the rows and back, twice over.
    for (int round = 0; round < 2; ++round) {
        for (Qt::Key key :
             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left,
              Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
            press(key);
        }
    }
    for (int row = 0; row < form->model()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, EventCalcModel::OutcomeColumn).toString(), t.ctx().lang[173]);
    }
    // Moving through the cells must not count as a choice, so the model reports no changes.
    EXPECT_FALSE(form->model()->hasChanges());
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    EXPECT_EQ(form->result(), QDialog::Accepted);
    SettleBets(t.db());
    for (int id : {single1, single2, other}) {
        EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, OutcomePending);
    }
    // Both accounts still hold 1000 because settlement found no bet to settle.
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), w.account), 1000);
    EXPECT_DOUBLE_EQ(accountBalance(t.db(), elsewhere.account), 1000);
}

TEST_F(TCalcFormTest, CancelAsksBeforeDroppingChoicesAndWritesNothing)
{
    // Nothing changed: Cancel closes at once.
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // shown records every prompt, so an empty list means no question was asked.
    EXPECT_TRUE(t.prompter().shown.isEmpty());

    // The first form was rejected and closed, so a fresh one is built, shown and waited for before
    // more input.
    form = std::make_unique<TCalcForm>(t.ctx(), ReadPendingEvents(t.db()));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    chooseOutcome(1, 2); // lost
    type(0, EventCalcModel::NoteColumn, QStringLiteral("check"));
    // The scripted prompter answers the next question with the queued value; false stands for
    // "No".
    t.prompter().answers.enqueue(false);
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    ASSERT_EQ(t.prompter().shown.size(), 1);
    EXPECT_EQ(t.prompter().last().kind, QStringLiteral("ask"));
    EXPECT_EQ(t.prompter().last().text, t.ctx().lang[1160]);
    EXPECT_TRUE(form->isVisible()); // "No" keeps the choices to go on with

    t.prompter().answers.enqueue(true);
    // Escape goes through the same question as Cancel, hence the second prompt; the queued true
    // lets the form close as Rejected.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(t.prompter().shown.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Neither the lost outcome chosen on row 1 nor the note typed on row 0 was written.
    for (int id : {single1, single2, other}) {
        EXPECT_DOUBLE_EQ(ReadBet(t.db(), id).at(0).outcome, OutcomePending);
        EXPECT_EQ(ReadBet(t.db(), id).at(0).note, QString());
    }
}

TEST_F(TCalcFormTest, AClosingPriceTypedOnARowGoesToEveryBetOfItsEventMarketAndBookmaker)
{
    // Odds that are no odds are refused, the dialog stays open and nothing is written.
    type(0, EventCalcModel::ClosingColumn, QStringLiteral("abc"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    // errors() must hold exactly one message, the one for unreadable odds.
    EXPECT_EQ(t.prompter().errors(), QStringList{t.ctx().lang[1342]});
    EXPECT_TRUE(ReadClosingOdds(t.db()).isEmpty());

    // A comma is accepted as the decimal separator, so "1,75" is read as 1.75.
    type(0, EventCalcModel::ClosingColumn, QStringLiteral("1,75"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QList<ClosingOdds> closes = ReadClosingOdds(t.db());
    // Row 0 stands for single1 and single2, so one typed close gives two closing rows in bet
    // order, while other at the second bookmaker gets none.
    ASSERT_EQ(closes.size(), 2);
    EXPECT_EQ(closes[0].betId, single1);
    EXPECT_EQ(closes[1].betId, single2);
    EXPECT_DOUBLE_EQ(closes[1].odds, 1.75);
    // Still pending: only the close was written, and the list hears of both bets.
    EXPECT_DOUBLE_EQ(ReadBet(t.db(), single1).at(0).outcome, OutcomePending);
    ASSERT_EQ(t.events().bets.size(), 1);
    EXPECT_EQ(t.events().lastIds(), QList<int>({single1, single2}));
}
