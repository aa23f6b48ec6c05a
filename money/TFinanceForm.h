#pragma once

#include "money/Transfers.h"

#include <QDialog>
#include <QList>

struct AppContext;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// The money dialog: the transfer form (a source and a target, each the outside world, a purse
// or an account; amount, commission or rate; the note), the purses with their editor and
// balance corrections, and the transfer history with its totals, notes and deletion. Every
// grid row keeps its id in Qt::UserRole of column 0.
class TFinanceForm : public QDialog
{
    Q_OBJECT
public:
    TFinanceForm(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;   // transfer
    QWidget* TabSheet2;   // purses
    QWidget* TabSheet3;   // history
    QPushButton* Button1; // close

    // Transfer page.
    QLabel* Panel2;             // source title
    QLabel* Panel4;             // target title
    QRadioButton* RadioButton1; // source: outside world
    QRadioButton* RadioButton2; // source: purse
    QRadioButton* RadioButton3; // source: account
    QRadioButton* RadioButton4; // target: outside world
    QRadioButton* RadioButton5; // target: purse
    QRadioButton* RadioButton6; // target: account
    QTableWidget* FromGrid;
    QTableWidget* ToGrid;
    QDateEdit* DateTimePicker1;
    QLabel* Label1;             // above the amount
    QLabel* Label2;             // above the second amount
    QLabel* Label3;             // above the rate or the commission mode
    QLineEdit* Edit1;           // amount
    QLineEdit* Edit3;           // commission, or the amount received
    QLineEdit* Edit5;           // rate
    QRadioButton* RadioButton7; // the sender pays the commission
    QRadioButton* RadioButton8; // the commission is deducted from what is received
    QPushButton* Button5;       // transfer
    QLineEdit* Edit2;           // note

    // Purses page.
    QTableWidget* PGrid;
    QPushButton* Button2; // add purse
    QPushButton* Button3; // edit purse
    QPushButton* Button4; // delete purse
    QPushButton* Button8; // correct balance

    // History page.
    QTableWidget* MGrid;
    QComboBox* ComboBox1; // filter
    QLineEdit* Edit4;     // filter text
    QLabel* Label7;       // caption of the filter text
    QLabel* FromLabel;    // withdrawn minus deposited
    QLabel* ToLabel;      // money now
    QLabel* ProfitLabel;  // overall result
    QPushButton* Button6; // delete transfer
    QPushButton* Button7; // edit note

    // True while the transfer page books a received amount at a rate.
    bool rateMode() const { return m_rateMode; }
    // The transfers the history lists, in grid order.
    const QList<TransferRow>& history() const { return m_history; }

private:
    QWidget* buildTransferPage();
    QWidget* buildPursePage();
    QWidget* buildHistoryPage();

    void FillPartyGrid(bool source);
    void FillPurseGrid();
    void FillHistory();
    void SetRateMode();
    void refillAll();

    PartyKind sourceKind() const;
    PartyKind targetKind() const;
    void AmountOrRateChange();
    void Edit3Change();
    void Button5Click();

    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button8Click();

    void Button6Click();
    void Button7Click();
    void ComboBox1Change();

    // Runs a handler and shows a database failure instead of letting it escape the event loop.
    template <class F> void guarded(F&& handler);

    // Accounts, purses and pending stakes in the main currency, unrounded, as of the last change.
    void recountTotalMoney();

    AppContext& m_ctx;
    bool m_rateMode = false;
    double m_totalMoney = 0;
    QList<TransferRow> m_history;
};
