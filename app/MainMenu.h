#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class LangTexts;
class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class TMainForm;

// The main window's menu bar and keyboard shortcuts. Every item presses the toolbar or view
// button it stands for (or the bet list's own popup item), so a menu item, a shortcut and a
// button always do the same thing and are refused the same way. The shortcuts are shown in the
// menus and added to the buttons' hints.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    explicit MainMenu(TMainForm& form);

    // Sets the menu captions and appends the shortcuts to the buttons' hints; called after the
    // window's own texts were set.
    void applyTexts(const LangTexts& t);

    QMenuBar* bar() const { return m_bar; }
    QMenu* fileMenu() const { return m_fileMenu; }
    // Items that read or write the list as a file (list as CSV, bet import) go before this
    // separator of the File menu.
    QAction* listFileItemsEnd() const { return m_listFileItemsEnd; }

    // The item of the menu bar with this object name (for tests and the items added later).
    QAction* action(const QString& name) const;

private:
    struct Item {
        QAction* action;
        int caption;
        // The button whose hint names the shortcut; null when none.
        QToolButton* button = nullptr;
        int hint = -1;
    };
    QAction* addItem(QMenu* menu, const char* name, int caption, const QList<QKeySequence>& keys);
    // An item that presses a button; the button's hint shows the item's shortcut.
    QAction* addButtonItem(QMenu* menu, const char* name, int caption, QToolButton* button, int hint,
                           const QList<QKeySequence>& keys = {});
    // An item of the bet list's popup, whose keys act only while the list has the focus (Enter
    // and Del belong to the filter fields elsewhere).
    QAction* addListItem(QMenu* menu, const char* name, int caption, const QString& popupItem,
                         const QList<QKeySequence>& keys);
    void buildFileMenu();
    void buildBetsMenu();
    void buildViewMenu();
    void buildToolsMenu();
    void buildHelpMenu();
    void focusFilters();
    // While a menu is open its items follow their buttons' enabled state (it opens on what can
    // be pressed); closed, every key is on and presses its button as the button is then.
    void followButtons();
    void syncEnabled();

    TMainForm& m_form;
    QMenuBar* m_bar;
    QMenu* m_fileMenu = nullptr;
    QAction* m_listFileItemsEnd = nullptr;
    QList<std::pair<QMenu*, int>> m_menus;
    QList<Item> m_items;
};
