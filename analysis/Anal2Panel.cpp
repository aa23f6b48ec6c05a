/*
 * Builds a panel with four breakdown grids and a bar chart of three odds bands, all fed from the
 * list in the shared context. Each grid's rows are kept in m_rows as string tables with the header
 * row first. fillTables rebuilds those tables from the list's breakdowns, or makes a header-only
 * table when there is no list, sorts each by its remembered column, and writeGrid copies them into
 * the widgets. While the panel is hidden, filling waits behind m_stale and runs in showEvent. The
 * chart changes only when Button1 runs ShowOddsBands, which checks K1 and K2, sums the list's rows
 * into the three bands and rescales the vertical axis.
 */
#include "analysis/Anal2Panel.h"

#include "shell/AppContext.h"
#include "betlist/BetList.h"
#include "betlist/StatTexts.h"
#include "core/Numbers.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "widgets/StringGridDelegate.h"
#include "widgets/UpDownButtons.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace
{
// The grids: the language text of the name column and the tint of the names.
struct GridKind {
    // Which of the list's breakdowns this grid shows; fillTables uses it as the index into
    // stats.breakdowns.
    BreakdownKind breakdown;
    // Language text index for the name column's header, passed to BreakdownGridRows and also used
    // for the header-only table when there is no list.
    int caption;
    int tint; // Windows colour value
    // Object name that makeGrid gives the grid, looked up as Grids[tag - 1].
    const char* name;
};
// The order here matches m_grids, the tags 1 to 4, BreakdownSortColumn and the layout: entry i
// goes to row i / 2 and column i % 2, so sport and championship share the top row.
const GridKind Grids[] = {
    {BreakdownSport, 13, 16775408, "SportGrid"},
    {BreakdownChamp, 16, 13499135, "ChampGrid"},
    {BreakdownBookie, 23, 10025880, "BookieGrid"},
    {BreakdownProfile, 29, 12695295, "ProfileGrid"},
};
// Starting widths of the four columns. The header then stretches column 0 and sizes the others to
// their contents, so these widths only last until the first resize.
constexpr int ColumnWidths[] = {61, 50, 50, 31};

// The list grids' painter with the name column in the grid's tint.
class TintedGridDelegate : public StringGridDelegate
{
public:
    // The base delegate gets the same 2, 3 offset that paint uses for the name column's text.
    TintedGridDelegate(const QColor& tint, QObject* parent)
        : StringGridDelegate(QPoint(2, 3), parent), m_tint(tint)
    {
    }
    // Paints only column 0 itself: the tint fill, black text cut in the middle, a frame when the
    // cell is selected and a separator line on the right edge. Every other column goes to the base
    // delegate.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != 0) {
            StringGridDelegate::paint(painter, option, index);
            return;
        }
        const QRect cell = option.rect;
        // save and restore wrap the clip and pen changes, so the cells painted after this one
        // start from the painter's earlier state.
        painter->save();
        // The clip keeps the text and the frame inside this cell.
        painter->setClipRect(cell);
        painter->fillRect(cell, m_tint);
        painter->setPen(Qt::black);
        // Cut in the middle: "Exchange One" and "Exchange Two" stay apart when narrow.
        const QRect text = cell.adjusted(2, 3, -2, 0);
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignTop,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideMiddle, text.width()));
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QColor(64, 128, 128));
            // The rect is shrunk by one pixel on the right and bottom because drawRect with a
            // one-pixel pen reaches one pixel past the rect, which would fall outside the clip.
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->setPen(QApplication::palette().color(QPalette::Button));
        // A line in the palette's button colour marks off the tinted name column from the figures
        // next to it.
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }

private:
    QColor m_tint;
};

// Band captions and colours in band order: below K1, between K1 and K2, above K2. Index i matches
// m_bands and the three values in OddsBandSums.
const char* const BandLabels[] = {"<K1", "K1...K2", ">K2"};
const QColor BandColours[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};
} // namespace

