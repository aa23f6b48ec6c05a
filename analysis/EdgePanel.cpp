/*
 * Turns the listed settled singles into the skill-or-luck, calibration, closing-line and bank-risk
 * views. setList stores the list and marks it stale; compute runs only while the panel is visible,
 * so a hidden panel waits for showEvent. compute derives the figures, unit returns and
 * closing-line summary, redraws the labels and charts, and starts a replay whenever there are unit
 * returns. The replay runs on a QThread that shares a stop flag and a result object with the
 * panel. Progress is posted back to the panel's thread, and the thread's finished signal hands the
 * result to riskDone, but only for the run that is still current.
 */
#include "analysis/EdgePanel.h"

#include "analysis/ClvBreakdown.h"
#include "analysis/ClvSection.h"
#include "analysis/EdgeBets.h"
#include "betlist/BetList.h"
#include "core/LangTexts.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QThread>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

namespace
{

QString money(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00"));
}

QString percent(double share)
{
    return FormatNumber(share * 100, QStringLiteral("0.0"));
}

// QChartView takes ownership of the chart, so the chart lives as long as the view.
QChartView* makeChartView(QWidget* parent)
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(260, 200);
    return view;
}

// Empties a chart of its series and axes.
void clearChart(QChart* chart)
{
    // removeAllSeries deletes the series. removeAxis only hands an axis back, so each axis is
    // deleted here, or every redraw would leak one.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QValueAxis* addAxis(QChart* chart, Qt::Alignment side, double min, double max, const QString& format)
{
    auto* axis = new QValueAxis;
    axis->setRange(min, max);
    axis->setLabelFormat(format);
    chart->addAxis(axis, side);
    return axis;
}

// The series is added to the chart before its axes are attached, which is the order Qt Charts
// requires.
void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

} // namespace

EdgePanel::EdgePanel(const LangTexts& lang, QWidget* parent) : QWidget(parent), m_lang(lang)
{
    FiguresLabel = new QLabel(this);
    FiguresLabel->setObjectName(QStringLiteral("FiguresLabel"));
    FiguresLabel->setWordWrap(true);
    FiguresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    RiskLabel = new QLabel(this);
    RiskLabel->setObjectName(QStringLiteral("RiskLabel"));
    RiskLabel->setWordWrap(true);
    ClvLabel = new QLabel(this);
    ClvLabel->setObjectName(QStringLiteral("ClvLabel"));
    ClvLabel->setWordWrap(true);
    ClvLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ClvDetails = new ClvSection(lang, this);
    ClvDetails->setObjectName(QStringLiteral("ClvDetails"));
    ClvDetails->hide();
    CalibrationChart = makeChartView(this);
    FanChart = makeChartView(this);
    DrawdownChart = makeChartView(this);

    // Bets ahead per replayed path: 1 to 100000, 1000 to start.
    BetsAheadEdit = new QSpinBox(this);
    BetsAheadEdit->setRange(1, 100000);
    BetsAheadEdit->setValue(1000);
    BankEdit = new QLineEdit(QStringLiteral("1000"), this);
    StakingBox = new QComboBox(this);
    // Two blank entries that retranslate names. Index 0 means staking a percentage of the bank and
    // index 1 a flat amount, as readRiskInput reads them.
    StakingBox->addItems({QString(), QString()});
    StakeEdit = new QLineEdit(QStringLiteral("2"), this);
    SimulateButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    // Only enabled while a replay runs; simulate and riskDone toggle it.
    CancelButton->setEnabled(false);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    Progress->setValue(0);

    auto* inputs = new QHBoxLayout;
    m_betsCaption = new QLabel(this);
    m_bankCaption = new QLabel(this);
    m_stakeCaption = new QLabel(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_betsCaption, BetsAheadEdit, m_bankCaption, BankEdit,
                                                      m_stakeCaption, StakeEdit, StakingBox, SimulateButton,
                                                      CancelButton, Progress}) {
        inputs->addWidget(w);
    }
    inputs->addStretch();

    auto* charts = new QGridLayout;
    charts->addWidget(CalibrationChart, 0, 0);
    charts->addWidget(FanChart, 0, 1);
    charts->addWidget(DrawdownChart, 0, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FiguresLabel);
    layout->addWidget(ClvLabel);
    layout->addWidget(ClvDetails, 1);
    layout->addLayout(inputs);
    layout->addWidget(RiskLabel);
    layout->addLayout(charts, 1);

    connect(SimulateButton, &QPushButton::clicked, this, &EdgePanel::simulate);
    connect(CancelButton, &QPushButton::clicked, this, &EdgePanel::cancelSimulation);
    // Fills every caption, so the constructor leaves no blank text.
    retranslate();
}

