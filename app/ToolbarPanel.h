#pragma once

#include <QFrame>

class LangTexts;
class QToolButton;

// The main window's toolbar (Panel1): one button per dialog of the program, captions and hints
// from the language texts.
class ToolbarPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ToolbarPanel(QWidget* parent = nullptr);

    // Sets every caption and hint.
    void applyTexts(const LangTexts& t);

    QToolButton* AddSpeedButton;
    QToolButton* CalcSpeedButton;
    QToolButton* BookSpeedButton;
    QToolButton* FinSpeedButton;
    QToolButton* AnResSpeedButton;
    QToolButton* ExportSpeedButton;
    QToolButton* ImportSpeedButton; // bets from a spreadsheet
    QToolButton* CalculatorSpeedButton;
    QToolButton* OptionsSpeedButton;
    QToolButton* EditorSpeedButton;
    QToolButton* HelpSpeedButton;
    QToolButton* AboutSpeedButton;
    QToolButton* ExitSpeedButton;

private:
    struct Entry {
        QToolButton* ToolbarPanel::*button;
        int caption;
        int hint;
    };
    static const Entry Entries[];
};
