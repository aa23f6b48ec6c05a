// The chart, breakdown and simulation panels driven as a user would.
#include "analysis/Anal2Panel.h"
#include "analysis/Anal3Panel.h"
#include "analysis/AnalPanel.h"
#include "analysis/BalanceChartView.h"
#include "betlist/ListFixture.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QChartView>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// Drives the panels over the list fixture's journal. The scripted prompter records every message
// shown and answers file questions from its queue.
class PanelTest : public ListFixture
{
protected:
    ScriptedPrompter& prompter() { return t.prompter(); }

    // n settled singles, one a day from 1 January 2023.
    void manyBets(int n)
    {
        // One transaction wraps all the inserts and is committed once at the end.
        Transaction tx(db);
        for (int i = 0; i < n; ++i) {
            // Every third bet (i = 0, 3, 6, ...) gets 0 and -10; the rest get 2 and 10.
            single(2, 10, i % 3 == 0 ? 0 : 2, i % 3 == 0 ? -10 : 10, QDate(2023, 1, 1).addDays(i));
        }
        tx.commit();
    }

    int sportBet(const QString& sport, double stake, double payment)
    {
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        // The value before the payment is 2 for a positive payment and 0 otherwise.
        BetRecord b = row(id, BetSingle, 2, stake, payment > 0 ? 2 : 0, payment);
        // Each bet gets its own sport, so the breakdown lists one row per bet when the names
        // differ.
        b.sportId = makeSport(db, sport);
        InsertBetRecord(db, b);
        return id;
    }

    static QStringList column(QTableWidget* grid, int c)
    {
        QStringList values;
        for (int r = 0; r < grid->rowCount(); ++r) {
            values << grid->item(r, c)->text();
        }
        return values;
    }

    static void doubleClickHeader(QTableWidget* grid, int c)
    {
        QHeaderView* header = grid->horizontalHeader();
        // The middle of column c's header section, in the header viewport's coordinates, where the
        // double click lands.
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                        header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};
} // namespace

TEST_F(PanelTest, BetChartOfManyBetsPagesAndLabelsTheFirstPage)
{
    // 250 bets at 100 points a page make pages of 100, 100 and 50.
    manyBets(250);
    refresh();
    AnalPanel panel(ctx);
    panel.resize(780, 400);
    panel.show();
    panel.BetRadioButton->click();
    EXPECT_EQ(panel.paging().pages, 3);
    EXPECT_EQ(panel.paging().page, 1);
    // The page label reads the page number, text 251, then the page count.
    EXPECT_EQ(panel.Label12->text(), QStringLiteral("1 ") + ctx.lang[251] + QStringLiteral(" 3"));
    EXPECT_EQ(panel.pagePoints().size(), 100);
    // The series and the page points agree: 100 each.
    EXPECT_EQ(panel.Series1->count(), 100);
    EXPECT_FALSE(panel.SpeedButton4->isHidden());
    // Above 99 points a page the value marks go off.
    EXPECT_FALSE(panel.CheckBox1->isChecked());
    // The turnover bars are not offered by bet.
    EXPECT_TRUE(panel.CheckBox2->isHidden());

    // SpeedButton3 jumps to the last page, which holds the remaining 50 bets, the last one
    // labelled 250.
    panel.SpeedButton3->click();
    EXPECT_EQ(panel.paging().page, 3);
    EXPECT_EQ(panel.Series1->count(), 50);
    EXPECT_EQ(panel.pagePoints().last().label, QStringLiteral("250"));
    // Set only by hand, to keep a picture of the chart.
    if (qEnvironmentVariableIsSet("QUORVEX_KEEP_BETCHART")) {
        panel.showPointInfo(240);
        QCoreApplication::sendPostedEvents();
        panel.grab().save(qEnvironmentVariable("QUORVEX_KEEP_BETCHART"));
    }

    // All points on one page hide the paging controls; a second click brings them back.
    panel.AllSpeedButton->click();
    EXPECT_EQ(panel.Series1->count(), 250);
    EXPECT_TRUE(panel.SpeedButton4->isHidden());
    EXPECT_TRUE(panel.ColBetEdit->isHidden());
    panel.AllSpeedButton->click();

    // Letters in the points-per-page field mean 100.
    panel.ColBetEdit->clear();
    QTest::keyClicks(panel.ColBetEdit, QStringLiteral("ab"));
    // Letters fall back to 100 a page, so there are still 3 pages.
    EXPECT_EQ(panel.PointsPerPage, 100);
    EXPECT_EQ(panel.paging().pages, 3);
    panel.ColBetEdit->clear();
    QTest::keyClicks(panel.ColBetEdit, QStringLiteral("50"));
    // At 50 a page, 250 / 50 gives 5 pages.
    EXPECT_EQ(panel.paging().pages, 5);
}

