#pragma once

#include <QDialog>
#include <array>

class LangTexts;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The surebet calculator: splits a total stake over two or three outcomes, or computes a
// Kelly stake. Every change of an input recomputes at once; it stores nothing.
class TVilkaForm : public QDialog
{
    Q_OBJECT
public:
    // Modes of ComboBox1.
    enum Mode { TwoOutcomes = 0, ThreeOutcomes = 1, Kelly = 2 };

    explicit TVilkaForm(const LangTexts& lang, QWidget* parent = nullptr);

    // The number in an edit: -1 when empty or no number (then the focus goes to that edit,
    // unless the user is typing in another of the form's edits).
    double ReadNumber(QLineEdit* edit);

    QComboBox* ComboBox1;
    QLabel* Label1;
    // Row labels.
    QLabel *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6;
    // Column heads "1", "2", "3".
    QLabel *Panel7, *Panel8, *Panel9;
    // Stakes, profit percentages and profits of outcomes 1, 2, 3.
    QLabel *Panel10, *Panel11, *Panel12, *Panel13, *Panel14, *Panel15, *Panel16, *Panel17, *Panel18;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QPushButton* Button1;

private:
    void ComboBox1Change();
    void CheckBoxClick(QCheckBox* box);
    void Recompute();
    void placeCells(int mode);
    void clearOutputs();
    // Panel1 .. Panel18 by number.
    QLabel* panel(int number) const { return m_panels[static_cast<size_t>(number)]; }

    std::array<QLabel*, 19> m_panels{};

    const LangTexts& m_lang;
    QGridLayout* m_grid;
    // Set while one check box handler unchecks the others.
    bool m_checkGuard = false;
    // Set while the mode change empties the edits.
    bool m_clearing = false;
};
