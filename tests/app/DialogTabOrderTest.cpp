/*
 * Opens each dialog of the program on a started main window with a BetWorld journal and checks
 * that Tab moves through its controls in reading order. TabVisits follows the focus chain and
 * keeps the visible, enabled, Tab-focusable widgets of the window. For each neighbouring pair,
 * ExpectReadingOrder finds their nearest common ancestor and compares the two children of that
 * ancestor that hold them. It fails when the later stop reads before the earlier one.
 */
#include "analysis/TViewForm.h"
#include "app/TFindDBForm.h"
#include "app/TMasterForm.h"
#include "app/TSelectForm.h"
#include "calc/TCalcForm.h"
#include "calc/TVilkaForm.h"
#include "export/TForumForm.h"
#include "journal/PendingEvents.h"
#include "journal/TAddBetForm.h"
#include "money/TAccManForm.h"
#include "money/TAddBookForm.h"
#include "money/TBookManForm.h"
#include "money/TFinanceForm.h"
#include "money/TPurseForm.h"
#include "options/TOptionsForm.h"
#include "refdata/TEditorForm.h"
#include "support/Fixtures.h"
#include "widgets/TQueryForm.h"
#include "MainFormFixture.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// The controls Tab visits, in the order it visits them.
QList<QWidget*> TabVisits(QWidget* window)
{
    QList<QWidget*> visits;
    // The focus chain is circular, so stopping when it returns to the window visits each widget
    // once.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // A widget with a focus proxy passes focus on and is not a stop itself, and widgets of
        // other windows are left out.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->focusProxy() == nullptr && w->window() == window) {
            visits.append(w);
        }
    }
    return visits;
}

// The child of `ancestor` that holds `w` (or `w` itself).
QWidget* Below(QWidget* ancestor, QWidget* w)
{
    // Needs `ancestor` to be above `w`, since it climbs until the parent is `ancestor`.
    while (w->parentWidget() != ancestor) {
        w = w->parentWidget();
    }
    return w;
}

QWidget* CommonAncestor(QWidget* a, QWidget* b)
{
    // The search starts at a's parent, so `a` itself never counts. It returns null when the two
    // share no parent.
    for (QWidget* up = a->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (up->isAncestorOf(b)) {
            return up;
        }
    }
    return nullptr;
}

// Whether `x` reads before `y` among children of one parent: a row above, or left in the same row.
bool ReadsBefore(const QRect& x, const QRect& y)
{
    // x is a row above y when x ends above y's centre and y starts below x's centre. For example,
    // x over 0..20 and y over 30..50 gives 20 < 40 and 30 > 10.
    if (x.bottom() < y.center().y() && y.top() > x.center().y()) {
        return true;
    }
    // The two are in one row unless y lies wholly above x; then x must end at or left of where y
    // starts.
    const bool sameRow = !(y.bottom() < x.center().y() && x.top() > y.center().y());
    return sameRow && x.right() <= y.left();
}

// Each step of Tab goes on in reading order: never back up a row, never back to the left.
void ExpectReadingOrder(QWidget* window)
{
    const QList<QWidget*> visits = TabVisits(window);
    ASSERT_GT(visits.size(), 1);
    for (qsizetype i = 1; i < visits.size(); ++i) {
        QWidget* a = visits.at(i - 1);
        QWidget* b = visits.at(i);
        QWidget* common = CommonAncestor(a, b);
        // Nested or unrelated pairs have no sibling geometries to compare, so they are skipped.
        if (common == nullptr || a->isAncestorOf(b) || b->isAncestorOf(a)) {
            continue;
        }
        // Both rectangles are children of one parent, so their geometries share one coordinate
        // system.
        const QRect from = Below(common, a)->geometry();
        const QRect to = Below(common, b)->geometry();
        EXPECT_FALSE(ReadsBefore(to, from))
            << "Tab goes back from " << a->metaObject()->className() << " " << a->objectName().toStdString()
            << " to " << b->metaObject()->className() << " " << b->objectName().toStdString();
    }
}
} // namespace

TEST(DialogTabOrder, TabFollowsTheReadingOrderInEveryDialog)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    AppContext& ctx = h.ctx;
    BetWorld::make(ctx.db);
    const QList<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"bet", [&] { return new TAddBetForm(ctx, QString(), false, QString()); }},
        {"transfers", [&] { return new TFinanceForm(ctx); }},
        {"bookmakers", [&] { return new TBookManForm(ctx); }},
        {"purse", [&] { return new TPurseForm(ctx, QString()); }},
        {"account", [&] { return new TAccManForm(ctx, TAccManForm::Values{}); }},
        {"bookmaker", [&] { return new TAddBookForm(ctx, false, QString(), QString(), QString()); }},
        {"forum", [&] { return new TForumForm(ctx); }},
        {"options", [&] { return new TOptionsForm(ctx); }},
        {"editor", [&] { return new TEditorForm(ctx); }},
        {"event calculator", [&] { return new TCalcForm(ctx, ReadPendingEvents(ctx.db)); }},
        {"surebet calculator", [&] { return new TVilkaForm(ctx.lang); }},
        {"view", [&] { return new TViewForm(ctx); }},
        {"journals", [&] { return new TSelectForm(ctx); }},
        {"find journal", [&] { return new TFindDBForm(ctx, QStringLiteral("missing")); }},
        {"first start", [&] { return new TMasterForm(ctx); }},
        {"question",
         [&] {
             return new TQueryForm(ctx.lang, {QStringLiteral("a")}, QString(), QStringLiteral("?"),
                                   QStringLiteral("?"));
         }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        // Each dialog is deleted at the end of its pass, before the next opens.
        std::unique_ptr<QDialog> dialog(open());
        dialog->show();
        // Pending events are handled so the shown dialog has its layout and geometries before they
        // are read.
        QApplication::processEvents();
        ExpectReadingOrder(dialog.get());
    }
}
