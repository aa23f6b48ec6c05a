/*
 * A widget that draws the running profit the close implied against the running profit made as two
 * line series, beside a table of mean closing-line value per group. setFigures stores the
 * breakdowns and day totals, and retranslate resets the column headers. Both then rebuild the
 * chart and the table from scratch out of m_groups and m_days, because the titles, series names
 * and heading rows all come from the language texts.
 */
#include "analysis/ClvSection.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace
{
// Noon of the day, so that no time zone moves a point to the day before.
qreal DayPosition(const QDate& date)
{
    return qreal(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch());
}

// Cells are selectable but not editable; the table owns each item once it is set.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

ClvSection::ClvSection(const LangTexts& lang, QWidget* parent) : QWidget(parent), m_lang(lang)
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    ProfitChart = new QChartView(chart, this);
    ProfitChart->setObjectName(QStringLiteral("ClvProfitChart"));
    ProfitChart->setRenderHint(QPainter::Antialiasing);
    ProfitChart->setMinimumSize(320, 200);

    GroupTable = new QTableWidget(0, 3, this);
    GroupTable->setObjectName(QStringLiteral("ClvGroupTable"));
    GroupTable->verticalHeader()->hide();
    GroupTable->verticalHeader()->setDefaultSectionSize(GroupTable->fontMetrics().height() + 6);
    // The name column takes the spare width, while the bets and mean columns fit their contents.
    GroupTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GroupTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    GroupTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    GroupTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GroupTable->setMinimumWidth(260);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProfitChart, 2);
    layout->addWidget(GroupTable, 1);
    // At construction m_days is empty, so this call sets the headers and the chart title and
    // leaves both the chart and the table empty.
    retranslate();
}

void ClvSection::setFigures(const ClvBreakdowns& groups, const QList<ClvDayTotals>& days)
{
    m_groups = groups;
    m_days = days;
    fillChart();
    fillTable();
}

void ClvSection::retranslate()
{
    GroupTable->setHorizontalHeaderLabels({m_lang[1403], m_lang[1404], m_lang[1405]});
    fillChart();
    fillTable();
}

void ClvSection::fillChart()
{
    QChart* chart = ProfitChart->chart();
    // The series and axes of the last fill are removed and deleted, so repeated fills do not stack
    // them.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(m_lang[1400]);
    if (m_days.isEmpty()) {
        return;
    }
    auto* implied = new QLineSeries;
    implied->setName(m_lang[1401]);
    auto* actual = new QLineSeries;
    actual->setName(m_lang[1402]);
    // The running totals start from nothing the day before the first bet, so one day still draws.
    const QDate start = m_days.first().date.addDays(-1);
    implied->append(DayPosition(start), 0);
    actual->append(DayPosition(start), 0);
    double low = 0, high = 0;
    for (const ClvDayTotals& d : m_days) {
        implied->append(DayPosition(d.date), d.impliedProfit);
        actual->append(DayPosition(d.date), d.actualProfit);
        // low and high start at 0, so the value axis always takes in zero.
        low = std::min({low, d.impliedProfit, d.actualProfit});
        high = std::max({high, d.impliedProfit, d.actualProfit});
    }
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM.yy"));
    x->setRange(QDateTime(start, QTime(12, 0)), QDateTime(m_days.last().date, QTime(12, 0)));
    // There are at most six ticks; a single day gives two, that day and the day before it.
    x->setTickCount(std::min(6, int(m_days.size()) + 1));
    auto* y = new QValueAxis;
    // The room on each side is five percent of the span, at least 1: totals from −40 to 60 give
    // −45..65, and all zeros give −1..1, before applyNiceNumbers rounds the ends.
    const double room = std::max(1.0, (high - low) * 0.05);
    y->setRange(low - room, high + room);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* series : {implied, actual}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

void ClvSection::fillTable()
{
    GroupTable->setRowCount(0);
    // The table stays empty whenever there are no days, whatever the groups hold.
    if (m_days.isEmpty()) {
        return;
    }
    // Each part pairs the text number of its heading with its groups; the bands are copied from
    // their array into a list so that all three parts loop alike.
    const std::pair<int, QList<ClvGroup>> parts[] = {
        {1406, m_groups.byBookmaker},
        {1407, m_groups.bySport},
        {1408, {m_groups.byOddsBand.begin(), m_groups.byOddsBand.end()}},
    };
    for (const auto& [heading, groups] : parts) {
        const int at = GroupTable->rowCount();
        GroupTable->insertRow(at);
        auto* title = Cell(m_lang[heading]);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        GroupTable->setItem(at, 0, title);
        // The heading row spans all three columns.
        GroupTable->setSpan(at, 0, 1, 3);
        for (const ClvGroup& g : groups) {
            const int row = GroupTable->rowCount();
            GroupTable->insertRow(row);
            // Names are indented under their heading, and the tooltip shows the name without the
            // indent.
            auto* name = Cell(QStringLiteral("  ") + g.name);
            name->setToolTip(g.name);
            GroupTable->setItem(row, 0, name);
            GroupTable->setItem(row, 1, Cell(QString::number(g.bets), Qt::AlignRight | Qt::AlignVCenter));
            const QString mean =
                g.bets > 0 ? FormatNumber(g.meanClv * 100, QStringLiteral("0.00")) : QString();
            GroupTable->setItem(row, 2, Cell(mean, Qt::AlignRight | Qt::AlignVCenter));
        }
    }
}