EdgePanel::~EdgePanel()
{
    // Raises the stop flag and waits for the thread, whose lambdas capture this, so it can't run
    // on past the panel's end.
    cancelSimulation();
    if (m_worker) {
        m_worker->wait();
    }
}

void EdgePanel::retranslate()
{
    setToolTip(m_lang[847]);
    CalibrationChart->chart()->setTitle(m_lang[857]);
    FanChart->chart()->setTitle(m_lang[858]);
    DrawdownChart->chart()->setTitle(m_lang[859]);
    m_betsCaption->setText(m_lang[860]);
    m_bankCaption->setText(m_lang[861]);
    m_stakeCaption->setText(m_lang[862]);
    StakingBox->setItemText(0, m_lang[863]);
    StakingBox->setItemText(1, m_lang[864]);
    SimulateButton->setText(m_lang[865]);
    CancelButton->setText(m_lang[2]);
    ClvDetails->retranslate();
    // Redraws only current figures; stale ones are recomputed, and redrawn with them, when compute
    // next runs.
    if (m_list && !m_stale) {
        showFigures();
        showCalibration();
        showRisk();
    }
}

void EdgePanel::setList(std::shared_ptr<const BetList> list, std::function<QList<ClosingOdds>()> closes)
{
    m_list = std::move(list);
    m_closes = std::move(closes);
    // Marked stale even when computed at once, so a hidden panel computes on its next show.
    m_stale = true;
    if (isVisible()) {
        compute();
    }
}

void EdgePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale) {
        compute();
    }
}

void EdgePanel::compute()
{
    // Cleared first; the show methods below read only what this call produces.
    m_stale = false;
    // A replay of the old list is asked to stop; simulate at the end waits for it before starting
    // anew.
    cancelSimulation();
    const std::vector<EdgeBet> bets = m_list ? CollectEdgeBets(m_list->rows) : std::vector<EdgeBet>();
    m_figures = ComputeEdgeFigures(bets);
    m_unitReturns = UnitReturns(bets);
    // The old replay no longer matches these bets, so the risk charts show empty until a new run
    // ends.
    m_risk = RiskResult();
    const QList<ListedClvBet> clvBets =
        m_list && m_closes ? CollectListedClvBets(m_list->rows, m_closes()) : QList<ListedClvBet>();
    m_clv = SummariseClv(ClvBetsOf(clvBets));
    if (m_list) {
        ClvDetails->setFigures(BreakDownClv(m_list->rows, clvBets, DefaultOddsK1, DefaultOddsK2),
                               CumulativeClvProfit(m_list->rows, clvBets));
    } else {
        ClvDetails->setFigures({}, {});
    }
    // The details only make sense once a bet has a recorded close.
    ClvDetails->setVisible(m_clv.bets > 0);
    showFigures();
    showClosingLine();
    showCalibration();
    showRisk();
    // A replay is started at once with the inputs shown, but only when some bet gives a unit
    // return.
    if (!m_unitReturns.empty()) {
        simulate();
    }
}

void EdgePanel::showFigures()
{
    const Significance& s = m_figures.significance;
    if (!s.valid) {
        // Without valid significance no other figure is shown either, luck and calibration
        // included.
        FiguresLabel->setText(m_lang[854]);
        return;
    }
    QStringList lines;
    lines << m_lang[848].arg(s.bets).arg(money(s.profit), money(s.turnover),
                                         FormatNumber(s.roi * 100, QStringLiteral("0.00")));
    const QString z = FormatNumber(s.z, QStringLiteral("0.00"));
    const QString p = FormatNumber(s.pValue, QStringLiteral("0.0000"));
    if (s.pValue < 0.5) {
        // The odds of luck as once in N: p = 0.002 gives 500. p is floored at 1e-15 so it never
        // divides by zero, and N is capped at 1e15.
        const double once = std::min(1e15, std::round(1 / std::max(s.pValue, 1e-15)));
        lines << m_lang[849].arg(z, p, FormatNumber(once, QStringLiteral("#,##0")));
    } else {
        lines << m_lang[850].arg(z, p);
    }
    lines << m_lang[851].arg(FormatNumber(s.roiLow * 100, QStringLiteral("0.00")),
                             FormatNumber(s.roiHigh * 100, QStringLiteral("0.00")));
    const LuckFigures& l = m_figures.luck;
    if (l.valid) {
        lines << m_lang[852].arg(l.bets).arg(money(l.expected), money(l.actual), money(l.luck));
    }
    const Calibration& c = m_figures.calibration;
    if (c.valid) {
        lines << m_lang[853].arg(c.bets).arg(FormatNumber(c.brierOwn, QStringLiteral("0.0000")),
                                             FormatNumber(c.brierMarket, QStringLiteral("0.0000")));
    }
    FiguresLabel->setText(lines.join(QLatin1Char('\n')));
}