TEST_F(PanelTest, HiddenChartRefillsOnlyWhenShownAgain)
{
    single(2, 10, 2, 10, QDate(2024, 3, 1));
    single(2, 10, 2, 10, QDate(2024, 3, 2));
    refresh();
    AnalPanel panel(ctx);
    panel.show();
    // Counted after the first show, which fills the chart.
    const int shown = panel.refills();
    EXPECT_EQ(panel.Series1->count(), 2);
    panel.listChanged();
    // A visible panel refills on each list change.
    EXPECT_EQ(panel.refills(), shown + 1);
    // While the panel is hidden, list changes only mark the chart stale. Two calls give no refill,
    // and showing the panel refills once, with the third bet.
    panel.hide();
    single(2, 10, 0, -10, QDate(2024, 3, 3));
    refresh();
    panel.listChanged();
    panel.listChanged();
    EXPECT_EQ(panel.refills(), shown + 1);
    panel.show();
    EXPECT_EQ(panel.refills(), shown + 2);
    EXPECT_EQ(panel.Series1->count(), 3);
}

TEST_F(PanelTest, ClickOnADaySelectsItAndOnABetItsRow)
{
    for (int d = 1; d <= 4; ++d) {
        single(2, 10, 2, 10, QDate(2024, 3, d));
    }
    refresh();
    AnalPanel panel(ctx);
    panel.show();
    QList<QDate> days;
    QList<int> rows;
    QObject::connect(&panel, &AnalPanel::daySelected, [&days](const QDate& d) { days << d; });
    QObject::connect(&panel, &AnalPanel::rowSelected, [&rows](int r) { rows << r; });
    // Point 2 is the third day, 2024-03-03. Point 9 lies past the four points and emits nothing.
    panel.clickPoint(2);
    panel.clickPoint(9);
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0], QDate(2024, 3, 3));
    panel.BetRadioButton->click();
    // In the bet chart, point 0 maps to row 3, the last of the four rows.
    panel.clickPoint(0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], 3);
}

TEST_F(PanelTest, ChartSavesAsAPngOfItsSize)
{
    single(2, 10, 2, 10, QDate(2024, 3, 1));
    single(2, 20, 0, -20, QDate(2024, 3, 2));
    single(3, 10, 3, 20, QDate(2024, 3, 4));
    refresh();
    AnalPanel panel(ctx);
    panel.resize(900, 420);
    panel.show();
    panel.showPointInfo(1);
    const QString path = t.dir() + QStringLiteral("/chart.png");
    // The path is given without an extension, and the file appears as chart.png.
    prompter().files.enqueue(t.dir() + QStringLiteral("/chart"));
    panel.SpeedButton11->click();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    // The image is the chart view's size in device pixels.
    EXPECT_EQ(image.size(), panel.Chart1->size() * panel.Chart1->devicePixelRatio());
    EXPECT_TRUE(prompter().errors().isEmpty());
    if (qEnvironmentVariableIsSet("QUORVEX_KEEP_CHART")) {
        QCoreApplication::sendPostedEvents();
        panel.grab().save(qEnvironmentVariable("QUORVEX_KEEP_CHART"));
    }
}

