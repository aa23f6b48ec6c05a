#pragma once

#include "analysis/ChartSeries.h"

#include <QDate>
#include <QWidget>
#include <memory>

struct AppContext;
struct BetList;
class BalanceChartView;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QRadioButton;
class QToolButton;
class QValueAxis;

// The balance chart of the listed bets: the running balance or the profit by day, week, month,
// year or bet, with the turnover as bars on the right axis, in pages of a chosen number of
// points. The mouse fills the information panel beside it; a click on a day narrows the list
// to that day. The chart is drawn from what the list refresh computed.
class AnalPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AnalPanel(AppContext& ctx, QWidget* parent = nullptr);

    // Captions and hints in the current language.
    void applyTexts();
    // The list was read anew: the chart refills now when it is shown, else when it is shown next.
    void listChanged();
    // Rebuilds both series of the current page and the paging from the list.
    void RefillBalanceChart();
    // Saves the chart as a PNG image; false when the file cannot be written.
    bool saveChart(const QString& path) const;

    ChartGrouping grouping() const;
    ChartValue value() const;
    const ChartPaging& paging() const { return m_paging; }
    // The points of the page on the chart.
    const QVector<ChartPoint>& pagePoints() const { return m_points; }
    int refills() const { return m_refills; }

    // What the mouse does over point x (0 = the oldest point): fill the information panel, or
    // jump to the list.
    void showPointInfo(int x);
    void clickPoint(int x);

    // Points per page, from ColBetEdit.
    int PointsPerPage = 100;

    BalanceChartView* Chart1;
    QLineSeries* Series1;
    QBarSet* Series2;
    QRadioButton* BalRadioButton;
    QRadioButton* DohRadioButton;
    QRadioButton* DayRadioButton;
    QRadioButton* WeekRadioButton;
    QRadioButton* MonthRadioButton;
    QRadioButton* YearRadioButton;
    QRadioButton* BetRadioButton;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QLineEdit* ColBetEdit;
    QToolButton* AllSpeedButton;
    QToolButton* SpeedButton2; // first page
    QToolButton* SpeedButton1; // previous
    QToolButton* SpeedButton4; // next
    QToolButton* SpeedButton3; // last
    QLabel* Label12;
    QToolButton* SpeedButton11; // save as image
    QWidget* HintPanel;
    QLabel* HintImage;

Q_SIGNALS:
    // A day of the day chart was clicked: the list is to show that day.
    void daySelected(const QDate& day);
    // A bet or period was clicked in another grouping: the list is to show this row.
    void rowSelected(int row);

protected:
    void showEvent(QShowEvent* event) override;
    // The chart's width changed: the date labels are spaced anew.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names every few points on the x axis: each label gets a category at least as wide as the
    // widest label, centred on its point and wholly inside the axis, so no label is cut.
    void placeAxisLabels();
    void buildControls();
    void connectControls();
    void goToPage(int page);
    void readPointsPerPage();
    void applyMarks();
    void saveButtonClick();
    void clearInfo();

    AppContext& m_ctx;
    std::shared_ptr<BetList> m_list; // the list the chart shows, kept while it is drawn
    ChartPaging m_paging;
    QVector<ChartPoint> m_points;
    int m_page = 1;
    bool m_stale = true;
    int m_refills = 0;
    QBarSeries* m_bars;
    QLineSeries* m_zeroLine;
    QCategoryAxis* m_axisX;
    QValueAxis* m_axisY;
    QValueAxis* m_axisTurnover;
};
