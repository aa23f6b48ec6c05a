/*
 * Checks the card list view against a fixed set of fake rows, one of each kind of card. The
 * fixture fills the rows and builds views in a given card layout. Each test then drives the view
 * with synthetic mouse, key and wheel events, menu actions or direct calls. It checks row
 * geometry, folding, the current row, the signals caught by Spy, and the values written back into
 * the rows. The last test paints every card in each layout into images and samples pixels.
 */
#include "betlist/BetListView.h"

#include "betlist/BetCardDelegate.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardSamples.h"
#include "betlist/CardTestSupport.h"
#include "support/FakeBetRows.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{

// Records the arguments of each emission of a signal with int arguments.
class Spy
{
public:
    // Each emission stores its arguments as one list of ints, so only signals whose arguments
    // convert to int can be spied on. The connection lives as long as the view, so the spy must
    // stay alive while the view can still emit.
    template <typename... Args> Spy(BetListView* view, void (BetListView::*signal)(Args...))
    {
        QObject::connect(view, signal, view, [this](Args... args) { m_calls.append(QList<int>{args...}); });
    }
    int count() const { return static_cast<int>(m_calls.size()); }
    const QList<int>& at(int i) const { return m_calls.at(i); }
    const QList<int>& last() const { return m_calls.last(); }

private:
    QList<QList<int>> m_calls;
};

// Every kind of card: singles in each outcome, exchange and live marks, combinations, a
// surebet and a bonus credit.
void FillEveryCard(FakeBetRows& rows, const Settings& s)
{
    // The rows are added in a fixed order that the tests index by: row 0 is this pending single
    // (id 11), rows 1 to 5 are settled singles (ids 12 to 16), row 6 the express (20), 7 the sure
    // multi (21), 8 the system (22), 9 the surebet (23) and 10 the bonus (24).
    samples::Single pending;
    pending.id = 11;
    pending.potential = QStringLiteral("12.5");
    pending.side = QStringLiteral("1");
    pending.live = QStringLiteral("True");
    rows.add(pending.row(s));
    struct Settled {
        QString outcome, payment, score;
    };
    // Each entry gives the outcome, payment and score of one settled single: a win, a loss, a
    // refund and two partial results.
    const Settled settled[] = {{"1.85", "8.5", "2:1"},
                               {"0", "-10", "0:1"},
                               {"1", "0", "1:1"},
                               {"1.425", "4.25", "1:0"},
                               {"0.5", "-5", "0:0"}};
    int id = 12;
    for (const Settled& s2 : settled) {
        samples::Single bet;
        bet.id = id++;
        bet.outcome = s2.outcome;
        bet.payment = s2.payment;
        bet.score = s2.score;
        // id has already been incremented here, so the first bet (id 12) tests 13 and gets side
        // "2". Ids 12, 14 and 16 get "2", and ids 13 and 15 get "0".
        bet.side = id % 2 ? QStringLiteral("2") : QStringLiteral("0");
        rows.add(bet.row(s));
    }
    samples::MultiLeg express;
    express.id = 20;
    rows.add(express.row());
    samples::MultiLeg sure;
    sure.id = 21;
    // Both legs won at full probability, so the payment is positive and the card takes the win
    // colour.
    sure.odds = {"1.5", "1.4"};
    sure.outcomes = {"1.5", "1.4"};
    sure.probs = {"100", "100"};
    sure.scores = {"3:0", "2:0"};
    sure.payment = QStringLiteral("11");
    sure.colour = s.WinColor;
    rows.add(sure.row());
    samples::MultiLeg system;
    system.id = 22;
    // A system with four legs, one of them lost (outcome "0").
    system.type = 3;
    system.odds = {"1.5", "2.1", "1.8", "1.7"};
    system.outcomes = {"1.5", "2.1", "0", "1.7"};
    system.probs = {"0", "0", "0", "0"};
    system.scores = {"1:0", "2:1", "0:0", "3:1"};
    system.payment = QStringLiteral("12.3");
    system.colour = s.WinColor;
    rows.add(system.row());
    rows.add(samples::SurebetRow(23));
    rows.add(samples::BonusRow(24));
}

class BetListViewTest : public ::testing::Test
{
protected:
    // The language and precision are set before the rows are filled, because each single's row is
    // built from these settings.
    BetListViewTest()
    {
        ctx().lang = cardtest::Texts();
        ctx().settings.Precision = -2;
        FillEveryCard(rows, ctx().settings);
    }

    AppContext& ctx() { return test.ctx(); }