TEST_F(PanelTest, BreakdownSortsByTheDoubleClickedHeader)
{
    sportBet(QStringLiteral("beta"), 10, 10);
    sportBet(QStringLiteral("Zeta"), 30, -30);
    sportBet(QStringLiteral("Alpha"), 20, 0);
    refresh();
    Anal2Panel panel(ctx);
    panel.resize(900, 420);
    panel.show();
    // The return at start, largest first.
    EXPECT_EQ(column(panel.SportGrid, 0), (QStringList{"beta", "Alpha", "Zeta"}));
    EXPECT_EQ(column(panel.SportGrid, 3), (QStringList{"100", "0", "-100"}));
    // Double-clicking the stake header sorts largest first and stores column 1 for this grid.
    doubleClickHeader(panel.SportGrid, 1);
    EXPECT_EQ(panel.BreakdownSortColumn[0], 1);
    EXPECT_EQ(column(panel.SportGrid, 1), (QStringList{"30", "20", "10"}));
    doubleClickHeader(panel.SportGrid, 0);
    // Names compare by character code, so the capitals come before beta.
    EXPECT_EQ(column(panel.SportGrid, 0), (QStringList{"Alpha", "Zeta", "beta"}));
    // A refresh keeps the chosen column.
    refresh();
    panel.listChanged();
    EXPECT_EQ(column(panel.SportGrid, 0), (QStringList{"Alpha", "Zeta", "beta"}));
}

TEST_F(PanelTest, OddsBandsCheckTheLimitsAndDrawThreeBars)
{
    single(1.5, 10, 1.5, 5);
    single(1.2, 20, 0, -20);
    single(3, 30, 3, 60);
    refresh();
    Anal2Panel panel(ctx);
    panel.show();
    struct Case {
        const char* k1;
        const char* k2;
        int message;
    };
    // Letters in a limit give text 736. Limits of 2 then 1,5 give 738, while 1,5 then 2 are
    // accepted below.
    for (const Case& c : {Case{"abc", "2", 736}, Case{"2", "1,5", 738}}) {
        prompter().shown.clear();
        panel.K1Edit->setText(QString::fromLatin1(c.k1));
        panel.K2Edit->setText(QString::fromLatin1(c.k2));
        panel.Button1->click();
        EXPECT_EQ(prompter().errors(), QStringList{ctx.lang[c.message]}) << c.k1;
    }
    panel.K1Edit->setText(QStringLiteral("1,5"));
    panel.K2Edit->setText(QStringLiteral("2"));
    panel.Button1->click();
    // The bets at odds 1.2, 1.5 and 3 fall one in each band, 1.5 in the middle one, giving their
    // stakes 20, 10 and 30.
    EXPECT_EQ(panel.bandValues(), (std::array<double, 3>{20, 10, 30}));
    panel.RadioButton4->click();
    panel.Button1->click();
    // RadioButton4 switches the bars to the bets' last figures: -20, 5 and 60.
    EXPECT_EQ(panel.bandValues(), (std::array<double, 3>{-20, 5, 60}));
    if (qEnvironmentVariableIsSet("QUORVEX_KEEP_BANDS")) {
        panel.resize(1000, 420);
        QCoreApplication::sendPostedEvents();
        panel.grab().save(qEnvironmentVariable("QUORVEX_KEEP_BANDS"));
    }
}

TEST_F(PanelTest, SimulationRefusesABadAmountAndShowsTheReplay)
{
    single(2.5, 100, 2.5, 150, QDate(2024, 3, 1));
    single(2.5, 100, 0, -100, QDate(2024, 3, 2));
    single(1, 100, 1, 0, QDate(2024, 3, 3));
    refresh();
    Anal3Panel panel(ctx);
    panel.resize(900, 420);
    panel.show();
    // An empty or unreadable amount gives text 736 and leaves the totals at 0.
    for (const char* bad : {"", "abc"}) {
        prompter().shown.clear();
        panel.InitEdit->setText(QString::fromLatin1(bad));
        panel.ShowButton->click();
        EXPECT_EQ(prompter().errors(), QStringList{ctx.lang[736]}) << bad;
        EXPECT_EQ(panel.Panel21->text(), QStringLiteral("0"));
    }
    panel.InitEdit->setText(QStringLiteral("10"));
    panel.ShowButton->click();
    EXPECT_EQ(panel.Panel21->text(), QStringLiteral("30"));
    EXPECT_EQ(panel.Panel22->text(), QStringLiteral("5"));
    EXPECT_EQ(panel.Panel23->text(), QStringLiteral("16.67"));
    // One point per bet.
    EXPECT_EQ(panel.LineSeries1->count(), 3);
    EXPECT_TRUE(panel.SkippedLabel->isHidden());

    // The profit mode changes the field's caption to text 733.
    panel.ProfitSpeedButton->click();
    EXPECT_EQ(panel.Label38->text(), ctx.lang[733]);
    panel.ShowButton->click();
    // The single at odds 1 cannot pay a fixed profit: left out, and the panel says so.
    EXPECT_EQ(panel.SimProfits.size(), 2);
    // The skipped label ends with the count of bets left out, 1.
    EXPECT_FALSE(panel.SkippedLabel->isHidden());
    EXPECT_TRUE(panel.SkippedLabel->text().endsWith(QStringLiteral(" 1")));
    panel.RadioButton1->click();
    EXPECT_EQ(panel.LineSeries1->at(1).y(), -7);
    if (qEnvironmentVariableIsSet("QUORVEX_KEEP_SIM")) {
        QCoreApplication::sendPostedEvents();
        panel.grab().save(qEnvironmentVariable("QUORVEX_KEEP_SIM"));
    }
}

