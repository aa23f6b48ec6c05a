#pragma once

#include <QDialog>

struct AppContext;
class QPushButton;
class QTableWidget;

// The bookmaker and account manager: the bookmakers in BGrid, the accounts of the bookmaker in
// the current row in AGrid, and the buttons that add, edit and delete them, open a bookmaker's
// site and correct an account's balance. Every row keeps its id in Qt::UserRole of column 0.
class TBookManForm : public QDialog
{
    Q_OBJECT
public:
    TBookManForm(AppContext& ctx, QWidget* parent = nullptr);

    QTableWidget* BGrid;  // bookmakers: name, address
    QTableWidget* AGrid;  // accounts: name, balance, currency, active, note
    QPushButton* Button1; // add account
    QPushButton* Button2; // edit account
    QPushButton* Button3; // open the bookmaker's site
    QPushButton* Button4; // delete account
    QPushButton* Button5; // edit bookmaker
    QPushButton* Button6; // delete bookmaker
    QPushButton* Button7; // add bookmaker
    QPushButton* Button8; // close
    QPushButton* Button9; // correct balance

    // The bookmaker whose accounts AGrid shows; 0 and "" when none.
    int shownBookieId() const { return m_bookieId; }
    QString shownBookieName() const { return m_bookieName; }

private:
    void FillBookGrid();
    void FillAccGrid();
    void BGridCurrentChanged(int row, int previousRow);
    void BGridDblClick(int row);
    void AGridDblClick(int row);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();

    void refillGrids();
    // Runs a handler and shows a database failure instead of letting it escape the event loop.
    template <class F> void guarded(F&& handler);

    AppContext& m_ctx;
    int m_bookieId = 0;
    QString m_bookieName;
};
