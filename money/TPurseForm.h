#pragma once

#include <QDialog>

struct AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;

// The editor of one purse: adds a new purse (balance 0) or edits name, payment system, currency
// and note of an existing one; the balance number is kept as it is.
class TPurseForm : public QDialog
{
    Q_OBJECT
public:
    // `purseId` "-1" adds a purse, else the id of the purse to edit.
    TPurseForm(AppContext& ctx, const QString& purseId, QWidget* parent = nullptr);

    QLineEdit* Edit1;     // name
    QComboBox* ComboBox1; // payment system: a list that can be typed into
    QComboBox* ComboBox2; // currency
    QLineEdit* Edit2;     // note
    QPushButton* Button1; // OK
    QPushButton* Button2; // cancel

private:
    void Button1Click();

    AppContext& m_ctx;
    int m_purseId = 0; // 0 adds
};