TEST_F(PanelTest, PointsPerPageTooLargeIsRefusedAndTheChartKeepsItsPages)
{
    manyBets(250);
    refresh();
    AnalPanel panel(ctx);
    panel.resize(780, 400);
    panel.show();
    panel.BetRadioButton->click();
    ASSERT_EQ(panel.paging().pages, 3);
    panel.ColBetEdit->setFocus();
    panel.ColBetEdit->selectAll();
    // Typed key by key, the field follows each value it takes and stops at six nines.
    QTest::keyClicks(panel.ColBetEdit, QStringLiteral("99999999999"));
    EXPECT_TRUE(prompter().errors().isEmpty()); // typing alone shows nothing
    // Only Return reports text 1226, and the focus stays in the field for a correction.
    QTest::keyClick(panel.ColBetEdit, Qt::Key_Return);
    EXPECT_EQ(prompter().errors(), QStringList{ctx.lang[1226]});
    EXPECT_EQ(panel.focusWidget(), panel.ColBetEdit);
    // The chart followed the typing up to the last number it takes (six nines), then kept it.
    EXPECT_EQ(panel.PointsPerPage, 999999);
    // 250 bets fit on one page of 999999.
    EXPECT_EQ(panel.paging().pages, 1);
    // The list read again keeps it too, rather than falling back to 100.
    panel.listChanged();
    EXPECT_EQ(panel.PointsPerPage, 999999);

    // The largest number taken, and 0 for all points on one page, pass without a word.
    for (const char* fine : {"1000000", "0"}) {
        prompter().shown.clear();
        panel.ColBetEdit->selectAll();
        QTest::keyClicks(panel.ColBetEdit, QString::fromLatin1(fine));
        QTest::keyClick(panel.ColBetEdit, Qt::Key_Return);
        EXPECT_TRUE(prompter().errors().isEmpty()) << fine;
        // 1000000 and 0 both give one page for 250 bets.
        EXPECT_EQ(panel.paging().pages, 1) << fine;
    }
}

TEST_F(PanelTest, SimulationAnswersAnAmountOutOfRangeWithTheRange)
{
    single(2.5, 100, 2.5, 150, QDate(2024, 3, 1));
    refresh();
    Anal3Panel panel(ctx);
    panel.resize(900, 420);
    panel.show();
    // Amounts that read as numbers but fall outside the range get text 1227, not 736, and the
    // focus goes back to the field.
    for (const char* bad : {"0", "-10", "1e12", "0.001"}) {
        SCOPED_TRACE(bad);
        prompter().shown.clear();
        panel.InitEdit->selectAll();
        QTest::keyClicks(panel.InitEdit, QString::fromLatin1(bad));
        panel.ShowButton->click();
        EXPECT_EQ(prompter().errors(), QStringList{ctx.lang[1227]});
        EXPECT_EQ(panel.focusWidget(), panel.InitEdit);
        EXPECT_EQ(panel.Panel21->text(), QStringLiteral("0"));
    }
}