void EdgePanel::showClosingLine()
{
    if (m_clv.bets == 0) {
        ClvLabel->setText(m_lang[1349]);
        return;
    }
    // Two decimals here, shadowing the one-decimal percent used for the risk text.
    const auto percent = [](double share) { return FormatNumber(share * 100, QStringLiteral("0.00")); };
    QStringList lines;
    lines << m_lang[1346].arg(m_clv.bets).arg(percent(m_clv.meanClv), percent(m_clv.beatShare));
    lines << m_lang[1347].arg(money(m_clv.impliedProfit), money(m_clv.actualProfit), money(m_clv.luck));
    // An optional count, shown only when it has a value.
    if (m_clv.betsProfitAloneNeeds) {
        lines << m_lang[1348].arg(FormatNumber(m_clv.tStat, QStringLiteral("0.00")),
                                  FormatNumber(double(*m_clv.betsProfitAloneNeeds), QStringLiteral("#,##0")));
    }
    ClvLabel->setText(lines.join(QLatin1Char('\n')));
}

void EdgePanel::showCalibration()
{
    QChart* chart = CalibrationChart->chart();
    // Cleared before the validity check, so invalid figures leave an empty chart rather than an
    // old one.
    clearChart(chart);
    const Calibration& c = m_figures.calibration;
    if (!c.valid) {
        return;
    }
    // Both axes in percent, as the bins hold shares from 0 to 1 scaled by 100 below.
    QValueAxis* x = addAxis(chart, Qt::AlignBottom, 0, 100, QStringLiteral("%d"));
    QValueAxis* y = addAxis(chart, Qt::AlignLeft, 0, 100, QStringLiteral("%d"));
    x->setTitleText(m_lang[855]);
    y->setTitleText(m_lang[856]);
    auto* perfect = new QLineSeries;
    perfect->setName(m_lang[869]);
    perfect->append(0, 0);
    perfect->append(100, 100);
    attach(chart, perfect, x, y);
    auto* own = new QScatterSeries;
    own->setName(m_lang[868]);
    own->setMarkerSize(9);
    for (const CalibrationBin& bin : c.bins) {
        // Empty bins are skipped, so they don't plot as points at (0, 0).
        if (bin.count > 0) {
            own->append(bin.stated * 100, bin.actual * 100);
        }
    }
    attach(chart, own, x, y);
}

void EdgePanel::showRisk()
{
    QChart* fan = FanChart->chart();
    QChart* falls = DrawdownChart->chart();
    clearChart(fan);
    clearChart(falls);
    if (!m_risk.valid) {
        // An invalid result with unit returns keeps the current text, such as an input error from
        // readRiskInput. With no returns the text is cleared.
        RiskLabel->setText(m_unitReturns.empty() ? QString() : RiskLabel->text());
        return;
    }
    const RiskResult& r = m_risk;
    QString riskText = m_lang[866].arg(percent(r.lostHalf), percent(r.ruined), percent(r.drawdownMedian),
                                       percent(r.drawdown95), BankText(r.meanFinal));
    // The last value of the median band divided by the starting bank gives the median growth as a
    // multiple of the bank.
    if (CompoundsBeyondBelief(r, m_riskBank)) {
        // Such growth says the stake compounds an edge no real bookmaker would leave standing.
        riskText += QLatin1Char('\n') + m_lang[1162].arg(BankText(r.fan50.back() / m_riskBank),
                                                         percent(r.capped), BankText(MaxBalance));
    }
    RiskLabel->setText(riskText);

    // The y axis reaches the highest 95 % value plus 5 % headroom, or 0..1 when every value is 0.
    double top = 0;
    for (double v : r.fan95) {
        top = std::max(top, v);
    }
    QValueAxis* x = addAxis(fan, Qt::AlignBottom, 0, r.fanBets.back(), QStringLiteral("%d"));
    QValueAxis* y = addAxis(fan, Qt::AlignLeft, 0, top > 0 ? top * 1.05 : 1, BankAxisFormat(top * 1.05));
    const std::pair<const std::vector<double>*, const char*> bands[] = {
        {&r.fan5, "5%"}, {&r.fan50, "50%"}, {&r.fan95, "95%"}};
    for (const auto& [values, name] : bands) {
        auto* line = new QLineSeries;
        line->setName(QString::fromLatin1(name));
        // Each band's values pair index by index with fanBets, the bet counts on the x axis.
        for (size_t k = 0; k < values->size(); ++k) {
            line->append(r.fanBets[k], (*values)[k]);
        }
        attach(fan, line, x, y);
    }

    // The histogram as a filled step line over the 0–100 % axis, so every band has room. The
    // area does not own the line it fills under, so the line is its child.
    auto* area = new QAreaSeries;
    auto* steps = new QLineSeries(area);
    int most = 0;
    // Bin k covers k·5 to (k+1)·5 percent, drawn as two points at one height to make a flat step.
    // Bin 3 holding 7 gives (15, 7) and (20, 7).
    for (size_t k = 0; k < r.drawdownHistogram.size(); ++k) {
        const int count = r.drawdownHistogram[k];
        steps->append(static_cast<double>(k) * 5, count);
        steps->append(static_cast<double>(k + 1) * 5, count);
        most = std::max(most, count);
    }
    area->setUpperSeries(steps);
    area->setName(m_lang[859]);
    QValueAxis* band = addAxis(falls, Qt::AlignBottom, 0, 100, QStringLiteral("%d"));
    band->setTickCount(6);
    // At least 1, so the axis keeps a range even when every count is zero.
    QValueAxis* count = addAxis(falls, Qt::AlignLeft, 0, std::max(1, most) * 1.05, QStringLiteral("%.0f"));
    attach(falls, area, band, count);
    falls->legend()->hide();
}