    // The press goes to the viewport, where the view handles the mouse, with the button also given
    // as the only held button.
    void press(BetListView& view, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseButtonPress, pos, view.viewport()->mapToGlobal(pos), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Key presses go to the view itself, not its viewport.
    void key(BetListView& view, Qt::Key k)
    {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    // A view over the rows, sized so that it scrolls.
    std::unique_ptr<BetListView> makeView(int layout)
    {
        ctx().settings.GridLayout = layout;
        auto view = std::make_unique<BetListView>(ctx());
        // With a height of 200 the eleven cards do not fit, so the scroll bar has a range.
        view->resize(760, 200);
        // The rows are set before show, so the first layout already uses them.
        view->setRows(&rows);
        view->show();
        return view;
    }

    TestContext test;
    FakeBetRows rows;
};

TEST_F(BetListViewTest, RowsFollowEachOtherWithALineBetween)
{
    auto view = makeView(1);
    // In layout 1 each row starts one pixel below the end of the previous one. The content height
    // is the sum of every row's height plus one line each.
    int expected = 0;
    for (int row = 0; row < rows.count(); ++row) {
        EXPECT_EQ(view->rowTop(row), expected);
        expected +=
            RowHeight(1, rows.text(row, BetCol::Type).toInt(), rows.text(row, BetCol::Legs).toInt()) + 1;
    }
    EXPECT_EQ(view->contentHeight(), expected);
    // Row 0 is 45 high in layout 1, so y = 45 is the line under it and still maps to row 0, while
    // y = 46 is the top of row 1.
    EXPECT_EQ(view->rowAtViewport(QPoint(10, 0)), 0);
    EXPECT_EQ(view->rowAtViewport(QPoint(10, 45)), 0); // the line under row 0
    EXPECT_EQ(view->rowAtViewport(QPoint(10, 46)), 1);
}

TEST_F(BetListViewTest, Layout3FoldsOnLoadAndAClickLeftOfTheSignToggles)
{
    auto view = makeView(3);
    // Row 6 is the express added in FillEveryCard.
    const int express = 6; // an express of three legs
    ASSERT_EQ(rows.text(express, BetCol::Type), QStringLiteral("2"));
    // On load, layout 3 folds every row to 14 pixels plus the line, so eleven rows give 11 × 15 =
    // 165.
    EXPECT_EQ(view->contentHeight(), rows.count() * (14 + 1));
    const int top = view->rowTop(express);
    const int before = view->contentHeight();

    // A press at x = 25 is past the fold sign: it makes the row current but does not change the
    // height or the folded state.
    press(*view, QPoint(25, top + 5));
    EXPECT_EQ(view->contentHeight(), before);
    EXPECT_EQ(rows.text(express, BetCol::Folded), QStringLiteral("0"));
    EXPECT_EQ(view->currentRow(), express);

    // A press at x = 5 is left of the sign and unfolds the row. The content grows by the unfolded
    // height minus the 14 of the folded row.
    press(*view, QPoint(5, top + 5));
    const int unfolded = RowHeight(3, 2, 3);
    EXPECT_EQ(view->contentHeight(), before + unfolded - 14);
    EXPECT_EQ(view->rowHeight(express), unfolded);
    // After unfolding, the raw columns checked here hold "1", the unfolded height and the folded
    // height of 14.
    EXPECT_EQ(rows.text(express, 41), QStringLiteral("1"));
    EXPECT_EQ(rows.text(express, 39), QString::number(unfolded));
    EXPECT_EQ(rows.text(express, 40), QStringLiteral("14"));
    // Rows below move down: the next row starts one line below the unfolded card.
    EXPECT_EQ(view->rowTop(express + 1), top + unfolded + 1);

    // A second press at the same spot folds the row again and restores the first content height.
    press(*view, QPoint(5, top + 5));
    EXPECT_EQ(view->contentHeight(), before);
    EXPECT_EQ(rows.text(express, 41), QStringLiteral("0"));
}

TEST_F(BetListViewTest, OtherLayoutsDoNotFold)
{
    auto view = makeView(1);
    const int before = view->contentHeight();
    press(*view, QPoint(5, 5));
    EXPECT_EQ(view->contentHeight(), before);
    // No write reaches the rows at all, not even to a fold column.
    EXPECT_EQ(rows.writes, 0);
}

TEST_F(BetListViewTest, ArrowsAndWheelMoveByTheCurrentRowsHeightAndLine)
{
    auto view = makeView(1);
    Spy changed(view.get(), &BetListView::currentBetChanged);
    view->setCurrentRow(0);
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    key(*view, Qt::Key_Down);
    EXPECT_EQ(view->currentRow(), 1);
    // Moving down scrolls by row 0's 45 pixels plus the line, which puts row 1 (top 46) at the top
    // of the view.
    EXPECT_EQ(bar->value(), 46);
    key(*view, Qt::Key_Up);
    EXPECT_EQ(view->currentRow(), 0);
    EXPECT_EQ(bar->value(), 0);

    // An angle delta of -240 is two wheel steps of 120 downwards. Each step moves the current row
    // one down, so the row goes from 0 to 2 and the scroll bar to 2 × 46 = 92.
    QWheelEvent down(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(view->currentRow(), 2);
    EXPECT_EQ(bar->value(), 92);
    // The five emissions are setCurrentRow, Down, Up and one for each of the two wheel steps. The
    // last one carries row 2.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(changed.last().at(0), 2);

    // At the last row Down changes nothing.
    key(*view, Qt::Key_End);
    // End makes the last row current and scrolls to the bottom, the position that Down must leave
    // as it is.
    const int bottom = bar->value();
    key(*view, Qt::Key_Down);
    EXPECT_EQ(view->currentRow(), rows.count() - 1);
    EXPECT_EQ(bar->value(), bottom);
}

TEST_F(BetListViewTest, ALegMenuItemNamesItsWholeTeamWhenTheNameHoldsTheSeparator)
{
    rows.clear();
    FakeBetRow express = samples::MultiLeg().row();
    express.bet.legs[0].team1 = QStringLiteral("Arsenal |=| Reserves");
    rows.add(express);
    auto view = makeView(1);
    view->setCurrentRow(0);
    view->preparePopupMenu();
    // Action 2 of the menu is "Back to pending". For a bet with several legs it carries a submenu
    // with one item per leg.
    QAction* toPending = view->popupMenu()->actions().at(2);
    ASSERT_NE(toPending->menu(), nullptr);
    const QList<QAction*> legs = toPending->menu()->actions();
    ASSERT_EQ(legs.size(), 3);
    // The team name holds "|=|", and it still appears whole in the leg's caption.
    EXPECT_EQ(legs[0]->text(), QStringLiteral("1. Football >> Arsenal |=| Reserves - Chelsea"));
    EXPECT_EQ(legs[1]->text(), QStringLiteral("2. Hockey >> Ak Bars - CSKA"));
    EXPECT_EQ(legs[2]->text(), QStringLiteral("3. Tennis >> Nadal - Federer"));
}

TEST_F(BetListViewTest, RightClickSelectsBeforeThePopupAndTheMenuActsOnThatRow)
{
    auto view = makeView(1);
    view->setCurrentRow(0);
    const int system = 8;
    // The press position is the row's content top converted to viewport coordinates by subtracting
    // the scroll value. The right button must make row 8 current before the menu is prepared.
    press(*view, QPoint(300, view->rowTop(system) + 3 - view->verticalScrollBar()->value()), Qt::RightButton);
    ASSERT_EQ(view->currentRow(), system);
    view->preparePopupMenu();
    const QMenu* menu = view->popupMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    QAction* exportBet = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("ExportBet")) {
            exportBet = a;
        }
    }
    ASSERT_NE(exportBet, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) {
        captions.append(a->text());
    }
    EXPECT_EQ(captions, (QStringList{"Edit bet", "Copy bet", "Back to pending", "Delete bet",
                                     "Leave out of reports", "Set closing odds…"}));

    Spy edit(view.get(), &BetListView::editBetRequested);
    Spy copy(view.get(), &BetListView::copyBetRequested);
    Spy remove(view.get(), &BetListView::deleteRequested);
    Spy pending(view.get(), &BetListView::toPendingRequested);
    Spy marked(view.get(), &BetListView::markToggled);
    // Edit, Copy and Delete each emit the id of row 8's bet, 22.
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    menu->actions().at(3)->trigger();
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0), 22);
    EXPECT_EQ(copy.at(0).at(0), 22);
    EXPECT_EQ(remove.at(0).at(0), 22);

    // Four legs: one sub-item per leg, captioned with the leg's description.
    QAction* toPending = menu->actions().at(2);
    ASSERT_NE(toPending->menu(), nullptr);
    const QList<QAction*> legs = toPending->menu()->actions();
    ASSERT_EQ(legs.size(), 4);
    EXPECT_EQ(legs[1]->text(), QStringLiteral("2. Hockey >> Ak Bars - CSKA"));
    // Triggering the parent action of a submenu emits nothing. Only a leg item asks for pending.
    toPending->trigger();
    EXPECT_EQ(pending.count(), 0);
    legs[1]->trigger();
    ASSERT_EQ(pending.count(), 1);
    EXPECT_EQ(pending.at(0).at(0), 22);
    // The second argument is the zero-based index of the chosen leg.
    EXPECT_EQ(pending.at(0).at(1), 1);

    exportBet->trigger();
    // The export action toggles the mark from "1" to "0" and emits markToggled once.
    EXPECT_EQ(rows.text(system, BetCol::Mark), QStringLiteral("0"));
    EXPECT_EQ(marked.count(), 1);
    // The caption follows the mark only after the menu is prepared again.
    view->preparePopupMenu();
    EXPECT_EQ(exportBet->text(), QStringLiteral("Put into reports"));
    exportBet->trigger();
    EXPECT_EQ(rows.text(system, BetCol::Mark), QStringLiteral("1"));

    // A single bet goes back to pending whole.
    view->setCurrentRow(0);
    view->preparePopupMenu();
    // For a single bet the action has no submenu. Triggering it sends the bet id with -1 as the
    // leg.
    EXPECT_EQ(toPending->menu(), nullptr);
    toPending->trigger();
    ASSERT_EQ(pending.count(), 2);
    EXPECT_EQ(pending.at(1).at(0), 11);
    EXPECT_EQ(pending.at(1).at(1), -1);
}

