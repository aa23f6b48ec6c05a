/*
 * Checks the main menu's captions, mnemonics and shortcuts, and that keys and menu items reach the
 * same actions as the toolbar buttons. MenuForm copies the shipped English language file into the
 * program folder and writes one pending single into the database. It then starts the form and
 * makes it the active window, so key clicks land on the focused widget. press() sends each key to
 * the focus widget, so a test first sets focus to choose whether the list, a filter field or the
 * window's actions handle it. Modal dialogs are met by ModalScript steps that record a title and
 * reject the dialog.
 */
#include "MainFormFixture.h"

#include "analysis/FilterBar.h"
#include "analysis/PresetBar.h"
#include "app/BetListController.h"
#include "app/MainMenu.h"
#include "app/ToolbarPanel.h"
#include "app/ViewModeBar.h"
#include "betlist/BetListView.h"
#include "betlist/BetRows.h"
#include "calc/TCalcForm.h"
#include "db/Database.h"
#include "journal/TAddBetForm.h"
#include "journal/TClosingImportForm.h"
#include "support/DialogDriver.h"
#include "sheets/TSheetImportForm.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// The program with the shipped English texts and one pending bet, active and ready for keys.
struct MenuForm : MainFormHarness {
    BetWorld world;
    int bet = 0;

    MenuForm()
    {
        const QString lang = folder.file(QStringLiteral("Lang/English.lng"));
        // Any earlier copy is removed first, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(lang);
        EXPECT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/Lang/English.lng"), lang));
        Database db;
        db.open(folder.databasePath());
        world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        bet = makeSingle(db, world, 2.0, 50);
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
        form->activateWindow();
        // The offscreen platform does not always hand a shown window the activation it asks for.
        QApplication::setActiveWindow(form.get());
        // The wait blocks until activation arrives, so the first key a test sends has a window to
        // go to.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    MainMenu& menu() const { return *form->mainMenu(); }
    BetListView* list() const { return form->betList()->Grid; }
    // -1 tells a list with no row model apart from an empty list, which gives 0.
    int listedBets() const { return list()->rows() ? list()->rows()->count() : -1; }

    // A key pressed where the focus is, as the user types it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A closed dialog may leave the offscreen window inactive; the user's window is active.
        if (QApplication::activeWindow() != form.get()) {
            QApplication::setActiveWindow(form.get());
        }
        // With no focus widget the key goes to the form itself, so window-level shortcuts still
        // fire.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : form.get(), key, modifiers);
    }
};

ModalScript::Step rejectBetDialog(QString* title)
{
    // The step holds the caller's QString pointer, so that string must outlive the script. An
    // ASSERT inside the lambda only ends the step.
    return [title](QWidget* w) {
        auto* dialog = qobject_cast<TAddBetForm*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        *title = dialog->windowTitle();
        dialog->reject();
    };
}
} // namespace

