#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QPushButton;

// Asks where the database is when it could not be opened. Choosing a file stores it in the
// settings at once and closes with OK; the other button closes with Cancel.
class TFindDBForm : public QDialog
{
    Q_OBJECT
public:
    // reason: the database's own message, shown under the label; empty when the file is missing.
    // headline: what is wrong with the file, when it is neither missing nor foreign (locked,
    // damaged); empty for the usual "missing or not a Quorvex database".
    TFindDBForm(AppContext& ctx, const QString& reason, QWidget* parent = nullptr,
                const QString& headline = QString());

    // The filter of the file dialog: the program's database files.
    static QString fileFilter();

    QLabel* Label1;
    QLabel* ReasonLabel;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void Button1Click();

    AppContext& m_ctx;
};
