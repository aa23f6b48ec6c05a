#pragma once

#include "export/ForumPost.h"

#include <QDialog>
#include <array>

struct AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDownButtons;

// The forum post generator: ten line templates, four outcome colours and the number of the
// first bet; writes the marked bets of the list as bulletin-board text.
class TForumForm : public QDialog
{
    Q_OBJECT
public:
    explicit TForumForm(AppContext& ctx, QWidget* parent = nullptr);

    // Edit0 … Edit9, the templates in their order.
    std::array<QLineEdit*, ForumTemplates::LineCount> Edits{};
    // ComboBoxEx1 … ComboBoxEx4: ordinary lines, won, lost, returned.
    std::array<QComboBox*, ForumTemplates::ColourCount> ColourBoxes{};
    QLineEdit* Edit10;
    UpDownButtons* UpDown1;
    QPlainTextEdit* OutputMemo;
    QPushButton* Button1; // generate
    QPushButton* Button2; // load template
    QPushButton* Button3; // save template
    QPushButton* Button4; // copy
    QPushButton* Button5; // clear
    QPushButton* Button6; // close
    QPushButton* Button7; // help

    // The templates and colours as the dialog shows them.
    ForumTemplates templates() const;
    // Shows templates and colours; a colour name the lists do not offer leaves that selection.
    void showTemplates(const ForumTemplates& t);
    // The number the next post will start with, once a post was generated.
    int PostBetNumber() const { return m_numbering.PostBetNumber; }

    void done(int result) override;

private:
    void Button1Click(); // GeneratePost
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void stepNumber(int delta);
    void LoadTemplateFile(const QString& path);

    AppContext& m_ctx;
    ForumNumbering m_numbering;
    bool m_generated = false;
};