bool EdgePanel::readRiskInput(RiskInput& input)
{
    double bank = 0;
    double stake = 0;
    // Index 0 is fractional staking, where the stake is a percentage of the bank.
    const bool fraction = StakingBox->currentIndex() == 0;
    // !(bank > 0) also turns away NaN, which fails every comparison.
    if (!ParseTypedNumber(BankEdit->text(), &bank) || !(bank > 0) || !IsValidBalance(bank)) {
        RiskLabel->setText(m_lang[867]);
        BankEdit->setFocus();
        return false;
    }
    // A fraction must lie in (0, 100]; a flat stake is checked as an ordinary stake amount.
    const bool stakeOk = ParseTypedNumber(StakeEdit->text(), &stake) && stake > 0 &&
                         (fraction ? stake <= 100 : IsValidStake(stake));
    if (!stakeOk) {
        RiskLabel->setText(m_lang[867]);
        StakeEdit->setFocus();
        return false;
    }
    // A copy, so the worker never reads the panel's vector while compute replaces it.
    input.unitReturns = m_unitReturns;
    input.betsPerPath = BetsAheadEdit->value();
    input.bank = bank;
    input.staking = fraction ? RiskStaking::Fraction : RiskStaking::Flat;
    // Percent to share: 2 becomes 0.02 of the bank.
    input.stake = fraction ? stake / 100 : stake;
    input.ceiling = MaxBalance;
    // Kept for showRisk's growth check, which divides by the bank of the run shown.
    m_riskBank = bank;
    return true;
}

void EdgePanel::simulate()
{
    if (m_worker) {
        // The replaced run ends before the new one starts; its end is no longer shown.
        cancelSimulation();
        m_worker->wait();
        // Cleared now, so the replaced run's finished handler finds another worker and skips
        // riskDone.
        m_worker = nullptr;
    }
    RiskInput input;
    if (m_unitReturns.empty() || !readRiskInput(input)) {
        return;
    }
    // Shared pointers keep the flag and the result alive for as long as either the thread or the
    // panel holds them.
    auto stop = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<RiskResult>();
    m_stop = stop;
    // Copied out before input is moved into the thread's lambda.
    const int paths = input.paths;
    m_worker = QThread::create([this, input = std::move(input), stop, result, paths] {
        *result = SimulateRisk(input, [this, stop, paths](int done) {
            QMetaObject::invokeMethod(
                this, [this, done, paths] { Progress->setValue(done * 100 / paths); }, Qt::QueuedConnection);
            return !stop->load();
        });
    });
    // Owned by the panel, so a run the panel never heard the end of is still freed.
    m_worker->setParent(this);
    QThread* worker = m_worker;
    // Queued to the panel's thread. Every finished worker is freed, but only the current one's
    // result reaches riskDone.
    connect(worker, &QThread::finished, this, [this, worker, result] {
        worker->deleteLater();
        if (m_worker == worker) {
            m_worker = nullptr;
            riskDone(*result);
        }
    });
    SimulateButton->setEnabled(false);
    CancelButton->setEnabled(true);
    Progress->setValue(0);
    m_worker->start();
}

void EdgePanel::cancelSimulation()
{
    // Only raises the flag; the worker reads it at its next progress callback.
    if (m_stop) {
        m_stop->store(true);
    }
}

void EdgePanel::riskDone(const RiskResult& result)
{
    SimulateButton->setEnabled(true);
    CancelButton->setEnabled(false);
    // A stopped run is dropped, so its partial result is never shown.
    if (!result.cancelled) {
        m_risk = result;
        Progress->setValue(100);
        showRisk();
    } else {
        Progress->setValue(0);
    }
    // Emitted for finished and stopped runs alike.
    Q_EMIT simulationEnded();
}