TEST(MainMenu, MenusCarryMnemonicsAndShowTheirShortcuts)
{
    MenuForm f;
    QStringList titles;
    // The bar's top-level actions are the menus themselves, and their text carries the & mnemonic.
    for (QAction* menu : f.menu().bar()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Bets", "&View", "&Tools", "&Help"}));

    struct Row {
        const char* item;
        QString text;
        QString keys;
    };
    // Each row names an action object, its caption with mnemonic, and all its shortcuts in
    // NativeText joined by ", ". An empty string means no shortcut. For example, NewBetItem has
    // Ctrl+N and Ins, which gives "Ctrl+N, Ins".
    const Row rows[] = {
        {"NewBetItem", "&New bet...", "Ctrl+N, Ins"},
        {"EditBetItem", "&Edit bet...", "Enter, Return"},
        {"DeleteBetItem", "&Delete bet", "Del"},
        {"SettleItem", "&Settle by event...", "Ctrl+E"},
        {"BetsViewItem", "&Bet list", "Ctrl+1"},
        {"EdgeViewItem", "&Is my edge real?", "Ctrl+5"},
        {"BackItem", "Bac&k", "Alt+Left"},
        {"ForwardItem", "&Forward", "Alt+Right"},
        {"FilterItem", "Fi&lter", "Ctrl+F"},
        {"ClosingImportItem", "Import &closing odds...", ""},
        {"ExitItem", "E&xit", "Ctrl+Q"},
        {"ImportSheetItem", "Import bets from a &spreadsheet...", ""},
        // F1 belongs to the window; the item shows it beside its caption.
        {"HelpItem", "&Help\tF1", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        QAction* item = f.menu().action(QLatin1String(r.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), r.text);
        QStringList keys;
        for (const QKeySequence& key : item->shortcuts()) {
            keys << key.toString(QKeySequence::NativeText);
        }
        EXPECT_EQ(keys.join(", "), r.keys);
    }
    // The place where the list's file items go is kept in the File menu, before Exit.
    const QList<QAction*> file = f.menu().fileMenu()->actions();
    // listFileItemsEnd is a marker action. Exit must sit directly after it, at index end + 1.
    const qsizetype end = file.indexOf(f.menu().listFileItemsEnd());
    ASSERT_GE(end, 0);
    EXPECT_EQ(file.indexOf(f.menu().action("ExitItem")), end + 1);
}

TEST(MainMenu, TheClosingOddsItemOpensTheImportWindow)
{
    MenuForm f;
    // NextDialog handles the next TClosingImportForm that opens. leftOpen reports whether the
    // Close click failed to close it.
    NextDialog<TClosingImportForm> import([](TClosingImportForm* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Import closing odds"));
        d->CloseButton->click();
    });
    f.menu().action("ClosingImportItem")->trigger();
    EXPECT_TRUE(import.seen() && !import.leftOpen());
}

TEST(MainMenu, ButtonHintsNameTheShortcuts)
{
    MenuForm f;
    const QString english = SourceDir() + QStringLiteral("/Lang/English.lng");
    // The same English file is loaded separately, so each tooltip can be built from its raw text
    // plus the shortcut in brackets, for example t[35] + " (Ctrl+N, Ins)".
    LangTexts t;
    ASSERT_TRUE(t.load(english));
    EXPECT_EQ(f.form->Panel1->AddSpeedButton->toolTip(), t[35] + " (Ctrl+N, Ins)");
    EXPECT_EQ(f.form->Panel1->CalcSpeedButton->toolTip(), t[37] + " (Ctrl+E)");
    EXPECT_EQ(f.form->Panel1->ExitSpeedButton->toolTip(), t[47] + " (Ctrl+Q)");
    EXPECT_EQ(f.form->Panel1->HelpSpeedButton->toolTip(), t[45] + " (F1)");
    EXPECT_EQ(f.form->presetBar()->BackButton->toolTip(), t[48] + " (Alt+Left)");
    EXPECT_EQ(f.form->ViewBar->AnalSpeedButton->toolTip(), t[78] + " (Ctrl+2)");
    EXPECT_EQ(f.form->ViewBar->Anal4SpeedButton->toolTip(), t[847] + " (Ctrl+5)");
    // A button without a shortcut keeps its plain hint.
    EXPECT_EQ(f.form->Panel1->BookSpeedButton->toolTip(), t[44]);
}

TEST(MainMenu, CtrlDigitsSwitchTheViewModes)
{
    MenuForm f;
    ViewPanels& panels = *f.form->Panels;
    // Ctrl+2 to Ctrl+5 come before Ctrl+1, so the last step returns to the bet list, which the
    // focus check below relies on.
    const std::pair<Qt::Key, QWidget*> steps[] = {
        {Qt::Key_2, panels.AnalPanel},  {Qt::Key_3, panels.Anal2Panel}, {Qt::Key_4, panels.Anal3Panel},
        {Qt::Key_5, panels.Anal4Panel}, {Qt::Key_1, panels.BetPanel},
    };
    for (const auto& [key, shown] : steps) {
        SCOPED_TRACE(key);
        f.press(key, Qt::ControlModifier);
        EXPECT_EQ(panels.currentWidget(), shown);
    }
    // The list is back and has the focus, as after its button.
    EXPECT_TRUE(f.form->ViewBar->ViewSpeedButton->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.list());
}

TEST(MainMenu, NewBetKeysOpenTheBetDialogFromAnywhereInTheWindow)
{
    // Each key gets a fresh MenuForm, so the dialog from one pass cannot affect the other.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_N, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        SCOPED_TRACE(key);
        MenuForm f;
        // Pressed in a filter field: the key still reaches the window's action.
        f.form->filterBar()->SportComboBox->setFocus();
        QString title;
        ModalScript script{rejectBetDialog(&title)};
        f.press(key, modifiers);
        EXPECT_EQ(script.remaining(), 0);
        // The new-bet dialog's title is language text 200, while Enter on a listed bet gives text
        // 272 below.
        EXPECT_EQ(title, f.ctx.lang[200]);
    }
}

TEST(MainMenu, EnterEditsAndDelDeletesTheCurrentBetOnlyFromTheList)
{
    MenuForm f;
    ASSERT_EQ(f.listedBets(), 1);
    f.list()->setFocus();
    f.list()->setCurrentRow(0);

    QString title;
    {
        ModalScript script{rejectBetDialog(&title)};
        f.press(Qt::Key_Return);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(title, f.ctx.lang[272]);

    // Del in a filter field edits the field; no bet is touched and nothing is asked.
    f.form->filterBar()->SportComboBox->setFocus();
    // The list does not have focus, so the filter field takes Delete and the prompter records no
    // question.
    f.press(Qt::Key_Delete);
    EXPECT_TRUE(f.prompter.shown.isEmpty());

    // On the list it asks the list's own question; No keeps the bet, Yes deletes it.
    f.list()->setFocus();
    // The answer is queued before the key, because the prompter needs it ready when the list asks.
    f.prompter.answers.enqueue(false);
    f.press(Qt::Key_Delete);
    ASSERT_EQ(f.prompter.shown.size(), 1);
    // The list's question is language text 84 with a question mark added.
    EXPECT_EQ(f.prompter.shown.first().text, f.ctx.lang[84] + "?");
    EXPECT_EQ(f.listedBets(), 1);
    f.prompter.answers.enqueue(true);
    f.press(Qt::Key_Delete);
    EXPECT_EQ(f.prompter.shown.size(), 2);
    EXPECT_EQ(f.listedBets(), 0);
}

TEST(MainMenu, SettleKeyOpensTheEventCalculator)
{
    MenuForm f;
    bool opened = false;
    ModalScript script{[&opened](QWidget* w) {
        auto* calc = qobject_cast<TCalcForm*>(w);
        ASSERT_NE(calc, nullptr) << w->metaObject()->className();
        opened = true;
        calc->reject();
    }};
    f.press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(opened);
}

TEST(MainMenu, FilterKeyFocusesTheFirstFilterAndHistoryKeysStep)
{
    MenuForm f;
    f.list()->setFocus();
    // Focus may land on the combo box or on its inner line edit, hence the ancestor check.
    f.press(Qt::Key_F, Qt::ControlModifier);
    QComboBox* sport = f.form->filterBar()->SportComboBox;
    EXPECT_TRUE(QApplication::focusWidget() == sport || sport->isAncestorOf(QApplication::focusWidget()));

    const ViewHistory& history = f.form->presetBar()->history();
    // Start-up may already have left entries in the history, so counts are taken relative to back.
    const int back = history.size(ViewHistory::Back);
    if (back == 0) {
        // Nothing to go back to: the key does nothing.
        f.press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_TRUE(history.isEmpty(ViewHistory::Forward));
    }
    // One push makes sure a Back step exists. Alt+Left then moves it to forward, and Alt+Right
    // moves it back. With back starting at 0, back goes 1, 0, 1 while forward goes 0, 1, 0.
    f.form->pushViewHistory();
    ASSERT_EQ(history.size(ViewHistory::Back), back + 1);
    f.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(history.size(ViewHistory::Back), back);
    EXPECT_EQ(history.size(ViewHistory::Forward), 1);
    f.press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(history.size(ViewHistory::Back), back + 1);
    EXPECT_EQ(history.size(ViewHistory::Forward), 0);
}

TEST(MainMenu, MenuItemsPressTheSameButtons)
{
    MenuForm f;
    QString title;
    ModalScript script{rejectBetDialog(&title)};
    f.menu().action("NewBetItem")->trigger();
    EXPECT_EQ(script.remaining(), 0);
    // The chart item checks the same AnalSpeedButton that Ctrl+2 uses and shows AnalPanel.
    f.menu().action("ChartViewItem")->trigger();
    EXPECT_TRUE(f.form->ViewBar->AnalSpeedButton->isChecked());
    EXPECT_EQ(f.form->Panels->currentWidget(), f.form->Panels->AnalPanel);
}

TEST(MainMenu, ImportItemAndButtonOpenTheSheetImport)
{
    MenuForm f;
    // The menu item is tried first and then the toolbar button, each pass with its own rejecting
    // script and title.
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "menu" : "toolbar");
        QString title;
        ModalScript script{[&title](QWidget* w) {
            auto* dialog = qobject_cast<TSheetImportForm*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            title = dialog->windowTitle();
            dialog->reject();
        }};
        if (fromMenu) {
            f.menu().action("ImportSheetItem")->trigger();
        } else {
            f.form->Panel1->ImportSpeedButton->click();
        }
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(title, QStringLiteral("Import bets from a spreadsheet"));
    }
}
