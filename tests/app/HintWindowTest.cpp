/*
 * Tests the hint window and the filter that routes tool tips to it. Hint text breaks into lines at
 * '@' and at newlines. The window is sized for every line, but shownLines stops at five.
 * HintFilter shows any widget's tool tip in its own window until a mouse press hides it.
 */
#include "app/HintFilter.h"
#include "app/TMyHintWindow.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(HintWindow, SevenLinesShowFiveInAWindowSizedForSeven)
{
    TMyHintWindow hint;
    hint.setHintText("one@two@three@four@five@six@a much longer seventh line");
    ASSERT_EQ(hint.lines().size(), 7);
    EXPECT_EQ(hint.lines().at(6), "a much longer seventh line");
    EXPECT_EQ(hint.shownLines(), 5);
    EXPECT_TRUE(hint.font().bold());
    const QFontMetrics fm(hint.font());
    // The width is the widest line's advance in the bold font plus 20.
    EXPECT_EQ(hint.width(), fm.horizontalAdvance("a much longer seventh line") + 20);
    // The height counts every line, not just the five shown: for seven lines it is the first line
    // plus six further steps.
    EXPECT_EQ(hint.height(), hint.firstLineHeight() + 6 * hint.lineStep());
    EXPECT_GE(hint.lineStep(), 16);
}

TEST(HintWindow, LineCountsAndBreaks)
{
    struct Case {
        const char* text;
        int lines;
        int shown;
    };
    for (const Case& c : {Case{"single", 1, 1}, Case{"a@b", 2, 2}, Case{"a@b@c@d@e", 5, 5},
                          Case{"a@b@c@d@e@f", 6, 5}, Case{"a\nb@c", 3, 3}}) {
        TMyHintWindow hint;
        hint.setHintText(c.text);
        EXPECT_EQ(hint.lines().size(), c.lines) << c.text;
        EXPECT_EQ(hint.shownLines(), c.shown) << c.text;
        // The same height formula holds for each count, so a single line is exactly
        // firstLineHeight.
        EXPECT_EQ(hint.height(), hint.firstLineHeight() + (c.lines - 1) * hint.lineStep()) << c.text;
    }
}

TEST(HintWindow, AnyWidgetsHintIsShownByTheProgramsWindowUntilAClick)
{
    HintFilter filter;
    QPushButton button("x");
    button.setToolTip("first@second");
    button.show();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    // Sending the ToolTip event directly is enough for the filter to take it; no hovering is
    // needed.
    QCoreApplication::sendEvent(&button, &tip);
    ASSERT_TRUE(filter.window()->isVisible());
    EXPECT_EQ(filter.window()->lines(), (QStringList{"first", "second"}));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button.mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A left press on the widget hides the hint.
    QCoreApplication::sendEvent(&button, &press);
    EXPECT_FALSE(filter.window()->isVisible());
}

TEST(HintWindow, WidgetWithoutAHintKeepsItsOwnHandling)
{
    HintFilter filter;
    QPushButton button("x");
    button.show();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&button, &tip);
    // With no tool tip set, the filter shows nothing and leaves the event to the widget.
    EXPECT_FALSE(filter.window()->isVisible());
}
