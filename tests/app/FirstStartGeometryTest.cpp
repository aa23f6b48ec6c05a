/*
 * Checks how the main window chooses its size on a first start. TMainForm::FirstStartFrame turns
 * an available screen area into a frame. Settings reports through MainSizeStored whether a width
 * was saved. startUp uses the stored size, or else the frame for the primary screen.
 */
#include "MainFormFixture.h"

#include "core/Settings.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// The first start has no stored size: the window takes a share of the screen it opens on,
// centred on the area the desktop leaves free, never below its minimum size.
TEST(FirstStartGeometry, TakesAShareOfTheAvailableAreaCentred)
{
    struct Case {
        const char* name;
        QRect available;
        QRect expected;
    };
    // Each expected frame is four fifths of the area, centred in it. For the laptop, 1366 gives
    // 1092 wide at x = (1366-1092)/2 = 137. With the panel on top, y is 40 + (1040-832)/2 = 144.
    // In the last case x goes negative while y stays at the top of the area.
    const Case cases[] = {
        {"laptop", QRect(0, 0, 1366, 768), QRect(137, 77, 1092, 614)},
        {"full HD", QRect(0, 0, 1920, 1080), QRect(192, 108, 1536, 864)},
        {"panel on top", QRect(0, 40, 1920, 1040), QRect(192, 144, 1536, 832)},
        {"second screen", QRect(1920, 0, 2560, 1440), QRect(1920 + 256, 144, 2048, 1152)},
        {"small screen keeps the minimum", QRect(0, 0, 1024, 600),
         QRect(6, 12, TMainForm::MinWidth, TMainForm::MinHeight)},
        {"smaller than the minimum stays on the top edge", QRect(0, 0, 800, 500),
         QRect(-106, 0, TMainForm::MinWidth, TMainForm::MinHeight)},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TMainForm::FirstStartFrame(c.available), c.expected);
    }
}

TEST(FirstStartGeometry, SettingsTellWhetherTheSizeWasStored)
{
    MainFormHarness h;
    Settings fresh = Settings::load(h.folder.iniPath(), h.folder.databasePath());
    EXPECT_FALSE(fresh.MainSizeStored);
    // Only a width is written, and that alone counts as stored.
    h.folder.writeOptions({{"MainW", "1100"}});
    EXPECT_TRUE(Settings::load(h.folder.iniPath(), h.folder.databasePath()).MainSizeStored);
}

TEST(FirstStartGeometry, AStoredSizeIsKeptAndTheFirstStartUsesTheScreen)
{
    {
        MainFormHarness h;
        h.folder.writeOptions({{"MainW", "1100"}, {"MainH", "600"}});
        ASSERT_TRUE(h.startUp());
        EXPECT_EQ(h.form->size(), QSize(1100, 600));
    }
    // This harness writes no options, so its window must open on the frame computed for the
    // primary screen.
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect expected = TMainForm::FirstStartFrame(screen->availableGeometry());
    EXPECT_EQ(h.form->size(), expected.size());
    EXPECT_EQ(h.form->pos(), expected.topLeft());
}
