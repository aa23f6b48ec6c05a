#pragma once

#include <QWidget>

class LangTexts;
class QButtonGroup;
class QHBoxLayout;
class QToolButton;

// The five view-mode buttons of the main window, one group with the bet list down at start.
// Room on the right takes the preset list and the history buttons.
class ViewModeBar : public QWidget
{
    Q_OBJECT
public:
    explicit ViewModeBar(QWidget* parent = nullptr);

    void applyTexts(const LangTexts& t);
    // Adds a control at the right end of the bar.
    void addTrailingWidget(QWidget* widget);

    QToolButton* ViewSpeedButton;
    QToolButton* AnalSpeedButton;
    QToolButton* Anal2SpeedButton;
    QToolButton* Anal3SpeedButton;
    // "Is my edge real?"
    QToolButton* Anal4SpeedButton;

private:
    QButtonGroup* m_group;
    QHBoxLayout* m_layout;
};