TEST_F(BetListViewTest, RowWithoutIdIgnoresTheMenu)
{
    // With an empty id cell, every action does nothing: no signal is emitted and the mark stays
    // "1".
    rows.setText(0, BetCol::Id, QString());
    auto view = makeView(1);
    view->setCurrentRow(0);
    view->preparePopupMenu();
    Spy edit(view.get(), &BetListView::editBetRequested);
    Spy marked(view.get(), &BetListView::markToggled);
    for (QAction* a : view->popupMenu()->actions()) {
        a->trigger();
    }
    EXPECT_EQ(edit.count(), 0);
    EXPECT_EQ(marked.count(), 0);
    EXPECT_EQ(rows.text(0, BetCol::Mark), QStringLiteral("1"));
}

TEST_F(BetListViewTest, DoubleClickAsksToEditTheBet)
{
    auto view = makeView(1);
    Spy edit(view.get(), &BetListView::editBetRequested);
    const QPoint pos(300, view->rowTop(1) + 10);
    // A real double click is a press followed by a double-click event, so both are sent. Row 1
    // holds the bet with id 12.
    press(*view, pos);
    QMouseEvent twice(QEvent::MouseButtonDblClick, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &twice);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0), 12);
}

TEST_F(BetListViewTest, HintIsTheNoteOfTheRowUnderTheMouse)
{
    auto view = makeView(1);
    const QPoint pos(300, 10);
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // The tooltip is the note of row 0, which lies under y = 10 while the view is not scrolled.
    EXPECT_EQ(view->viewport()->toolTip(), QStringLiteral("Derby@home form"));
}

