/*
 * Builds the balance chart panel: a line of balance or profit per day, week, month, year or bet,
 * optional turnover bars on a right-hand axis, paging, and an info image for the point under the
 * mouse. RefillBalanceChart is the one path that reads the choices, pages the points with
 * PageChart, asks the list for that page's ChartPoints and loads the line, bars, zero line and
 * axes. placeAxisLabels then thins the category labels to fit the width, and runs again on each
 * chart resize through the event filter. BalanceChartView turns mouse positions into point indices
 * within the page. The panel adds m_paging.first to those indices for hover info and for clicks
 * that emit daySelected or rowSelected.
 */
#include "analysis/AnalPanel.h"

#include "analysis/BalanceChartView.h"
#include "analysis/ChartImage.h"
#include "analysis/InfoPainter.h"
#include "analysis/PointsPerPageEdit.h"
#include "shell/AppContext.h"
#include "betlist/BetList.h"

#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace
{
// Size of the info image. It fixes HintImage's size, the painted image's size and the width passed
// to the info step builders.
constexpr int InfoWidth = 250;
constexpr int InfoHeight = 116;
// Space kept free around an axis label, in pixels; points between labels stay unlabelled.
constexpr int AxisLabelPadding = 16;
// What the value axes and the margins take of the chart's width at most, when the chart has
// not been laid out at its present size yet.
constexpr int AxesReserve = 200;
// Line colour for day, week, month and year grouping; BetColour is used for bet grouping, and
// TurnoverColour for the bars.
const QColor PeriodColour(255, 0, 0);
const QColor BetColour(0, 0, 255);
const QColor TurnoverColour(0, 160, 0);

QToolButton* pageButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    return b;
}

// The y range of the values with a little room, and whether 0 lies inside it.
std::pair<double, double> valueRange(const QVector<ChartPoint>& points)
{
    // No points gives the range 0 to 1.
    if (points.isEmpty()) {
        return {0, 1};
    }
    auto [lo, hi] =
        std::minmax_element(points.begin(), points.end(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    double low = lo->value, high = hi->value;
    // Example: values from -3 to 7 give room 0.5, so the range is -3.5 to 7.5. A flat line at 200
    // gets room max(1, 10) = 10, giving 190 to 210. A flat line at 0 gets -1 to 1.
    const double room = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
    return {low - room, high + room};
}
} // namespace

void BalanceChartView::mouseMoveEvent(QMouseEvent* event)
{
    // Reports the index under the cursor when a handler is set. The event then goes on to the
    // chart view's own handling.
    if (hovered) {
        hovered(pointAt(event->position()));
    }
    QChartView::mouseMoveEvent(event);
}

void BalanceChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only left-button releases count as clicks.
    if (clicked && event->button() == Qt::LeftButton) {
        clicked(pointAt(event->position()));
    }
    QChartView::mouseReleaseEvent(event);
}

int BalanceChartView::pointAt(const QPointF& pos) const
{
    // Maps the pixel position through the axes of mapped, which is Series1, and rounds x to the
    // nearest whole number. The line's x values are the page-local indices 0 to n - 1, so x 2.4
    // gives 2 and 2.6 gives 3. The result can fall outside the page; callers check it.
    const QPointF value = chart()->mapToValue(pos, mapped);
    return static_cast<int>(std::lround(value.x()));
}

AnalPanel::AnalPanel(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("AnalPanel"));
    // Controls are built before they are connected, and both happen before applyTexts, which sets
    // their captions.
    buildControls();
    connectControls();
    applyTexts();
}

