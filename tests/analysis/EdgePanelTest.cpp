/*
 * Drives the edge panel over lists written to the fixture's database and read back by refresh().
 * The panel computes its figures only once shown, then replays futures asynchronously and emits
 * simulationEnded when done; tests wait on that signal. Language entries are filled with
 * bracketed, numbered placeholders so the opening of a label names the entry it used. A
 * closing-line section reads closes through an optional provider passed with the list, and some
 * tests save a picture of the panel to the temporary folder.
 */
#include "analysis/EdgePanel.h"

#include "analysis/ClvSection.h"

#include "betlist/ListFixture.h"
#include "journal/ClosingOdds.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>

namespace
{

class EdgePanelTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // Each entry becomes its number in brackets followed by placeholders the panel fills; 849
        // is set after the loops so its readable form is not overwritten.
        for (int i = 848; i <= 869; ++i) {
            ctx.lang.set(i, QStringLiteral("[%1] %2 %3 %4 %5 %6").arg(i));
        }
        for (int i = 1346; i <= 1349; ++i) {
            ctx.lang.set(i, QStringLiteral("[%1] %2 %3 %4").arg(i));
        }
        ctx.lang.set(849, QStringLiteral("z = %1, p = %2, once in %3"));
        for (int i = 1400; i <= 1408; ++i) {
            ctx.lang.set(i, QStringLiteral("[%1]").arg(i));
        }
    }

    // 100 singles at evens, stake 10, of which 60 won; the bettor said 55 % each time.
    void sixtyOfHundred()
    {
        // One transaction wraps the hundred inserts and their probability updates.
        Transaction tx = db.transaction();
        for (int i = 0; i < 100; ++i) {
            const bool won = i < 60;
            const int id = single(2.0, 10, won ? 2.0 : 0, won ? 10 : -10);
            db.exec(QStringLiteral("update bets set prob_bet=55 where id_bet=%1").arg(id));
        }
        tx.commit();
    }

    // Shows the panel with the list and waits for its replay of futures.
    void showAndWait(EdgePanel& panel, std::function<QList<ClosingOdds>()> closes = {})
    {
        // The spy is made before setList and show so the end of a replay they start cannot be
        // missed.
        QSignalSpy ended(&panel, &EdgePanel::simulationEnded);
        panel.resize(1200, 600);
        // A short future keeps the replay quick; its length changes nothing else.
        panel.BetsAheadEdit->setValue(100);
        panel.setList(ctx.list, std::move(closes));
        panel.show();
        // Without valid figures the tests expect no replay, so there is nothing to wait for.
        if (!panel.figures().significance.valid) {
            return;
        }
        ASSERT_TRUE(ended.wait(20000));
    }
};

} // namespace

TEST_F(EdgePanelTest, ShowsTheFiguresAndTheFuturesOfTheListedSingles)
{
    sixtyOfHundred();
    refresh();
    EdgePanel panel(ctx.lang);
    showAndWait(panel);

    const Significance& s = panel.figures().significance;
    EXPECT_EQ(s.bets, 100);
    EXPECT_DOUBLE_EQ(s.z, 2.0);
    // z = 2 gives p ≈ 0.02275, shown to four places; one over it, about 43.96, is shown as 44.
    EXPECT_TRUE(panel.FiguresLabel->text().contains(QStringLiteral("z = 2.00, p = 0.0228, once in 44")))
        << panel.FiguresLabel->text().toStdString();
    EXPECT_EQ(panel.figures().luck.bets, 100);
    // All hundred bets stated 55 %, which falls in bin 5.
    EXPECT_EQ(panel.figures().calibration.bins[5].count, 100);
    EXPECT_EQ(panel.CalibrationChart->chart()->series().size(), 2);
    EXPECT_EQ(panel.FanChart->chart()->series().size(), 3);
    EXPECT_EQ(panel.DrawdownChart->chart()->series().size(), 1);
    EXPECT_TRUE(panel.risk().valid);
    EXPECT_TRUE(panel.SimulateButton->isEnabled());
    EXPECT_FALSE(panel.CancelButton->isEnabled());

    // The charts lay their axes out on the next events.
    QTest::qWait(100);
    const QString shot = QDir::temp().filePath(QStringLiteral("quorvex_edge_panel.png"));
    EXPECT_TRUE(panel.grab().save(shot));
}

TEST_F(EdgePanelTest, SameListSamePictureAndTypedInputsAreChecked)
{
    sixtyOfHundred();
    refresh();
    EdgePanel panel(ctx.lang);
    showAndWait(panel);
    // The median fan line of the first run, kept for comparison.
    const std::vector<double> first = panel.risk().fan50;

    // A bad bank is refused and named; the last picture stays.
    panel.BankEdit->setText(QStringLiteral("-5"));
    panel.SimulateButton->click();
    EXPECT_FALSE(panel.simulating());
    EXPECT_TRUE(panel.RiskLabel->text().startsWith(QStringLiteral("[867]")));

    panel.BankEdit->setText(QStringLiteral("1000"));
    QSignalSpy ended(&panel, &EdgePanel::simulationEnded);
    panel.SimulateButton->click();
    ASSERT_TRUE(ended.wait(20000));
    // The rerun on the same list and inputs reproduces the median line exactly.
    EXPECT_EQ(panel.risk().fan50, first);
}