TEST_F(BetListViewTest, AfterRefreshTheListScrollsToTheQuerysPositionTenMillisecondsLater)
{
    auto view = makeView(1);
    Spy changed(view.get(), &BetListView::currentBetChanged);
    ctx().ListScrollPos = 150;
    // The current row and its signal change at once. The scroll position from the context is
    // applied later from the event loop, so the scroll bar still reads 0 here.
    view->afterRefresh(5);
    EXPECT_EQ(view->currentRow(), 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0), 5);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    QElapsedTimer clock;
    clock.start();
    // Events are processed for at most two seconds, waiting for the deferred scroll to reach 150.
    while (view->verticalScrollBar()->value() != 150 && clock.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(view->verticalScrollBar()->value(), 150);

    // Without a bet to select, the first row becomes current.
    view->afterRefresh(-1);
    // Passing -1 makes row 0 current.
    EXPECT_EQ(view->currentRow(), 0);
}

TEST_F(BetListViewTest, ModelResetsReReadTheRows)
{
    auto view = makeView(1);
    QStringListModel model;
    // The view reads rows again when its model resets. setStringList resets the model and picks up
    // the added bonus row, which is 45 high plus the line: 46.
    view->setModel(&model);
    const int before = view->contentHeight();
    rows.add(samples::BonusRow(30));
    model.setStringList({QStringLiteral("x")});
    EXPECT_EQ(view->contentHeight(), before + 46);
}

