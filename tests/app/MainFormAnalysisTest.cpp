// The main window's analysis modes: the panels follow the list, a day click narrows it.
#include "MainFormFixture.h"

#include "analysis/Anal2Panel.h"
#include "analysis/AnalPanel.h"
#include "analysis/PresetBar.h"
#include "app/BetListController.h"
#include "app/ViewModeBar.h"
#include "betlist/BetList.h"
#include "db/Database.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QLineSeries>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// Writes four bets dated 1 to 4 March 2024 before startUp, so the chart has one point per day and
// the list starts with four rows.
struct FormWithDays : MainFormHarness {
    FormWithDays()
    {
        Database db;
        db.open(folder.databasePath());
        const BetWorld world = BetWorld::make(db, QStringLiteral("USD"), 1000);
        for (int d = 1; d <= 4; ++d) {
            // Each bet takes a fresh id from the bets table before it is built and booked. Its
            // date is then set, and it is inserted.
            BetRecord b = booked(
                world.bet(db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet")), BetSingle, 2, 10, 2),
                10);
            b.date = QDate(2024, 3, d);
            InsertBetRecord(db, b);
        }
        // The database is closed before startUp, so the form reads the four finished bets itself.
        db.close();
        EXPECT_TRUE(startUp());
        form->show();
    }
};
} // namespace

TEST(MainFormAnalysis, ModeButtonsShowThePanelsThatFollowTheList)
{
    FormWithDays f;
    AnalPanel* chart = f.form->chartPanel();
    // refills counts chart rebuilds. The baseline is taken after start-up, so only later refreshes
    // are counted.
    const int before = chart->refills();
    f.form->refreshBetList();
    // Hidden behind the bet list, the chart does not redraw.
    EXPECT_EQ(chart->refills(), before);
    // Switching to chart mode redraws the chart once. From then on, each list refresh redraws it
    // again.
    f.form->ViewBar->AnalSpeedButton->click();
    EXPECT_EQ(f.form->Panels->mode(), ViewPanels::Chart);
    EXPECT_EQ(chart->refills(), before + 1);
    EXPECT_EQ(chart->Series1->count(), 4);
    f.form->refreshBetList();
    EXPECT_EQ(chart->refills(), before + 2);
    // With the variable set, the window's picture is saved to the path it names. Posted events are
    // handled first, so pending layout reaches the grab.
    if (qEnvironmentVariableIsSet("QUORVEX_KEEP_MAINCHART")) {
        QCoreApplication::sendPostedEvents();
        f.form->grab().save(qEnvironmentVariable("QUORVEX_KEEP_MAINCHART"));
    }
    f.form->ViewBar->Anal2SpeedButton->click();
    EXPECT_EQ(f.form->Panels->mode(), ViewPanels::Breakdown);
    f.form->ViewBar->Anal3SpeedButton->click();
    EXPECT_EQ(f.form->Panels->mode(), ViewPanels::Simulation);
}

TEST(MainFormAnalysis, DayClickListsThatDay)
{
    FormWithDays f;
    f.form->ViewBar->AnalSpeedButton->click();
    // Clicking the third point (index 2) picks 3 March. The view's begin and end both become that
    // day, Days becomes -1, and the list returns with one bet.
    f.form->chartPanel()->clickPoint(2);
    const ViewSettings& view = f.ctx.view;
    EXPECT_EQ(view.Days, -1);
    EXPECT_EQ(view.Begin, QDate(2024, 3, 3));
    EXPECT_EQ(view.End, QDate(2024, 3, 3));
    EXPECT_EQ(view.PresetName, f.ctx.lang[711]);
    EXPECT_EQ(f.form->Panels->mode(), ViewPanels::Bets);
    EXPECT_TRUE(f.form->ViewBar->ViewSpeedButton->isChecked());
    ASSERT_TRUE(f.ctx.list);
    EXPECT_EQ(f.ctx.list->rows.count(), 1);

    // Back brings the period the chart showed.
    const int daysBefore = f.ctx.view.Days;
    ASSERT_TRUE(f.form->presetBar()->BackButton->isEnabled());
    f.form->presetBar()->BackButton->click();
    // Back restores the earlier preset, so Days leaves -1 and all four bets are listed again.
    EXPECT_NE(f.ctx.view.Days, daysBefore);
    EXPECT_EQ(f.ctx.list->rows.count(), 4);
}