TEST_F(EdgePanelTest, NoSettledSingleShowsNoFigures)
{
    // A pending single and a multi bet give nothing to judge, so entry 854 opens the label and no
    // fan is drawn.
    single(2.0, 10, OutcomePending, 0);
    multi(BetExpress, {2.0, 1.5}, {2.0, 1.5}, 10, 20);
    refresh();
    EdgePanel panel(ctx.lang);
    showAndWait(panel);
    EXPECT_FALSE(panel.figures().significance.valid);
    EXPECT_TRUE(panel.FiguresLabel->text().startsWith(QStringLiteral("[854]")));
    EXPECT_TRUE(panel.FanChart->chart()->series().isEmpty());
    EXPECT_FALSE(panel.simulating());
}

TEST_F(EdgePanelTest, ComputesOnlyWhileShown)
{
    sixtyOfHundred();
    refresh();
    EdgePanel panel(ctx.lang);
    panel.BetsAheadEdit->setValue(100);
    // setList before show computes nothing; showing the panel fills the figures and starts the
    // replay.
    panel.setList(ctx.list);
    EXPECT_FALSE(panel.figures().significance.valid);
    QSignalSpy ended(&panel, &EdgePanel::simulationEnded);
    panel.show();
    EXPECT_TRUE(panel.figures().significance.valid);
    ASSERT_TRUE(ended.wait(20000));
}

TEST_F(EdgePanelTest, AReplayCompoundingBeyondBeliefSaysSoWithShortFigures)
{
    ctx.lang.set(866, QStringLiteral("Mean final bank: %5."));
    ctx.lang.set(1162, QStringLiteral("Beyond belief: x%1, %2% capped at %3."));
    sixtyOfHundred();
    refresh();
    EdgePanel panel(ctx.lang);
    // A stake of 20 over 2000 bets ahead makes the bank grow past the cap, and the longer wait
    // allows for the longer replay.
    panel.StakeEdit->setText(QStringLiteral("20"));
    panel.resize(1200, 600);
    panel.BetsAheadEdit->setValue(2000);
    QSignalSpy ended(&panel, &EdgePanel::simulationEnded);
    panel.setList(ctx.list);
    panel.show();
    ASSERT_TRUE(ended.wait(60000));

    const QString text = panel.RiskLabel->text();
    // The cap is written in exponent form rather than in full.
    EXPECT_TRUE(text.contains(QStringLiteral("Beyond belief: x")) &&
                text.contains(QStringLiteral("capped at 1.00e+12")))
        << text.toStdString();
    // No figure of more than a dozen digits in a row.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[0-9,]{17,}")))) << text.toStdString();
    QTest::qWait(100);
    const QString shot = QDir::temp().filePath(QStringLiteral("quorvex_edge_beyond_belief.png"));
    EXPECT_TRUE(panel.grab().save(shot));
}

TEST_F(EdgePanelTest, TheClosingLineSectionWeighsTheListedSinglesAgainstTheirClose)
{
    sixtyOfHundred();
    refresh();
    {
        // Without a closes provider the section has no bets and opens with entry 1349.
        EdgePanel panel(ctx.lang);
        showAndWait(panel);
        EXPECT_EQ(panel.clv().bets, 0);
        EXPECT_TRUE(panel.ClvLabel->text().startsWith(QStringLiteral("[1349]")));
    }
    // Every bet taken at 2.0 closed at 1.9: about 5.3 % better than the close.
    for (const ClosingOdds& row : [this] {
             QList<ClosingOdds> closes;
             QSqlQuery q = db.exec(QStringLiteral("select id_bet from bets"));
             while (q.next()) {
                 closes.append({q.value(0).toInt(), 0, 1.9, QString(), QDate(2024, 3, 1)});
             }
             return closes;
         }()) {
        ASSERT_EQ(SetClosingOdds(db, row), ClosingOddsRefusal::None);
    }
    EdgePanel panel(ctx.lang);
    showAndWait(panel, [this] { return ReadClosingOdds(db); });
    EXPECT_EQ(panel.clv().bets, 100);
    EXPECT_NEAR(panel.clv().meanClv, 2.0 / 1.9 - 1, 1e-9);
    EXPECT_EQ(panel.clv().beatShare, 1);
    EXPECT_TRUE(panel.ClvLabel->text().startsWith(QStringLiteral("[1346]")))
        << panel.ClvLabel->text().toStdString();
    // Every bet alike: no spread, so no standard error and no count for profit alone.
    EXPECT_EQ(panel.ClvLabel->text().count(QLatin1Char('\n')), 1) << panel.ClvLabel->text().toStdString();
    EXPECT_FALSE(panel.clv().betsProfitAloneNeeds.has_value());
}

