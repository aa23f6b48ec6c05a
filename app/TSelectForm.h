#pragma once

#include <QDialog>

struct AppContext;
class QPushButton;

// The export chooser: a borderless popup of stacked buttons under the toolbar's export button.
// Every button closes it after its action.
class TSelectForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectForm(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* ForumButton;
    QPushButton* HtmlButton;
    QPushButton* XlsButton;
    QPushButton* PdfButton;
    QPushButton* CloseButton;

private:
    // Opens the forum post generator for the marked bets.
    void ForumButtonClick();
    // Export the marked bets as an HTML, spreadsheet or PDF report.
    void HtmlButtonClick();
    void XlsButtonClick();
    void PdfButtonClick();

    AppContext& m_ctx;
};
