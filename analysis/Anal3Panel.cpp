/*
 * Builds the staking simulation panel: the rule, the amount and three result boxes on the left,
 * and a paged line chart on the right. RunStakingSimulation checks the amount and replays the
 * list's rows with ReplayStakes. It stores the per-bet profits and the running balance in
 * SimProfits and SimBalance and fills the boxes. DrawSimulationChart draws either series from
 * those stored vectors one page at a time; PageChart picks the page from SimPointsPerPage, the
 * no-paging toggle and m_page. The paging buttons, the series choice and the points-per-page edit
 * all redraw the chart without replaying.
 */
#include "analysis/Anal3Panel.h"

#include "analysis/ChartImage.h"
#include "analysis/PointsPerPageEdit.h"
#include "shell/AppContext.h"
#include "betlist/BetList.h"
#include "core/Numbers.h"
#include "core/Prompter.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace
{
// An auto-raised tool button with an object name, used for the rule toggles, the paging buttons
// and the image button.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    return b;
}

// A sunken, bold, centred label for a result box. It shows "0" until the first replay fills it.
QLabel* box(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(90);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

Anal3Panel::Anal3Panel(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Anal3Panel"));
    // The caption is left empty here; applyTexts sets it.
    FlatSpeedButton = toolButton(this, QStringLiteral("FlatSpeedButton"), QString());
    ProfitSpeedButton = toolButton(this, QStringLiteral("ProfitSpeedButton"), QString());
    for (QToolButton* b : {FlatSpeedButton, ProfitSpeedButton}) {
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The group makes the two rules exclusive, with flat stakes as the start.
    auto* rules = new QButtonGroup(this);
    rules->addButton(FlatSpeedButton);
    rules->addButton(ProfitSpeedButton);
    FlatSpeedButton->setChecked(true);
    Label38 = new QLabel(this);
    // The starting amount; Label39 next to it shows the main currency.
    InitEdit = new QLineEdit(QStringLiteral("10"), this);
    InitEdit->setObjectName(QStringLiteral("InitEdit"));
    InitEdit->setFixedWidth(80);
    Label39 = new QLabel(this);
    ShowButton = new QPushButton(this);
    ShowButton->setObjectName(QStringLiteral("ShowButton"));
    Panel21 = box(this, QStringLiteral("Panel21"));
    Panel22 = box(this, QStringLiteral("Panel22"));
    Panel23 = box(this, QStringLiteral("Panel23"));
    Label27 = new QLabel(this);
    Label28 = new QLabel(this);
    Label29 = new QLabel(this);
    Label22 = new QLabel(this);
    Label22->setWordWrap(true);
    Label22->setMaximumWidth(260);
    SkippedLabel = new QLabel(this);
    SkippedLabel->setObjectName(QStringLiteral("SkippedLabel"));
    SkippedLabel->setWordWrap(true);
    SkippedLabel->setMaximumWidth(260);
    SkippedLabel->setStyleSheet(QStringLiteral("color: #800000"));
    // Stays hidden until a replay skips singles at odds one.
    SkippedLabel->hide();

    RadioButton1 = new QRadioButton(this);
    RadioButton2 = new QRadioButton(this);
    // Running balance is the default series.
    RadioButton2->setChecked(true);
    auto* shown = new QButtonGroup(this);
    shown->addButton(RadioButton1);
    shown->addButton(RadioButton2);
    CheckBox3 = new QCheckBox(this);
    CheckBox3->setChecked(true);
    // Starts at 100, matching the default SimPointsPerPage.
    Edit1 = new QLineEdit(QStringLiteral("100"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(50);
    SpeedButton9 = toolButton(this, QStringLiteral("SpeedButton9"), QStringLiteral("∞"));
    SpeedButton9->setCheckable(true);
    SpeedButton6 = toolButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("|<"));
    SpeedButton5 = toolButton(this, QStringLiteral("SpeedButton5"), QStringLiteral("<"));
    SpeedButton8 = toolButton(this, QStringLiteral("SpeedButton8"), QStringLiteral(">"));
    SpeedButton7 = toolButton(this, QStringLiteral("SpeedButton7"), QStringLiteral(">|"));
    Label37 = new QLabel(this);
    Label37->setObjectName(QStringLiteral("Label37"));
    SpeedButton10 = toolButton(this, QStringLiteral("SpeedButton10"), QStringLiteral("PNG"));

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, QColor(214, 226, 240));
    chart->setBackgroundBrush(gradient);
    LineSeries1 = new QLineSeries;
    LineSeries1->setPointLabelsFormat(QStringLiteral("@yPoint"));
    chart->addSeries(LineSeries1);
    m_axisX = new QValueAxis;
    m_axisX->setLabelFormat(QStringLiteral("%d"));
    m_axisX->setTickType(QValueAxis::TicksDynamic);
    m_axisY = new QValueAxis;
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    LineSeries1->attachAxis(m_axisX);
    LineSeries1->attachAxis(m_axisY);
    Chart2 = new QChartView(chart, this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setRenderHint(QPainter::Antialiasing);

    // The rule, the amount and the three boxes on the left; the chart with its paging on the right.
    auto* left = new QVBoxLayout;
    auto* ruleRow = new QHBoxLayout;
    ruleRow->addWidget(FlatSpeedButton);
    ruleRow->addWidget(ProfitSpeedButton);
    ruleRow->addStretch(1);
    left->addLayout(ruleRow);
    left->addWidget(Label38);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(InitEdit);
    amountRow->addWidget(Label39);
    amountRow->addStretch(1);
    amountRow->addWidget(ShowButton);
    left->addLayout(amountRow);
    auto* boxes = new QGridLayout;
    // Each caption sits beside its box on the same grid row.
    const std::pair<QLabel*, QLabel*> rows[] = {{Label27, Panel21}, {Label28, Panel22}, {Label29, Panel23}};
    for (int i = 0; i < 3; ++i) {
        boxes->addWidget(rows[i].first, i, 0);
        boxes->addWidget(rows[i].second, i, 1);
    }
    left->addLayout(boxes);
    left->addWidget(Label22);
    left->addWidget(SkippedLabel);
    left->addStretch(1);

    auto* controls = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, CheckBox3}) {
        controls->addWidget(w);
    }
    controls->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, SpeedButton9, SpeedButton6, SpeedButton5,
                                                      Label37, SpeedButton8, SpeedButton7, SpeedButton10}) {
        controls->addWidget(w);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(controls);
    right->addWidget(Chart2, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Only FlatSpeedButton is connected. Because the two rules are exclusive, choosing either one
    // toggles it, so showRule runs for both.
    connect(FlatSpeedButton, &QToolButton::toggled, this, &Anal3Panel::showRule);
    connect(ShowButton, &QPushButton::clicked, this, &Anal3Panel::RunStakingSimulation);
    // Likewise, any change between the two exclusive series buttons toggles RadioButton1, which
    // redraws the chart.
    connect(RadioButton1, &QRadioButton::toggled, this, &Anal3Panel::DrawSimulationChart);
    // Point labels switch directly on the series. DrawSimulationChart sets them again from
    // CheckBox3 on each redraw.
    connect(CheckBox3, &QCheckBox::toggled, LineSeries1, &QLineSeries::setPointLabelsVisible);
    // A new points-per-page value is read and the current results are redrawn; no replay is
    // needed.
    WatchPointsPerPage(m_ctx, Edit1, [this] {
        readPointsPerPage();
        DrawSimulationChart();
    });
    connect(SpeedButton9, &QToolButton::toggled, this, &Anal3Panel::DrawSimulationChart);
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { goToPage(1); });
    // The previous and next buttons keep the page between 1 and m_paging.pages.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { goToPage(std::max(1, m_paging.page - 1)); });
    connect(SpeedButton8, &QToolButton::clicked, this,
            [this] { goToPage(std::min(m_paging.pages, m_paging.page + 1)); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { goToPage(m_paging.pages); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SaveChartAsImage(m_ctx, Chart2); });
    applyTexts();
    // The vectors are still empty at this point, so the first draw shows an empty chart with the
    // paging widgets set to match.
    DrawSimulationChart();
}

void Anal3Panel::applyTexts()
{
    const LangTexts& t = m_ctx.lang;
    FlatSpeedButton->setText(t[727]);
    ProfitSpeedButton->setText(t[728]);
    ShowButton->setText(t[731]);
    Label27->setText(t[105]);
    Label28->setText(t[106]);
    Label29->setText(t[107]);
    RadioButton1->setText(t[702]);
    RadioButton2->setText(t[703]);
    CheckBox3->setText(t[720]);
    Edit1->setToolTip(t[759]);
    SpeedButton9->setToolTip(t[758]);
    SpeedButton10->setToolTip(t[765]);
    Label22->setText(t[737]);
    // setChecked on a button that is already checked emits no toggled signal. showRule is
    // therefore called directly, so Label38 takes the new language.
    FlatSpeedButton->setChecked(true);
    showRule();
}

void Anal3Panel::showRule()
{
    Label38->setText(m_ctx.lang[FlatSpeedButton->isChecked() ? 732 : 733]);
    // The currency is read on every call, so a change of main currency shows at the next rule
    // switch or text refresh.
    Label39->setText(m_ctx.settings.MainCurrency);
}

void Anal3Panel::readPointsPerPage()
{
    // The current value is passed in along with the edit.
    SimPointsPerPage = PointsPerPageOf(Edit1, SimPointsPerPage);
}

void Anal3Panel::RunStakingSimulation()
{
    double amount = 0;
    if (const StakingAmountRefusal refusal = CheckStakingAmount(InitEdit->text(), &amount);
        refusal != StakingAmountRefusal::None) {
        // A non-number gets one message and any other refusal another. Focus and selection go back
        // to the amount, and the previous results and chart stay.
        m_ctx.prompter->error(m_ctx.lang[refusal == StakingAmountRefusal::NotNumber ? 736 : 1227],
                              m_ctx.lang[1]);
        InitEdit->setFocus();
        InitEdit->selectAll();
        return;
    }
    const StakingRule rule = FlatSpeedButton->isChecked() ? StakingRule::Flat : StakingRule::Profit;
    StakingReplay replay;
    // Without a list the default replay is used, which draws empty vectors and boxes.
    if (m_ctx.list) {
        replay = ReplayStakes(m_ctx.list->rows, rule, amount);
    }
    SimProfits = replay.profits;
    SimBalance = replay.balance;
    const StakingBoxes boxes = StakingBoxTexts(replay, m_ctx.settings.Precision);
    Panel21->setText(boxes.turnover);
    Panel22->setText(boxes.profit);
    Panel23->setText(boxes.roi);
    // The count text is set every time, but the label only shows when at least one single was
    // skipped.
    SkippedLabel->setVisible(replay.skippedAtOddsOne > 0);
    SkippedLabel->setText(m_ctx.lang[914] + QLatin1Char(' ') + QString::number(replay.skippedAtOddsOne));
    // Reads the edit before drawing, so a typed page size counts even if it has not been applied
    // yet.
    readPointsPerPage();
    DrawSimulationChart();
}

void Anal3Panel::goToPage(int page)
{
    // Stores the requested page. PageChart inside DrawSimulationChart settles the real page, and
    // m_page takes it back from there.
    m_page = page;
    DrawSimulationChart();
}

void Anal3Panel::DrawSimulationChart()
{
    const bool perBet = RadioButton1->isChecked();
    const QVector<double>& values = perBet ? SimProfits : SimBalance;
    // A page number that no longer exists is settled by PageChart; storing the result keeps the
    // paging buttons working from the page actually shown.
    m_paging =
        PageChart(static_cast<int>(values.size()), SimPointsPerPage, SpeedButton9->isChecked(), m_page);
    m_page = m_paging.page;
    // The page size edit and the four paging buttons are hidden when paging is off or not needed.
    Edit1->setVisible(!SpeedButton9->isChecked());
    for (QToolButton* b : {SpeedButton6, SpeedButton5, SpeedButton8, SpeedButton7}) {
        b->setVisible(m_paging.on());
    }
    QList<QPointF> points;
    points.reserve(m_paging.count);
    double low = 0, high = 0;
    // i indexes the whole vector, and x is i + 1, so bets are numbered from 1 across pages.
    for (int i = m_paging.first; i < m_paging.first + m_paging.count; ++i) {
        const double v = RoundToPrecision(values[i], m_ctx.settings.Precision);
        points.append(QPointF(i + 1, v));
        // low and high start from the page's first value, not from zero, so the y axis fits this
        // page's data only.
        low = i == m_paging.first ? v : std::min(low, v);
        high = i == m_paging.first ? v : std::max(high, v);
    }
    QPen pen(perBet ? QColor(0, 128, 0) : QColor(128, 0, 0));
    pen.setWidth(3);
    LineSeries1->setPen(pen);
    LineSeries1->replace(points);
    LineSeries1->setPointLabelsVisible(CheckBox3->isChecked());
    // Example: values from 2 to 12 give room 0.5, so the range is 1.5 to 12.5. A flat page or an
    // empty page gets room 1; empty gives -1 to 1.
    const double room = high > low ? (high - low) * 0.05 : 1;
    m_axisY->setRange(low - room, high + room);
    // Example: first 100 and count 100 give 100.5 to 200.5, covering bets 101 to 200 with half a
    // unit on each side. An empty page uses count 1, so the range is never zero wide.
    m_axisX->setRange(m_paging.first + 0.5, m_paging.first + std::max(m_paging.count, 1) + 0.5);
    // Ticks on whole bet numbers, about ten of them.
    m_axisX->setTickAnchor(1);
    // Example: a count of 100 gives an interval of 10, a count of 5 gives 1, and an empty page
    // gives 1.
    m_axisX->setTickInterval(std::max(1, (m_paging.count + 9) / 10));
    Label37->setText(ChartPageLabel(m_paging, m_ctx.lang[251]));
}

bool Anal3Panel::saveChart(const QString& path) const
{
    // Writes the chart through WriteChartImage; the result reports whether that succeeded.
    return WriteChartImage(Chart2, path);
}