Anal2Panel::Anal2Panel(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Anal2Panel"));
    for (int i = 0; i < 4; ++i) {
        // makeGrid takes a tag from 1 to 4 because it indexes Grids with tag - 1.
        m_grids[static_cast<size_t>(i)] = makeGrid(i + 1, ColorFromWin(Grids[i].tint));
    }
    // These public pointers point at the same widgets as m_grids.
    SportGrid = m_grids[0];
    ChampGrid = m_grids[1];
    BookieGrid = m_grids[2];
    ProfileGrid = m_grids[3];

    // K1 starts with a comma decimal. The text is only read when Button1 calls ReadOddsLimits or
    // an arrow button calls step.
    K1Edit = new QLineEdit(QStringLiteral("1,5"), this);
    K1Edit->setObjectName(QStringLiteral("K1Edit"));
    K2Edit = new QLineEdit(QStringLiteral("2"), this);
    K2Edit->setObjectName(QStringLiteral("K2Edit"));
    UpDown1 = new UpDownButtons(QStringLiteral("UpDown1"), this);
    UpDown2 = new UpDownButtons(QStringLiteral("UpDown2"), this);
    RadioButton3 = new QRadioButton(this);
    RadioButton4 = new QRadioButton(this);
    // Turnover is the default measure, so ShowOddsBands draws turnover unless RadioButton4 is
    // chosen.
    RadioButton3->setChecked(true);
    auto* choice = new QButtonGroup(this);
    choice->addButton(RadioButton3);
    choice->addButton(RadioButton4);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* series = new QBarSeries;
    // Three bar sets in one series, each holding a single value, so they stand side by side in the
    // one category.
    for (size_t i = 0; i < 3; ++i) {
        m_bands[i] = new QBarSet(QString::fromLatin1(BandLabels[i]));
        m_bands[i]->setColor(BandColours[i]);
        m_bands[i]->setLabelColor(Qt::black);
        series->append(m_bands[i]);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    // The legend reads its labels as rich text, where "<K1" would be taken for a tag.
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setLabel(marker->label().toHtmlEscaped());
    }
    auto* axisX = new QBarCategoryAxis;
    // A single blank category gives the three bars one group with no visible caption under it.
    axisX->append(QStringLiteral(" "));
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    Chart3 = new QChartView(chart, this);
    Chart3->setObjectName(QStringLiteral("Chart3"));
    Chart3->setMinimumSize(280, 240);
    Chart3->setRenderHint(QPainter::Antialiasing);

    auto* tables = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        tables->addWidget(m_grids[static_cast<size_t>(i)], i / 2, i % 2);
    }
    auto* limits = new QHBoxLayout;
    limits->addWidget(new QLabel(QStringLiteral("K1"), this));
    limits->addWidget(K1Edit);
    limits->addWidget(UpDown1);
    limits->addSpacing(8);
    limits->addWidget(new QLabel(QStringLiteral("K2"), this));
    limits->addWidget(K2Edit);
    limits->addWidget(UpDown2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(RadioButton3);
    choices->addWidget(RadioButton4);
    choices->addStretch(1);
    choices->addWidget(Button1);
    auto* bands = new QVBoxLayout;
    bands->addLayout(limits);
    bands->addLayout(choices);
    bands->addWidget(Chart3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // Stretch factors 2 to 1 give the tables two thirds of the spare width.
    layout->addLayout(tables, 2);
    layout->addLayout(bands, 1);

    for (size_t i = 0; i < 4; ++i) {
        QTableWidget* grid = m_grids[i];
        // A double click stores the column in BreakdownSortColumn, so later fills keep that order.
        // It then re-sorts the rows already held, without reading the list again.
        connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this, grid, i](int column) {
                    BreakdownSortColumn[i] = column;
                    SortBreakdownTable(grid, column);
                });
    }
    // Each arrow click moves the value by 0.01 through step.
    connect(UpDown1, &UpDownButtons::up, this, [this] { step(K1Edit, 0.01); });
    connect(UpDown1, &UpDownButtons::down, this, [this] { step(K1Edit, -0.01); });
    connect(UpDown2, &UpDownButtons::up, this, [this] { step(K2Edit, 0.01); });
    connect(UpDown2, &UpDownButtons::down, this, [this] { step(K2Edit, -0.01); });
    connect(Button1, &QPushButton::clicked, this, &Anal2Panel::ShowOddsBands);
    // Called last because it sets the captions of widgets made above. It can also mark the tables
    // stale for the first show.
    applyTexts();
}

QTableWidget* Anal2Panel::makeGrid(int tag, const QColor& tint)
{
    auto* grid = new QTableWidget(0, 4, this);
    grid->setObjectName(QString::fromLatin1(Grids[tag - 1].name));
    grid->setProperty("tag", tag);
    StringGridDelegate::setUp(grid, 20);
    // The delegate is parented to the grid, so it is deleted together with the grid.
    grid->setItemDelegate(new TintedGridDelegate(tint, grid));
    for (int c = 0; c < 4; ++c) {
        grid->setColumnWidth(c, ColumnWidths[c]);
    }
    // The figures always show whole; the names take the rest of the width.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setMouseTracking(true);
    return grid;
}

void Anal2Panel::applyTexts()
{
    // Only the radio buttons and Button1 get captions here; the grid headers come from the
    // language at the next fill.
    RadioButton3->setText(m_ctx.lang[105]);
    RadioButton4->setText(m_ctx.lang[106]);
    Button1->setText(m_ctx.lang[731]);
    // The headers follow the language at the next fill.
    if (m_ctx.list) {
        m_stale = true;
        // While hidden, the m_stale flag set above makes showEvent fill the tables instead.
        if (isVisible()) {
            fillTables();
        }
    }
}

void Anal2Panel::listChanged()
{
    // A hidden panel only sets the flag; showEvent does the work once, however many list changes
    // came before it.
    if (isVisible()) {
        fillTables();
    } else {
        m_stale = true;
    }
}

void Anal2Panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the panel again with nothing changed costs no refill.
    if (m_stale) {
        fillTables();
    }
}