void AnalPanel::buildControls()
{
    BalRadioButton = new QRadioButton(this);
    DohRadioButton = new QRadioButton(this);
    // Balance and day grouping are the defaults.
    BalRadioButton->setChecked(true);
    auto* valueGroup = new QButtonGroup(this);
    valueGroup->addButton(BalRadioButton);
    valueGroup->addButton(DohRadioButton);

    DayRadioButton = new QRadioButton(this);
    WeekRadioButton = new QRadioButton(this);
    MonthRadioButton = new QRadioButton(this);
    YearRadioButton = new QRadioButton(this);
    BetRadioButton = new QRadioButton(this);
    DayRadioButton->setChecked(true);
    auto* groupingGroup = new QButtonGroup(this);
    for (QRadioButton* b :
         {DayRadioButton, WeekRadioButton, MonthRadioButton, YearRadioButton, BetRadioButton}) {
        groupingGroup->addButton(b);
    }

    // CheckBox1 switches point and bar labels, and CheckBox2 switches the turnover bars; both
    // start checked.
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setChecked(true);
    ColBetEdit = new QLineEdit(QStringLiteral("100"), this);
    ColBetEdit->setFixedWidth(50);
    AllSpeedButton = pageButton(this, QStringLiteral("AllSpeedButton"), QStringLiteral("∞"));
    AllSpeedButton->setCheckable(true);
    SpeedButton2 = pageButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("|<"));
    SpeedButton1 = pageButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("<"));
    SpeedButton4 = pageButton(this, QStringLiteral("SpeedButton4"), QStringLiteral(">"));
    SpeedButton3 = pageButton(this, QStringLiteral("SpeedButton3"), QStringLiteral(">|"));
    Label12 = new QLabel(this);
    Label12->setObjectName(QStringLiteral("Label12"));
    SpeedButton11 = pageButton(this, QStringLiteral("SpeedButton11"), QStringLiteral("PNG"));

    Label12->setMinimumWidth(60);
    Label12->setAlignment(Qt::AlignCenter);
    // The value and the grouping on the first row; marks, bars, paging and saving on the second.
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(4, 2, 4, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{BalRadioButton, DohRadioButton}) {
        choices->addWidget(w);
    }
    choices->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{DayRadioButton, WeekRadioButton, MonthRadioButton,
                                                      YearRadioButton, BetRadioButton}) {
        choices->addWidget(w);
    }
    choices->addStretch(1);
    auto* paging = new QHBoxLayout;
    paging->setContentsMargins(4, 0, 4, 2);
    paging->addWidget(CheckBox1);
    paging->addWidget(CheckBox2);
    paging->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{ColBetEdit, AllSpeedButton, SpeedButton2, SpeedButton1,
                                                      Label12, SpeedButton4, SpeedButton3, SpeedButton11}) {
        paging->addWidget(w);
    }
    auto* controls = new QVBoxLayout;
    controls->setSpacing(0);
    controls->addLayout(choices);
    controls->addLayout(paging);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, QColor(214, 226, 240));
    chart->setBackgroundBrush(gradient);
    chart->setBackgroundRoundness(0);

    // The value line. Its point labels show the y value and are not clipped at the plot's edge.
    Series1 = new QLineSeries;
    QPen line(PeriodColour);
    line.setWidth(3);
    Series1->setPen(line);
    Series1->setPointLabelsFormat(QStringLiteral("@yPoint"));
    Series1->setPointLabelsClipping(false);
    // The turnover bar set, filled with a gradient from left to right.
    Series2 = new QBarSet(QString());
    QLinearGradient barGradient(0, 0, 1, 0);
    barGradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    barGradient.setColorAt(0, TurnoverColour.lighter(150));
    barGradient.setColorAt(1, TurnoverColour);
    Series2->setBrush(barGradient);
    Series2->setPen(QPen(TurnoverColour.darker(130)));
    m_bars = new QBarSeries;
    m_bars->append(Series2);
    m_bars->setBarWidth(0.3);
    m_bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    Series2->setLabelColor(Qt::black);
    m_zeroLine = new QLineSeries;
    m_zeroLine->setPen(QPen(Qt::gray, 1));

    chart->addSeries(m_bars);
    chart->addSeries(m_zeroLine);
    chart->addSeries(Series1);
    m_axisX = new QCategoryAxis;
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    m_axisX->setGridLineVisible(false);
    m_axisY = new QValueAxis;
    QPen grid(QColor(160, 160, 160));
    grid.setStyle(Qt::DashDotDotLine);
    m_axisY->setGridLinePen(grid);
    m_axisTurnover = new QValueAxis;
    m_axisTurnover->setGridLineVisible(false);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    chart->addAxis(m_axisTurnover, Qt::AlignRight);
    // All three series share the category axis. The line and the zero line use the left value
    // axis, while the bars use the right axis, so turnover scales on its own.
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{Series1, m_zeroLine, m_bars}) {
        s->attachAxis(m_axisX);
    }
    Series1->attachAxis(m_axisY);
    m_zeroLine->attachAxis(m_axisY);
    m_bars->attachAxis(m_axisTurnover);

    Chart1 = new BalanceChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMouseTracking(true);
    // The filter catches the chart's resizes, so the axis labels can be thinned again.
    Chart1->installEventFilter(this);
    // pointAt maps positions through Series1's axes.
    Chart1->mapped = Series1;

    HintPanel = new QWidget(this);
    HintPanel->setObjectName(QStringLiteral("HintPanel"));
    HintImage = new QLabel(HintPanel);
    HintImage->setObjectName(QStringLiteral("HintImage"));
    HintImage->setFixedSize(InfoWidth, InfoHeight);
    HintImage->setFrameShape(QFrame::Box);
    auto* hintLayout = new QVBoxLayout(HintPanel);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->addWidget(HintImage);
    hintLayout->addStretch(1);
    // Paints an empty info image, so the panel does not start blank.
    clearInfo();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Chart1, 1);
    body->addWidget(HintPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addLayout(body, 1);
}

