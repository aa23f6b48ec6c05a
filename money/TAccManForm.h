#pragma once

#include <QDialog>

struct AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor of one account of a bookmaker: adds a new account (balance 0) or edits name,
// currency, note and active flag of an existing one.
class TAccManForm : public QDialog
{
    Q_OBJECT
public:
    // What the editor opens with.
    struct Values {
        bool active = true;
        int accountId = 0;      // edit mode only
        QString currencySymbol; // the currency preselected; none when empty or unknown
        QString note;
        QString name;
        QString bookieName;
        int bookieId = 0;
        bool edit = false; // false adds, true edits
    };

    TAccManForm(AppContext& ctx, const Values& values, QWidget* parent = nullptr);

    QLabel* Label2;       // the bookmaker's name, bold
    QLineEdit* Edit1;     // account name
    QComboBox* ComboBox1; // currency
    QLineEdit* Edit2;     // note
    QCheckBox* CheckBox1; // active
    QPushButton* Button1; // OK (add / save)
    QPushButton* Button2; // cancel

private:
    void Button1Click();

    AppContext& m_ctx;
    Values m_values;
};
