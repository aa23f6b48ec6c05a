#pragma once

#include <QStackedWidget>

class QVBoxLayout;

// The five stacked panels of the main window: the bet list with its statistics, the balance
// chart (the statistics panel moves along to it), the breakdown tables and the staking
// simulation, and whether the edge of the listed bets is real. One shows at a time.
class ViewPanels : public QStackedWidget
{
    Q_OBJECT
public:
    enum Mode { Bets, Chart, Breakdown, Simulation, Edge };

    explicit ViewPanels(QWidget* parent = nullptr);

    // Shows the mode's panel; the statistics panel goes with the bet list or the chart.
    void showMode(Mode mode);
    Mode mode() const;

    // Puts the bet list (ScrollBox1 with its Grid) into the bet panel, replacing any before.
    void setBetListWidget(QWidget* widget);
    QWidget* betListWidget() const { return m_betList; }
    // Puts the balance chart into the chart panel, replacing any before.
    void setChartWidget(QWidget* widget);
    QWidget* chartWidget() const { return m_chart; }

    QWidget* BetPanel;
    QWidget* AnalPanel;
    QWidget* Anal2Panel;
    QWidget* Anal3Panel;
    QWidget* Anal4Panel;
    // Empty until the statistics fill it; its layout is a QVBoxLayout.
    QWidget* StatPanel;

private:
    static void replaceIn(QVBoxLayout* slot, QWidget*& current, QWidget* widget);

    QVBoxLayout* m_betListSlot;
    QVBoxLayout* m_chartSlot;
    QWidget* m_betList = nullptr;
    QWidget* m_chart = nullptr;
};