void AnalPanel::connectControls()
{
    for (QRadioButton* b : {BalRadioButton, DohRadioButton, DayRadioButton, WeekRadioButton, MonthRadioButton,
                            YearRadioButton, BetRadioButton}) {
        // toggled fires for the button turned off as well as for the one turned on. Reacting only
        // to on keeps it to one refill per change.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                RefillBalanceChart();
            }
        });
    }
    // Marks only change label visibility and need no refill; the bars change the series and do.
    connect(CheckBox1, &QCheckBox::toggled, this, &AnalPanel::applyMarks);
    connect(CheckBox2, &QCheckBox::toggled, this, &AnalPanel::RefillBalanceChart);
    connect(AllSpeedButton, &QToolButton::toggled, this, &AnalPanel::RefillBalanceChart);
    WatchPointsPerPage(m_ctx, ColBetEdit, [this] {
        readPointsPerPage();
        RefillBalanceChart();
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { goToPage(std::max(1, m_paging.page - 1)); });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { goToPage(std::min(m_paging.pages, m_paging.page + 1)); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { goToPage(m_paging.pages); });
    connect(SpeedButton11, &QToolButton::clicked, this, &AnalPanel::saveButtonClick);
    // The view gives a page-local index; adding first turns it into an index in the whole list,
    // which showPointInfo checks.
    Chart1->hovered = [this](int local) { showPointInfo(m_paging.first + local); };
    Chart1->clicked = [this](int local) {
        // Clicks outside the page are dropped here; clickPoint checks again against the whole
        // list.
        if (local >= 0 && local < m_paging.count) {
            clickPoint(m_paging.first + local);
        }
    };
}

void AnalPanel::applyTexts()
{
    const LangTexts& t = m_ctx.lang;
    // Only captions and tooltips change; the chart is not redrawn.
    BalRadioButton->setText(t[703]);
    DohRadioButton->setText(t[702]);
    DayRadioButton->setText(t[700]);
    WeekRadioButton->setText(t[770]);
    MonthRadioButton->setText(t[771]);
    YearRadioButton->setText(t[772]);
    BetRadioButton->setText(t[701]);
    CheckBox1->setText(t[720]);
    CheckBox2->setText(t[105]);
    ColBetEdit->setToolTip(t[759]);
    AllSpeedButton->setToolTip(t[758]);
    SpeedButton11->setToolTip(t[765]);
}

ChartGrouping AnalPanel::grouping() const
{
    if (WeekRadioButton->isChecked()) {
        return ChartGrouping::Week;
    }
    if (MonthRadioButton->isChecked()) {
        return ChartGrouping::Month;
    }
    if (YearRadioButton->isChecked()) {
        return ChartGrouping::Year;
    }
    // Day grouping is the fallback when none of the other buttons is checked.
    return BetRadioButton->isChecked() ? ChartGrouping::Bet : ChartGrouping::Day;
}

ChartValue AnalPanel::value() const
{
    return DohRadioButton->isChecked() ? ChartValue::Profit : ChartValue::Balance;
}

void AnalPanel::readPointsPerPage()
{
    PointsPerPage = PointsPerPageOf(ColBetEdit, PointsPerPage);
}

void AnalPanel::listChanged()
{
    // Read even while hidden, so the refill on show uses the current page size.
    readPointsPerPage();
    if (isVisible()) {
        RefillBalanceChart();
    } else {
        // A hidden chart costs nothing: it lets go of the old list and refills when shown.
        m_stale = true;
        // Dropping m_list also makes showPointInfo and clickPoint do nothing until the next
        // refill.
        m_list.reset();
    }
}

void AnalPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a list change made while hidden causes a refill on show.
    if (m_stale) {
        RefillBalanceChart();
    }
}

void AnalPanel::goToPage(int page)
{
    // The stored page is a request; RefillBalanceChart stores the page PageChart actually settles
    // on.
    m_page = page;
    RefillBalanceChart();
}

void AnalPanel::RefillBalanceChart()
{
    m_stale = false;
    ++m_refills;
    // Takes the list from the context on every refill, so m_list follows the current list.
    m_list = m_ctx.list;
    const ChartGrouping g = grouping();
    const bool byBet = g == ChartGrouping::Bet;
    // Bet grouping hides the turnover checkbox and turns the bars off, whatever the checkbox says.
    CheckBox2->setVisible(!byBet);
    const bool bars = !byBet && CheckBox2->isChecked();
    const int points = m_list ? ChartPointCount(*m_list, g) : 0;

    m_paging = PageChart(points, PointsPerPage, AllSpeedButton->isChecked(), m_page);
    m_page = m_paging.page;
    ColBetEdit->setVisible(!AllSpeedButton->isChecked());
    for (QToolButton* b : {SpeedButton2, SpeedButton1, SpeedButton4, SpeedButton3}) {
        b->setVisible(m_paging.on());
    }
    // When ChartMarksForcedOff says so for this page size and point count, the marks checkbox is
    // unchecked. Its toggled signal then runs applyMarks.
    if (ChartMarksForcedOff(PointsPerPage, points)) {
        CheckBox1->setChecked(false);
    }
    // Only the current page's points are built, from first for count points.
    m_points =
        m_list ? ChartPoints(*m_list, g, value(), m_ctx.settings.Precision, m_paging.first, m_paging.count)
               : QVector<ChartPoint>();

    QList<QPointF> line;
    QList<qreal> turnover;
    line.reserve(m_points.size());
    turnover.reserve(m_points.size());
    double maxTurnover = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        // x is the index within the page, which the category axis range and pointAt both rely on.
        line.append(QPointF(i, m_points[i].value));
        turnover.append(m_points[i].turnover);
        maxTurnover = std::max(maxTurnover, m_points[i].turnover);
    }
    QPen pen = Series1->pen();
    pen.setColor(byBet ? BetColour : PeriodColour);
    Series1->setPen(pen);
    Series1->replace(line);
    // The bar set is emptied on every refill, so turning the bars off leaves no old values behind.
    Series2->remove(0, Series2->count());
    if (bars) {
        Series2->append(turnover);
    }
    m_bars->setVisible(bars);
    m_axisTurnover->setVisible(bars);
    // Example: a largest turnover of 500 gives 0 to 550; no turnover gives 0 to 1.
    m_axisTurnover->setRange(0, maxTurnover > 0 ? maxTurnover * 1.1 : 1);

    const auto [low, high] = valueRange(m_points);
    m_axisY->setRange(low, high);
    const int n = static_cast<int>(m_points.size());
    // Each point sits in the middle of its category. An empty page still gets -0.5 to 0.5.
    m_axisX->setRange(-0.5, std::max(n, 1) - 0.5);
    // The zero line crosses the chart when 0 lies above its bottom.
    m_zeroLine->replace(low < 0 && high > 0 ? QList<QPointF>{{-0.5, 0}, {n - 0.5, 0}} : QList<QPointF>());
    // Labels are placed after m_points is replaced, because they are read from it. Marks are
    // applied again because the bars' visibility may have changed.
    placeAxisLabels();
    applyMarks();
    Label12->setText(ChartPageLabel(m_paging, m_ctx.lang[251]));
}

