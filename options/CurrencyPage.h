#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

struct AppContext;
struct Settings;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The currency page of the options: the main currency (changed at once, for the preview; the
// options dialog puts it back on cancel), the rates in force on a day, and the rate-file update
// with its progress, and the central bank's rates, fetched or from a saved file.
class CurrencyPage : public QWidget
{
    Q_OBJECT
public:
    // `proxy` gives the proxy settings the update uses (those on the proxy page).
    CurrencyPage(AppContext& ctx, std::function<Settings()> proxy, QWidget* parent = nullptr);

    // Fills the currency list and the grid for today.
    void load();

    QComboBox* ComboBox1;        // main currency
    QDateEdit* DateTimePicker1;  // the day whose rates are shown
    QTableWidget* CurrGrid;      // name, symbol, value of one unit in the main currency
    QPushButton* Button3;        // rate-file update
    QPushButton* BankButton;     // rates from the central bank, fetched
    QPushButton* BankFileButton; // rates from the central bank, from a saved file
    QHBoxLayout* RatesButtons;   // the row that holds the three
    QProgressBar* ProgressBar1;  // files
    QProgressBar* ProgressBar2;  // lines of the current file
    QLabel* StatusLabel;         // downloading / applying
    QLabel* Label1;              // file j of n
    QLabel* Label2;              // line u of m

Q_SIGNALS:
    // The update runs (true) or ended (false); the dialog holds its buttons meanwhile.
    void busyChanged(bool busy);

private:
    void ComboBox1Change();
    void DateTimePicker1Change();
    void Button3Click();
    // Runs a central-bank step, then shows the rates of the day picked anew.
    void afterBankRates(void (*step)(AppContext&, QWidget*));
    void fillGrid(const QDate& date);
    void showProgress(bool shown);

    AppContext& m_ctx;
    std::function<Settings()> m_proxy;
};