TEST_F(EdgePanelTest, TheClosingLineSectionChartsTheRunningProfitsAndGroupsTheBets)
{
    // A second bookmaker, so the table has two bookmaker groups.
    const int second = makeBookmaker(db, QStringLiteral("Exchange"));
    const int secondAccount = makeAccount(db, second);
    // Day one: 10 at 2.2 closing 2.0 (+10 %), won 12. Day two: 30 at 1.4 closing 1.5 at the
    // second bookmaker (−6.67 %), lost; and 20 at 2.0 without a close, which the section leaves out.
    const int first = single(2.2, 10, 2.2, 12, QDate(2024, 3, 1));
    const int other = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    BetRecord lost = row(other, BetSingle, 1.4, 30, 0, -30, QDate(2024, 3, 2));
    lost.bookieId = second;
    lost.accountId = secondAccount;
    InsertBetRecord(db, lost);
    single(2.0, 20, 2.0, 20, QDate(2024, 3, 2));
    // Only the first two bets get a close; the third stays out of both the chart and the table.
    ASSERT_EQ(SetClosingOdds(db, {first, 0, 2.0, QString(), today}), ClosingOddsRefusal::None);
    ASSERT_EQ(SetClosingOdds(db, {other, 0, 1.5, QString(), today}), ClosingOddsRefusal::None);
    refresh();

    EdgePanel panel(ctx.lang);
    showAndWait(panel, [this] { return ReadClosingOdds(db); });
    ASSERT_TRUE(panel.ClvDetails->isVisible());

    // Two lines from nothing the day before the first bet: 0, then +1 and 12, then −1 and −18.
    const QList<QAbstractSeries*> series = panel.ClvDetails->ProfitChart->chart()->series();
    ASSERT_EQ(series.size(), 2);
    const auto* implied = qobject_cast<QLineSeries*>(series[0]);
    const auto* actual = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_TRUE(implied && actual);
    EXPECT_EQ(implied->name(), QStringLiteral("[1401]"));
    ASSERT_EQ(implied->count(), 3);
    EXPECT_NEAR(implied->at(1).y(), 1, 1e-9);
    // Implied: 10 × 10 % = 1, then 1 + 30 × (1.4 / 1.5 − 1) = 1 − 2 = −1.
    EXPECT_NEAR(implied->at(2).y(), 1 - 2, 1e-9);
    // Actual: 12, then 12 − 30 = −18; the unclosed bet's 20 is not added.
    EXPECT_NEAR(actual->at(2).y(), 12 - 30, 1e-9);

    // The table: a heading row, then its groups with their bets and mean value in percent.
    const QTableWidget* table = panel.ClvDetails->GroupTable;
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) {
            cells << (table->item(r, c) ? table->item(r, c)->text().trimmed() : QString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    // Football's mean is (10 × 10 % − 30 × 6.67 %) / 40 = −2.50 %, weighed by stake; an empty band
    // leaves its mean cell blank.
    const QStringList expected = {
        QStringLiteral("[1406]||"),         QStringLiteral("Bookie|1|10.00"),
        QStringLiteral("Exchange|1|-6.67"), QStringLiteral("[1407]||"),
        QStringLiteral("Football|2|-2.50"), QStringLiteral("[1408]||"),
        QStringLiteral("< 1.5|1|-6.67"),    QStringLiteral("1.5–2|0|"),
        QStringLiteral("> 2|1|10.00"),
    };
    EXPECT_EQ(rows, expected);

    QTest::qWait(100);
    const QString shot = QDir::temp().filePath(QStringLiteral("quorvex_edge_closing_line.png"));
    EXPECT_TRUE(panel.grab().save(shot));
}

TEST_F(EdgePanelTest, TheClosingLineDetailsStayHiddenWithoutACloseAndFollowTheList)
{
    const int id = single(2.2, 10, 2.2, 12);
    refresh();
    EdgePanel panel(ctx.lang);
    showAndWait(panel, [this] { return ReadClosingOdds(db); });
    EXPECT_FALSE(panel.ClvDetails->isVisible());

    // Once a close is added, a second showAndWait on the same panel rereads the closes and shows
    // the details.
    ASSERT_EQ(SetClosingOdds(db, {id, 0, 2.0, QString(), today}), ClosingOddsRefusal::None);
    showAndWait(panel, [this] { return ReadClosingOdds(db); });
    EXPECT_TRUE(panel.ClvDetails->isVisible());
    // Three heading rows, plus one bookmaker, one sport and three odds bands.
    EXPECT_EQ(panel.ClvDetails->GroupTable->rowCount(), 3 + 1 + 1 + 3);
}