void Anal2Panel::fillTables()
{
    // Cleared first, so the panel counts as up to date once this call ends.
    m_stale = false;
    for (size_t i = 0; i < 4; ++i) {
        const GridKind& kind = Grids[i];
        // Without a list each grid gets one header row, so writeGrid leaves it with zero rows but
        // with headers in the current language.
        m_rows[i] = m_ctx.list ? BreakdownGridRows(m_ctx.list->stats.breakdowns[kind.breakdown], kind.caption,
                                                   m_ctx.lang, m_ctx.settings.Precision)
                               : QVector<QStringList>{{m_ctx.lang[kind.caption], m_ctx.lang[105],
                                                       m_ctx.lang[106], m_ctx.lang[812]}};
        SortBreakdownRows(m_rows[i], BreakdownSortColumn[i]);
        writeGrid(static_cast<int>(i));
    }
}

// Looks the grid up by pointer and does nothing for a grid that is not one of the four. It does
// not change BreakdownSortColumn; the header's double-click handler does that.
void Anal2Panel::SortBreakdownTable(QTableWidget* grid, int column)
{
    for (size_t i = 0; i < 4; ++i) {
        if (m_grids[i] == grid) {
            SortBreakdownRows(m_rows[i], column);
            writeGrid(static_cast<int>(i));
        }
    }
}

void Anal2Panel::writeGrid(int index)
{
    QTableWidget* grid = m_grids[static_cast<size_t>(index)];
    const QVector<QStringList>& rows = m_rows[static_cast<size_t>(index)];
    // value(0) gives an empty list when there are no rows, instead of indexing past the end.
    grid->setHorizontalHeaderLabels(rows.value(0));
    // Row 0 of m_rows is the header, so the grid has one row fewer. For example, a header plus
    // five names gives five grid rows.
    grid->setRowCount(static_cast<int>(rows.size()) - 1);
    for (int r = 1; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // value(c) gives an empty string for a row shorter than four cells. setItem replaces
            // and deletes any item already in that cell.
            auto* item = new QTableWidgetItem(rows[r].value(c));
            // A name may be cut to its column's width: it shows whole as the cell's hint.
            if (c == 0) {
                item->setToolTip(item->text());
            }
            grid->setItem(r - 1, c, item);
        }
    }
}

// Text that ParseTypedNumber does not accept is left unchanged. Otherwise the sum goes through
// RoundToPrecision with -2 before it is shown, so repeated 0.01 steps are rounded each time.
void Anal2Panel::step(QLineEdit* edit, double by)
{
    double v = 0;
    if (ParseTypedNumber(edit->text(), &v)) {
        edit->setText(ShortestText(RoundToPrecision(v + by, -2)));
    }
}

void Anal2Panel::ShowOddsBands()
{
    const OddsLimits limits = ReadOddsLimits(K1Edit->text(), K2Edit->text());
    // Every refusal shows a message and moves focus to the edit to correct, and leaves the chart
    // as it was. A K1 that is not below K2 sends focus to K2.
    switch (limits.refusal) {
    case OddsLimitsRefusal::K1NotNumber:
        m_ctx.prompter->error(m_ctx.lang[736], m_ctx.lang[1]);
        K1Edit->setFocus();
        return;
    case OddsLimitsRefusal::K2NotNumber:
        m_ctx.prompter->error(m_ctx.lang[736], m_ctx.lang[1]);
        K2Edit->setFocus();
        return;
    case OddsLimitsRefusal::K1NotBelowK2:
        m_ctx.prompter->error(m_ctx.lang[738], m_ctx.lang[1]);
        K2Edit->setFocus();
        return;
    case OddsLimitsRefusal::None:
        break;
    }
    // Without a list the default-constructed sums are drawn.
    OddsBandSums sums;
    if (m_ctx.list) {
        sums = SumOddsBands(m_ctx.list->rows, limits.k1, limits.k2);
    }
    const auto& values = RadioButton3->isChecked() ? sums.turnover : sums.profit;
    // low and high start at 0, so the axis range always includes zero.
    double low = 0, high = 0;
    for (size_t i = 0; i < 3; ++i) {
        const double v = RoundToPrecision(values[i], m_ctx.settings.Precision);
        // Each set is emptied and given one new value, so it always holds exactly one bar.
        m_bands[i]->remove(0, m_bands[i]->count());
        m_bands[i]->append(v);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    auto* axis = qobject_cast<QValueAxis*>(Chart3->chart()->axes(Qt::Vertical).value(0));
    if (axis) {
        // Example: values 10, -4 and 6 give low -4, high 10 and room 1.4, so the range is -5.4 to
        // 11.4. All positive values, such as 5, 8 and 2, get no room below 0, so the range is 0 to
        // 8.8. All zeros give 0 to 1.
        const double room = (high - low) * 0.1;
        axis->setRange(low - (low < 0 ? room : 0), high + (high > low ? room : 1));
    }
}

std::array<double, 3> Anal2Panel::bandValues() const
{
    std::array<double, 3> values{};
    for (size_t i = 0; i < 3; ++i) {
        // A set with no value yet, before the first ShowOddsBands, counts as 0.
        values[i] = m_bands[i]->count() > 0 ? m_bands[i]->at(0) : 0;
    }
    return values;
}
