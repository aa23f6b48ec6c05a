/*
 * Builds the main window's menu bar. Each item presses a toolbar button, triggers an item of the
 * bet list's popup menu, or calls a form or menu slot. m_items records every action with its
 * caption text id and, for button items, the button and a hint id. While a menu is open, an item's
 * enabled state copies its button's. applyTexts later fills in the titles and captions, and the
 * button tool tips with their key names.
 */
#include "app/MainMenu.h"

#include "analysis/FilterBar.h"
#include "analysis/PresetBar.h"
#include "app/BetListController.h"
#include "app/TMainForm.h"
#include "app/ToolbarPanel.h"
#include "app/ViewModeBar.h"
#include "betlist/BetListView.h"
#include "core/LangTexts.h"

#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

namespace
{
// Menu captions.
constexpr int FileMenuText = 1280;
constexpr int BetsMenuText = 1281;
constexpr int ViewMenuText = 1282;
constexpr int ToolsMenuText = 1283;
constexpr int HelpMenuText = 1284;

// Joins the key names as the platform shows them, separated by a comma and space, so two keys give
// "first, second".
QString keysText(const QList<QKeySequence>& keys)
{
    QStringList names;
    for (const QKeySequence& key : keys) {
        names << key.toString(QKeySequence::NativeText);
    }
    return names.join(QStringLiteral(", "));
}
} // namespace

// followButtons runs last because it connects only the menus already in m_menus.
MainMenu::MainMenu(TMainForm& form) : QObject(&form), m_form(form)
{
    m_bar = new QMenuBar(&form);
    m_bar->setObjectName(QStringLiteral("MainMenuBar"));
    // As the layout's menu bar it sits above every other item of the form's layout.
    form.layout()->setMenuBar(m_bar);
    buildFileMenu();
    buildBetsMenu();
    buildViewMenu();
    buildToolsMenu();
    buildHelpMenu();
    followButtons();
}

// Searches the items in order by object name; the first match wins, and null is returned when none
// matches.
QAction* MainMenu::action(const QString& name) const
{
    for (const Item& item : m_items) {
        if (item.action->objectName() == name) {
            return item.action;
        }
    }
    return nullptr;
}

// The action starts without text; applyTexts sets its caption from the recorded text id.
QAction* MainMenu::addItem(QMenu* menu, const char* name, int caption, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(menu);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    menu->addAction(action);
    m_items.append({action, caption});
    return action;
}

// Adds the button and hint id to the entry addItem just appended. A hint of -1 makes applyTexts
// use the button's own text.
QAction* MainMenu::addButtonItem(QMenu* menu, const char* name, int caption, QToolButton* button, int hint,
                                 const QList<QKeySequence>& keys)
{
    QAction* action = addItem(menu, name, caption, keys);
    m_items.last().button = button;
    m_items.last().hint = hint;
    // click() does nothing on a disabled button, as a mouse click would not.
    connect(action, &QAction::triggered, button, &QToolButton::click);
    return action;
}

// Adding the action to the list view with a widget shortcut context makes its keys (Enter, Delete)
// act only while the list has focus. The same keys pressed in another widget stay with that
// widget. The popup's item is looked up by object name on each trigger, and nothing happens when
// it is not found.
QAction* MainMenu::addListItem(QMenu* menu, const char* name, int caption, const QString& popupItem,
                               const QList<QKeySequence>& keys)
{
    QAction* action = addItem(menu, name, caption, keys);
    BetListView* list = m_form.betList()->Grid;
    action->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(action);
    connect(action, &QAction::triggered, list, [list, popupItem] {
        if (auto* item = list->popupMenu()->findChild<QAction*>(popupItem)) {
            item->trigger();
        }
    });
    return action;
}

void MainMenu::buildFileMenu()
{
    m_fileMenu = m_bar->addMenu(QString());
    m_menus.append({m_fileMenu, FileMenuText});
    ToolbarPanel& bar = *m_form.Panel1;
    addButtonItem(m_fileMenu, "ExportItem", 1291, bar.ExportSpeedButton, 40);
    QAction* listCsv = addItem(m_fileMenu, "ListCsvItem", 1308, {});
    connect(listCsv, &QAction::triggered, &m_form, &TMainForm::exportListCsv);
    QAction* closingImport = addItem(m_fileMenu, "ClosingImportItem", 1409, {});
    connect(closingImport, &QAction::triggered, &m_form, &TMainForm::importClosingOdds);
    addButtonItem(m_fileMenu, "ImportSheetItem", 1350, bar.ImportSpeedButton, 1352);
    // The separator kept in m_listFileItemsEnd marks where the export and import items end and the
    // exit item begins.
    m_listFileItemsEnd = m_fileMenu->addSeparator();
    addButtonItem(m_fileMenu, "ExitItem", 1292, bar.ExitSpeedButton, 47,
                  {QKeySequence(Qt::CTRL | Qt::Key_Q)});
}