void AnalPanel::placeAxisLabels()
{
    // Every old category is removed first, so labels from another page or grouping do not remain.
    for (const QString& label : m_axisX->categoriesLabels()) {
        m_axisX->remove(label);
    }
    const int n = static_cast<int>(m_points.size());
    if (n == 0) {
        return;
    }
    const QFontMetrics metrics(m_axisX->labelsFont());
    int labelWidth = 0;
    for (const ChartPoint& point : m_points) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(point.label));
    }
    labelWidth += AxisLabelPadding;
    // The plot's width: the laid-out one, but never more than the chart leaves after its axes
    // (a plot laid out before a shrink would be too wide).
    double plot = Chart1->width() - AxesReserve;
    const QRectF laidOut = Chart1->chart()->plotArea();
    if (laidOut.width() > 0) {
        plot = std::min(plot, laidOut.width());
    }
    // max(1.0, plot) keeps the pixels per point above zero when the view is very narrow.
    const double pixelsPerPoint = std::max(1.0, plot) / n;
    const int step = std::max(1, static_cast<int>(std::ceil(labelWidth / pixelsPerPoint)));
    // Each label names the point in the middle of its category, step points wide; the first
    // and the last category lie wholly inside the axis's range, -0.5 .. n - 0.5.
    const int first = static_cast<int>(std::ceil(step / 2.0 - 0.5));
    m_axisX->setStartValue(first - step / 2.0);
    for (int i = first; i + step / 2.0 <= n - 0.5; i += step) {
        m_axisX->append(m_points[i].label, i + step / 2.0);
    }
}

bool AnalPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of Chart1 while it has points move the labels. Every event still goes on to the
    // base filter.
    if (watched == Chart1 && event->type() == QEvent::Resize && !m_points.isEmpty()) {
        placeAxisLabels();
    }
    return QWidget::eventFilter(watched, event);
}

void AnalPanel::applyMarks()
{
    Series1->setPointLabelsVisible(CheckBox1->isChecked());
    // One checkbox drives both the line's point labels and the bar labels.
    m_bars->setLabelsVisible(CheckBox1->isChecked());
}

void AnalPanel::clearInfo()
{
    HintImage->setPixmap(QPixmap::fromImage(PaintInfoSteps({}, QSize(InfoWidth, InfoHeight))));
}

void AnalPanel::showPointInfo(int x)
{
    // The tooltip is cleared first, so a day hint does not stay after the mouse moves to another
    // point or grouping.
    Chart1->setToolTip(QString());
    if (!m_list || x < 0 || x >= ChartPointCount(*m_list, grouping())) {
        return;
    }
    const ChartGrouping g = grouping();
    QVector<InfoStep> steps;
    if (g == ChartGrouping::Bet) {
        steps = BetInfoSteps(m_list->rows, ChartBetRow(*m_list, x), m_ctx.lang, m_ctx.settings, InfoWidth);
    } else {
        const PeriodEntry* period = ChartPeriod(*m_list, g, x);
        // An empty period leaves the previous info image in place.
        if (!period || period->count == 0) {
            return;
        }
        // The day hint shows as a tooltip only with day grouping and marks off. Each '@' in the
        // hint becomes a line break.
        if (g == ChartGrouping::Day && !CheckBox1->isChecked()) {
            const QString hint =
                DayHint(*period, m_ctx.lang, m_ctx.settings).replace(QLatin1Char('@'), QLatin1Char('\n'));
            Chart1->setToolTip(hint);
            // Setting the tooltip does not show it until the next hover, so it is shown now when
            // the mouse is already over the chart.
            if (Chart1->underMouse()) {
                QToolTip::showText(QCursor::pos(), hint, Chart1);
            }
        }
        steps = PeriodInfoSteps(*period, g, m_ctx.lang, m_ctx.settings, InfoWidth);
    }
    HintImage->setPixmap(QPixmap::fromImage(PaintInfoSteps(steps, QSize(InfoWidth, InfoHeight))));
}

void AnalPanel::clickPoint(int x)
{
    if (!m_list || x < 0 || x >= ChartPointCount(*m_list, grouping())) {
        return;
    }
    const ChartGrouping g = grouping();
    // A day point emits its period key. Other groupings emit the list row of the point, and a
    // negative row means none.
    if (g == ChartGrouping::Day) {
        if (const PeriodEntry* day = ChartPeriod(*m_list, g, x)) {
            Q_EMIT daySelected(day->key);
        }
        return;
    }
    const int row = ChartRowOfPoint(*m_list, g, x);
    if (row >= 0) {
        Q_EMIT rowSelected(row);
    }
}

bool AnalPanel::saveChart(const QString& path) const
{
    return WriteChartImage(Chart1, path);
}

void AnalPanel::saveButtonClick()
{
    // Saving and its messages go through SaveChartAsImage, with the context passed along.
    SaveChartAsImage(m_ctx, Chart1);
}
