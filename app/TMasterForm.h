#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The first-run wizard: five pages asking for the main currency, a first profile and the odds
// format. It clears the settings key that shows it as soon as it is built, so it runs once
// whether it is finished or cancelled. Ends with Accepted when finished.
class TMasterForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = 5;

    TMasterForm(AppContext& ctx, QWidget* parent = nullptr);

    int currentPage() const { return m_page; }

    QLabel* Image1;             // the picture on the left
    QLabel* Label1;             // the page text
    QListWidget* ListBox1;      // currencies (page 2)
    QLineEdit* Edit1;           // profile name (page 3)
    QRadioButton* RadioButton1; // decimal odds (page 4)
    QRadioButton* RadioButton2; // American odds
    QRadioButton* RadioButton3; // fractional odds
    QPushButton* Button1;       // next / finish
    QPushButton* Button2;       // cancel
    QPushButton* Button3;       // back

private:
    void ShowPage();
    void Button1Click();
    void Button3Click();
    void Finish();

    AppContext& m_ctx;
    int m_page = 1;
};