void MainMenu::buildBetsMenu()
{
    QMenu* menu = m_bar->addMenu(QString());
    m_menus.append({menu, BetsMenuText});
    ToolbarPanel& bar = *m_form.Panel1;
    addButtonItem(menu, "NewBetItem", 1285, bar.AddSpeedButton, 35,
                  {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_Insert)});
    addListItem(menu, "EditBetItem", 1286, QStringLiteral("EditBet"),
                // Enter first: the menu shows the first key, and users call both keys Enter.
                {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    addListItem(menu, "CopyBetItem", 1307, QStringLiteral("DoubleBet"), {});
    addListItem(menu, "DeleteBetItem", 1287, QStringLiteral("DeleteBet"), {QKeySequence(Qt::Key_Delete)});
    menu->addSeparator();
    addButtonItem(menu, "SettleItem", 1288, bar.CalcSpeedButton, 37, {QKeySequence(Qt::CTRL | Qt::Key_E)});
    menu->addSeparator();
    addButtonItem(menu, "BookmakersItem", 1289, bar.BookSpeedButton, 44);
    addButtonItem(menu, "MoneyItem", 1290, bar.FinSpeedButton, 38);
}

void MainMenu::buildViewMenu()
{
    QMenu* menu = m_bar->addMenu(QString());
    m_menus.append({menu, ViewMenuText});
    ViewModeBar& views = *m_form.ViewBar;
    const std::pair<QToolButton*, int> modes[] = {
        {views.ViewSpeedButton, 1293},  {views.AnalSpeedButton, 1294},  {views.Anal2SpeedButton, 1295},
        {views.Anal3SpeedButton, 1296}, {views.Anal4SpeedButton, 1297},
    };
    static const char* const names[] = {"BetsViewItem", "ChartViewItem", "BreakdownViewItem",
                                        "SimulationViewItem", "EdgeViewItem"};
    // modes and names run in parallel. Item i gets Ctrl plus the digit i+1, so the bets view is
    // Ctrl+1 and the edge view Ctrl+5. Only that last one (i = 4) has its own hint text, 847.
    for (int i = 0; i < 5; ++i) {
        const auto& [button, caption] = modes[i];
        // The hint of a mode button is its caption, or its own hint where it has one.
        addButtonItem(menu, names[i], caption, button, i == 4 ? 847 : -1,
                      {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i))});
    }
    menu->addSeparator();
    addButtonItem(menu, "ViewSettingsItem", 1298, m_form.Panel1->AnResSpeedButton, 39);
    PresetBar& presets = *m_form.presetBar();
    addButtonItem(menu, "BackItem", 1299, presets.BackButton, 48, {QKeySequence(Qt::ALT | Qt::Key_Left)});
    addButtonItem(menu, "ForwardItem", 1300, presets.ForwButton, 49, {QKeySequence(Qt::ALT | Qt::Key_Right)});
    menu->addSeparator();
    // With no button behind it, syncEnabled leaves this item as it is.
    QAction* filters = addItem(menu, "FilterItem", 1301, {QKeySequence(Qt::CTRL | Qt::Key_F)});
    connect(filters, &QAction::triggered, this, &MainMenu::focusFilters);
}

void MainMenu::buildToolsMenu()
{
    QMenu* menu = m_bar->addMenu(QString());
    m_menus.append({menu, ToolsMenuText});
    ToolbarPanel& bar = *m_form.Panel1;
    addButtonItem(menu, "CalculatorItem", 1302, bar.CalculatorSpeedButton, 41);
    addButtonItem(menu, "EditorItem", 1303, bar.EditorSpeedButton, 43);
    addButtonItem(menu, "OptionsItem", 1304, bar.OptionsSpeedButton, 42);
}

void MainMenu::buildHelpMenu()
{
    QMenu* menu = m_bar->addMenu(QString());
    m_menus.append({menu, HelpMenuText});
    ToolbarPanel& bar = *m_form.Panel1;
    // F1 stays the window's own key (it also works where no menu is); the item only shows it.
    addButtonItem(menu, "HelpItem", 1305, bar.HelpSpeedButton, 45);
    addButtonItem(menu, "AboutItem", 1306, bar.AboutSpeedButton, 46);
}

void MainMenu::followButtons()
{
    for (const auto& entry : m_menus) {
        QMenu* shown = entry.first;
        // Opening any one menu syncs the items of all menus, not only its own.
        connect(shown, &QMenu::aboutToShow, this, &MainMenu::syncEnabled);
        // A key pressed later presses the button as it is then (a disabled one does nothing).
        connect(shown, &QMenu::aboutToHide, this, [this] {
            for (const Item& item : m_items) {
                item.action->setEnabled(true);
            }
        });
    }
}

// Items without a button keep their current state.
void MainMenu::syncEnabled()
{
    for (const Item& item : m_items) {
        if (item.button) {
            item.action->setEnabled(item.button->isEnabled());
        }
    }
}

void MainMenu::focusFilters()
{
    // The sport list is the first of the bar, left of the others.
    QComboBox* first = m_form.filterBar()->SportComboBox;
    first->setFocus(Qt::ShortcutFocusReason);
    // Only an editable combo box has a line edit. Its text is selected so typing replaces it; a
    // non-editable one just gets the focus.
    if (QLineEdit* edit = first->lineEdit()) {
        edit->selectAll();
    }
}

// Titles and captions come from the text table. For a button item with keys, the button's tool tip
// becomes the hint followed by the key names in brackets, as in "hint (Ctrl+N, Ins)".
void MainMenu::applyTexts(const LangTexts& t)
{
    for (const auto& [menu, caption] : m_menus) {
        menu->setTitle(t[caption]);
    }
    for (const Item& item : m_items) {
        QList<QKeySequence> keys = item.action->shortcuts();
        QString text = t[item.caption];
        // The help item has no shortcut of its own, so its key is taken from the form's HelpKey
        // shortcut.
        if (item.action->objectName() == QLatin1String("HelpItem")) {
            keys = {m_form.HelpKey->key()};
            // Shown beside the caption as a menu shows a shortcut of its own.
            text += QLatin1Char('\t') + keysText(keys);
        }
        item.action->setText(text);
        // A button item without keys keeps whatever tool tip its button already has.
        if (!item.button || keys.isEmpty()) {
            continue;
        }
        const QString hint = item.hint >= 0 ? t[item.hint] : item.button->text();
        item.button->setToolTip(hint + QStringLiteral(" (") + keysText(keys) + QLatin1Char(')'));
    }
}
