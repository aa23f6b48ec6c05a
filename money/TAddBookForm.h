#pragma once

#include <QDialog>

struct AppContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor of one bookmaker. Opened with an empty name it adds a bookmaker; with a name it
// edits every bookmaker of that name (so a rename finds the row by its old name).
class TAddBookForm : public QDialog
{
    Q_OBJECT
public:
    TAddBookForm(AppContext& ctx, bool exchange, const QString& commission, const QString& url,
                 const QString& name, QWidget* parent = nullptr);

    QLineEdit* Edit1;     // name
    QLineEdit* Edit2;     // web address
    QCheckBox* CheckBox1; // betting exchange
    QLabel* Label3;       // commission caption
    QLineEdit* Edit3;     // commission in percent
    QLabel* Label4;       // "%"
    QPushButton* Button1; // OK
    QPushButton* Button2; // cancel

private:
    void CheckBox1Click();
    void Button1Click();

    AppContext& m_ctx;
    QString m_oldName;
};
