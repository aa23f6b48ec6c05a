#pragma once

#include "analysis/ChartSeries.h"
#include "analysis/StakingReplay.h"

#include <QVector>
#include <QWidget>

struct AppContext;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QToolButton;
class QValueAxis;

// The staking simulation: the settled singles of the list replayed with a flat stake or with
// the stake that makes every win pay a given amount; turnover, profit and return in three
// boxes, and the profit bet by bet or the running balance in a chart of pages.
class Anal3Panel : public QWidget
{
    Q_OBJECT
public:
    explicit Anal3Panel(AppContext& ctx, QWidget* parent = nullptr);

    // Captions in the current language; the rule returns to flat stakes.
    void applyTexts();
    // ShowButton: replays the list with the chosen rule and amount.
    void RunStakingSimulation();
    // Fills Chart2 from the kept results, on the page it showed when that page still exists.
    void DrawSimulationChart();
    // Saves the chart as a PNG image; false when the file cannot be written.
    bool saveChart(const QString& path) const;
    const ChartPaging& paging() const { return m_paging; }

    QVector<double> SimProfits;
    QVector<double> SimBalance;
    int SimPointsPerPage = 100;

    QToolButton* FlatSpeedButton;
    QToolButton* ProfitSpeedButton;
    QLabel* Label38;
    QLineEdit* InitEdit;
    QLabel* Label39;
    QPushButton* ShowButton;
    QLabel* Panel21;
    QLabel* Panel22;
    QLabel* Panel23;
    QLabel* Label27;
    QLabel* Label28;
    QLabel* Label29;
    QChartView* Chart2;
    QLineSeries* LineSeries1;
    QRadioButton* RadioButton1; // profit per bet
    QRadioButton* RadioButton2; // running balance
    QCheckBox* CheckBox3;
    QLineEdit* Edit1;
    QToolButton* SpeedButton9; // no paging
    QToolButton* SpeedButton6; // first page
    QToolButton* SpeedButton5; // previous
    QToolButton* SpeedButton8; // next
    QToolButton* SpeedButton7; // last
    QLabel* Label37;
    QToolButton* SpeedButton10; // save as image
    QLabel* Label22;
    // Says which singles the last replay left out; hidden when none.
    QLabel* SkippedLabel;

private:
    void showRule();
    void goToPage(int page);
    void readPointsPerPage();

    AppContext& m_ctx;
    ChartPaging m_paging;
    int m_page = 1;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
};
