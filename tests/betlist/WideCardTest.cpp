#include "betlist/BetListView.h"
#include "betlist/CardDrawList.h"
#include "betlist/CardLayouts.h"
#include "core/Settings.h"
#include "betlist/CardSamples.h"
#include "betlist/CardTestSupport.h"
#include "support/FakeBetRows.h"
#include "support/TestDatabase.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace cardtest;

namespace
{
CardItems wideCard(const FakeBetRow& row, int width, int layout = 1)
{
    Settings settings;
    settings.Precision = -2;
    const LangTexts lang = Texts();
    FakeBetRows rows;
    rows.add(row);
    return CardDrawList(settings, lang, layout, FixedMeasure()).build(rows, 0, true, width);
}

// A single whose home team has this name.
FakeBetRow singleWithTeam(const QString& team)
{
    Settings settings;
    FakeBetRow row = samples::Single().row(settings);
    row.bet.legs.front().team1 = team;
    return row;
}
} // namespace

TEST(WideCard, SlotsSpreadOverTheWidthBetweenTheTextEdges)
{
    struct Case {
        int width;
        int x;
        int expected;
    };
    const Case cases[] = {
        {CardWidth, 717, 717}, {600, 400, 400},       // no narrower than the table
        {1434 + 6, 3, 3},      {1434 + 6, 717, 1437}, // the text edges stay 3 pixels in
        {1434 + 6, 360, 720},  {1434 + 6, 590, 1181},
    };
    for (int layout = 1; layout <= 3; ++layout) {
        const CardLayout& table = CardLayoutTable(layout);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", width " << c.width << ", x " << c.x);
            CardLayout one = table;
            one.textSlots[SlotDate].x = c.x;
            EXPECT_EQ(StretchedCardLayout(one, c.width).slot(SlotDate).x, c.expected);
            // A slot that continues after the previous text keeps doing so.
            one.textSlots[SlotLegMarket].x = -1;
            EXPECT_EQ(StretchedCardLayout(one, c.width).slot(SlotLegMarket).x, -1);
        }
    }
}

TEST(WideCard, AWideCardFillsItsWidthAndGivesNamesTheRoom)
{
    const QString team = QString(110, QLatin1Char('e')); // an event of 150 characters
    const QString event =
        QStringLiteral("Football >> Premier League >> ") + team + QStringLiteral(" - Chelsea");
    const CardItems narrow = wideCard(singleWithTeam(team), CardWidth);
    const CardItems wide = wideCard(singleWithTeam(team), 1200);

    const CardItem* cut = Slot(narrow, SlotEvent);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->text.endsWith(QChar(0x2026))) << cut->text.toStdString();
    const CardItem* whole = Slot(wide, SlotEvent);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->text, event);

    const QList<CardItem> fills = OfKind(wide, CardItemKind::Fill);
    ASSERT_FALSE(fills.isEmpty());
    EXPECT_EQ(fills[0].width, 1200);
    const QList<CardItem> frames = OfKind(wide, CardItemKind::Frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].width, 1200 - 1);
    EXPECT_EQ(OfKind(wide, CardItemKind::BottomLine).value(0).width, 1200 + 1);
    // The account stays right-aligned at the card's right text edge.
    const CardItem* account = Slot(wide, SlotAccount);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->x + account->width, 1200 - CardTextInset);
}

TEST(WideCard, TheListPaintsCardsAsWideAsItsViewport)
{
    TestContext test;
    test.ctx().lang = Texts();
    FakeBetRows rows;
    Settings settings;
    rows.add(samples::Single().row(settings));
    BetListView view(test.ctx());
    view.setRows(&rows);
    view.resize(1300, 300);
    view.show();
    EXPECT_EQ(view.cardWidth(), view.viewport()->width());
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    const QImage shot = view.viewport()->grab().toImage();
    // The card's bottom line reaches the right part of the list, beyond the old fixed width.
    EXPECT_EQ(shot.pixelColor(view.viewport()->width() - 10, view.rowHeight(0) - 1), QColor(Qt::black));

    // A list narrower than a card keeps the card's width and scrolls sideways.
    view.resize(500, 300);
    EXPECT_EQ(view.cardWidth(), CardWidth);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}