TEST_F(BetListViewTest, SetLayoutChangesTheRowHeights)
{
    auto view = makeView(1);
    view->setLayout(2);
    EXPECT_EQ(view->cardLayout(), 2);
    EXPECT_EQ(view->rowHeight(0), 90);
    // A layout number outside 1 to 3 falls back to layout 1 and its 45-pixel rows. In layout 2 the
    // same row is 90 high.
    view->setLayout(9);
    EXPECT_EQ(view->cardLayout(), 1);
    EXPECT_EQ(view->rowHeight(0), 45);
}

TEST_F(BetListViewTest, SelectionLabelsOfTheCurrentRow)
{
    ctx().settings.MainCurrency = QStringLiteral("EUR");
    auto view = makeView(1);
    view->setCurrentRow(1); // won single: stake 10, payment 8.5
    SelectionLabels labels = view->selectionLabels();
    // Returned is the stake plus the payment: 10 + 8.5 = 18.5. With EUR as main currency no
    // conversion is needed.
    EXPECT_EQ(labels.returned, QStringLiteral("Returned: 18.5 EUR"));
    EXPECT_EQ(labels.stakeInMain, QStringLiteral("Stake in main currency: 10 EUR"));
    view->setCurrentRow(0); // pending: no returned amount yet
    labels = view->selectionLabels();
    EXPECT_TRUE(labels.returned.isEmpty());
    EXPECT_EQ(labels.stakeInMain, QStringLiteral("Stake in main currency: 10 EUR"));
    // Row 9, the surebet, shows neither label.
    view->setCurrentRow(9); // surebet
    labels = view->selectionLabels();
    EXPECT_TRUE(labels.returned.isEmpty());
    EXPECT_TRUE(labels.stakeInMain.isEmpty());

    // Another currency without rates: the converted part cannot be computed.
    ctx().settings.MainCurrency = QStringLiteral("USD");
    view->setCurrentRow(1);
    labels = view->selectionLabels();
    // With no rates loaded, the amount in USD is shown as "?" after the amount in the bet's own
    // currency.
    EXPECT_EQ(labels.returned, QStringLiteral("Returned: 18.5 EUR  (? USD)"));
}

// Paints every card in every layout into one image per layout for a look by eye, and checks
// a few pixels: the window face, the black line under each row and the selection frame.
TEST_F(BetListViewTest, PaintsEveryCardTypeInEveryLayout)
{
    for (int layout = 1; layout <= 3; ++layout) {
        if (layout == 3) {
            // For layout 3 these rows are unfolded through the raw column, so their full cards get
            // painted too. The rows keep this state for the view built at the end of the test.
            for (int row : {0, 6, 8, 9, 10}) {
                rows.setText(row, 41, QStringLiteral("1"));
            }
        }
        ctx().settings.GridLayout = layout;
        BetCardDelegate delegate(ctx());
        delegate.setRows(&rows);
        RowGeometry geometry;
        // The geometry gives each row's top and the total height for the image, as the view would
        // lay them out.
        geometry.reset(rows, layout);
        QImage image(CardWidth, geometry.totalHeight(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            for (int row = 0; row < rows.count(); ++row) {
                // Row 1 is painted as the selected card, so its frame shows the cursor colour.
                delegate.paintCard(&painter, QPoint(0, geometry.top(row)), row, row == 1);
            }
        }
        const QString path = QStringLiteral("/tmp/cards-layout%1.png").arg(layout);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        // Both the line under row 0 and the pixel row just above it are checked to be black.
        const int bottom0 = geometry.top(1) - 1;
        EXPECT_EQ(image.pixelColor(360, bottom0), QColor(Qt::black)) << layout;
        EXPECT_EQ(image.pixelColor(360, bottom0 - 1), QColor(Qt::black)) << layout;
        // Eight pixels into row 0 at the right edge shows the window face colour. The same spot on
        // the selected row 1 shows the cursor colour.
        EXPECT_EQ(image.pixelColor(CardWidth - 2, geometry.top(0) + 8), QColor(0xF0, 0xF0, 0xF0)) << layout;
        EXPECT_EQ(image.pixelColor(CardWidth - 2, geometry.top(1) + 8),
                  ColorFromWin(ctx().settings.CursorColor))
            << layout;
    }

    // The view paints the rows in sight.
    auto view = makeView(3);
    view->verticalScrollBar()->setValue(30);
    // After scrolling by 30, only a non-null grab is checked. The saved file is for looking at by
    // eye.
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    view->viewport()->grab().save(QStringLiteral("/tmp/cards-view.png"));
}

} // namespace
