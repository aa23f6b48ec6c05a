/*
 * Checks how CardDrawList turns one bet-list row into a list of positioned CardItems: texts in
 * numbered slots, fills, frames, dotted and bottom lines, and fold signs. The fixture puts a
 * single FakeBetRow into FakeBetRows and builds row 0 with FixedMeasure, so text widths, and with
 * them every right-aligned, centred and follow-on x position, can be checked as plain numbers.
 * Sample rows from CardSamples supply singles, multi-leg bets, surebets and bonuses, which each
 * test changes before building. The free-standing tests at the end cover what the drawing builds
 * on: CardTextWriter placement, outcome colours, amount texts, splitting of joined cells and the
 * layout tables.
 */
#include "betlist/CardDrawList.h"

#include "core/Numbers.h"
#include "core/Settings.h"
#include "betlist/OutcomeColour.h"
#include "journal/BetCodes.h"
#include "betlist/CardSamples.h"
#include "betlist/CardTestSupport.h"
#include "support/FakeBetRows.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace
{

class CardDrawListTest : public ::testing::Test
{
protected:
    // Precision -2 rounds amounts to two decimals, as the amount-text test shows: 4.254 becomes
    // 4.25 and 0.004 becomes 0.
    CardDrawListTest() { settings.Precision = -2; }

    // Each call replaces the fake rows, so a test can build several cards in turn; the card always
    // describes row 0.
    CardItems card(const FakeBetRow& row, int layout = 1, bool selected = false)
    {
        rows.clear();
        rows.add(row);
        // The expectations in this file count FixedMeasure as six pixels per character, as in the
        // 6 × 16 width of "Possible profit:".
        return CardDrawList(settings, lang, layout, FixedMeasure()).build(rows, 0, selected);
    }

    Settings settings;
    LangTexts lang = cardtest::Texts();
    FakeBetRows rows;
};

TEST_F(CardDrawListTest, PendingSingleWithoutPotentialProfitHasNoResultBlock)
{
    // A potential profit of "0" is treated like an empty cell: neither result slot is created.
    for (const QString& potential : {QStringLiteral("0"), QString()}) {
        samples::Single bet;
        bet.potential = potential;
        const CardItems items = card(bet.row(settings));
        EXPECT_EQ(Slot(items, SlotSingleResultLabel), nullptr) << potential.toStdString();
        EXPECT_EQ(Slot(items, SlotSingleResultValue), nullptr) << potential.toStdString();
    }
}

TEST_F(CardDrawListTest, PendingSingleShowsPotentialProfitInBlack)
{
    samples::Single bet;
    bet.potential = QStringLiteral("12.5");
    bet.currency = QStringLiteral("EUR");
    const CardItems items = card(bet.row(settings));
    const CardItem* label = Slot(items, SlotSingleResultLabel);
    const CardItem* value = Slot(items, SlotSingleResultValue);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->text, QStringLiteral("Possible profit:"));
    EXPECT_EQ(label->x, 588 - 6 * 16); // right edge at 588
    EXPECT_EQ(value->text, QStringLiteral("12.5 EUR"));
    // The value starts 4 pixels past the label's right edge at 588.
    EXPECT_EQ(value->x, 592);
    EXPECT_EQ(value->y, 28);
    // Until the bet settles, both label and value stay black.
    EXPECT_EQ(value->colour, CardColour::Black);
    EXPECT_EQ(label->colour, CardColour::Black);
}

TEST_F(CardDrawListTest, SettledSinglesShowTheirResultInTheirOutcomeColour)
{
    struct Case {
        const char* name;
        QString outcome, payment, label, value;
        int colour;
    };
    // Negative payments read "Loss:" and zero or positive ones "Profit:", and positive amounts
    // gain a plus sign. The colour comes from comparing the outcome with the sample odds 1.85, so
    // a payment that rounds to 0 with outcome 1 takes the returned colour.
    const Case cases[] = {
        {"lost", "0", "-10", "Loss:", "-10 EUR", settings.LosColor},
        {"returned", "1", "0", "Profit:", "0 EUR", settings.RetColor},
        {"won", "1.85", "8.5", "Profit:", "+8.5 EUR", settings.WinColor},
        {"half lost", "0.5", "-5", "Loss:", "-5 EUR", settings.Los2Color},
        {"half won", "1.425", "4.254", "Profit:", "+4.25 EUR", settings.Win2Color},
        {"rounded to zero", "1", "0.004", "Profit:", "0 EUR", settings.RetColor},
    };
    for (const Case& c : cases) {
        samples::Single bet;
        bet.outcome = c.outcome;
        bet.payment = c.payment;
        bet.score = QStringLiteral("2:1");
        const CardItems items = card(bet.row(settings));
        const CardItem* label = Slot(items, SlotSingleResultLabel);
        const CardItem* value = Slot(items, SlotSingleResultValue);
        ASSERT_NE(label, nullptr) << c.name;
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(label->text, c.label) << c.name;
        EXPECT_EQ(value->text, c.value) << c.name;
        EXPECT_EQ(value->colour, c.colour) << c.name;
        EXPECT_EQ(label->colour, CardColour::Black) << c.name;
        // The score takes the same outcome colour as the result value.
        ASSERT_NE(Slot(items, SlotScore), nullptr) << c.name;
        EXPECT_EQ(Slot(items, SlotScore)->colour, c.colour) << c.name;
    }
}

TEST_F(CardDrawListTest, PaymentThatIsNoNumberBeginsWithAQuestionMark)
{
    samples::Single bet;
    bet.outcome = QStringLiteral("0");
    bet.payment = QStringLiteral("n/a");
    const CardItems items = card(bet.row(settings));
    ASSERT_NE(Slot(items, SlotSingleResultValue), nullptr);
    // A payment that does not parse is shown after a question mark, as SignedAmountText turns
    // "abc" into "?abc".
    EXPECT_TRUE(Slot(items, SlotSingleResultValue)->text.startsWith(QLatin1Char('?')));
}

TEST_F(CardDrawListTest, SingleBodyPlacesEveryText)
{
    samples::Single bet;
    bet.side = QStringLiteral("1");
    bet.live = QStringLiteral("True");
    const CardItems items = card(bet.row(settings));
    EXPECT_EQ(Slot(items, SlotProfile)->text, QStringLiteral("Main"));
    EXPECT_EQ(Slot(items, SlotDate)->text, QStringLiteral("2024-03-01"));
    // Ten characters centred on 190 start 30 pixels to its left.
    EXPECT_EQ(Slot(items, SlotDate)->x, 190 - 6 * 10 / 2);
    EXPECT_EQ(Slot(items, SlotAccount)->text, QStringLiteral("Pinnacle: Main account"));
    // The account text is right-aligned so that it ends at 717.
    EXPECT_EQ(Slot(items, SlotAccount)->x + Slot(items, SlotAccount)->width, 717);
    EXPECT_EQ(Slot(items, SlotEvent)->text,
              QStringLiteral("Football >> Premier League >> Arsenal - Chelsea"));
    // A nonzero probability is appended in brackets; prob "0" drops it, as the lay card below
    // shows.
    EXPECT_EQ(Slot(items, SlotMarketLine)->text, QStringLiteral("1X2 at 1.85 (55%)"));
    EXPECT_EQ(Slot(items, SlotSingleStakeLabel)->text, QStringLiteral("Stake:"));
    EXPECT_EQ(Slot(items, SlotSingleStakeValue)->text, QStringLiteral("10 EUR"));
    EXPECT_EQ(Slot(items, SlotSingleStakeValue)->colour, CardColour::Maroon);
    const CardItem* side = Slot(items, SlotSide);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->text, QStringLiteral("BACK"));
    EXPECT_EQ(side->colour, CardColour::Blue);
    // Side "1" reads BACK; the 24-pixel text is centred on 260, so it starts at 248.
    EXPECT_EQ(side->x, 260 - 12);
    ASSERT_NE(Slot(items, SlotLive), nullptr);
    // Live "True" adds a red live slot, and "False" omits it.
    EXPECT_EQ(Slot(items, SlotLive)->colour, CardColour::Red);
    EXPECT_EQ(Slot(items, SlotProfile)->style, CardStyle::Bold);
    EXPECT_EQ(Slot(items, SlotEvent)->style, 0);

    bet.side = QStringLiteral("2");
    bet.live = QStringLiteral("False");
    bet.prob = QStringLiteral("0");
    const CardItems lay = card(bet.row(settings));
    EXPECT_EQ(Slot(lay, SlotSide)->text, QStringLiteral("LAY"));
    EXPECT_EQ(Slot(lay, SlotLive), nullptr);
    EXPECT_EQ(Slot(lay, SlotMarketLine)->text, QStringLiteral("1X2 at 1.85"));
}

TEST_F(CardDrawListTest, OddsAreShownInTheChosenFormat)
{
    settings.OddsType = OddsAmerican;
    const CardItems items = card(samples::Single().row(settings));
    // Decimal odds below 2 become negative American odds: 1.85 gives −100 / 0.85 ≈ −117.647.
    EXPECT_EQ(Slot(items, SlotMarketLine)->text, QStringLiteral("1X2 at -117.647 (55%)"));
}

TEST_F(CardDrawListTest, Layout2UsesItsOwnSlots)
{
    const CardItems items = card(samples::Single().row(settings), 2);
    const CardItem* market = Slot(items, SlotMarketLine);
    ASSERT_NE(market, nullptr);
    // Layout 2 draws the market line in size 18 centred on 180 and drops the bold profile; its
    // bottom line sits one pixel above the 90-pixel row height.
    EXPECT_EQ(market->size, 18);
    EXPECT_EQ(market->x, 180 - market->width / 2);
    EXPECT_EQ(market->y, 36);
    EXPECT_EQ(Slot(items, SlotProfile)->style, 0);
    EXPECT_EQ(Slot(items, SlotSingleResultValue)->y, 66);
    EXPECT_EQ(OfKind(items, CardItemKind::BottomLine).value(0).y, 89);
}

TEST_F(CardDrawListTest, ExpressSummaryShowsTheChanceOnlyWhenEveryLegHasOne)
{
    struct Case {
        QStringList probs;
        QString summary;
    };
    // The chance is the product of the leg probabilities, 0.60 × 0.45 × 0.50 = 13.5%. An empty or
    // zero probability drops it, and so does the all-100 case.
    const Case cases[] = {
        {{"60", "45", "50"}, "Express; legs 3; chance 13.5%; total odds"},
        {{"60", "", "50"}, "Express; legs 3; total odds"},
        {{"60", "0", "50"}, "Express; legs 3; total odds"},
        {{"100", "100", "100"}, "Express; legs 3; total odds"},
    };
    for (const Case& c : cases) {
        samples::MultiLeg bet;
        bet.probs = c.probs;
        const CardItems items = card(bet.row());
        const CardItem* summary = Slot(items, SlotExpressSummary);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->text, c.summary);
        // The summary moves down 15 pixels per leg, three legs here.
        EXPECT_EQ(summary->y, 25 + 3 * 15);
        // The total odds continue 4 pixels after the summary.
        const CardItem* total = Slot(items, SlotExpressTotalOdds);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->text, QStringLiteral("5.67"));
        EXPECT_EQ(total->x, summary->x + summary->width + 4);
    }
}

TEST_F(CardDrawListTest, ExpressLegsFollowEachOtherBetweenDottedLines)
{
    samples::MultiLeg bet;
    bet.payment = QString();
    const CardItems items = card(bet.row());
    // One dotted line sits above the legs at 18 and one below them at 22 + 3 × 15.
    const QList<CardItem> lines = OfKind(items, CardItemKind::DottedLine);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].y, 18);
    EXPECT_EQ(lines[1].y, 22 + 45);
    EXPECT_EQ(lines[0].x, 5);
    EXPECT_EQ(lines[0].width, 710);
    EXPECT_EQ(lines[0].colour, CardColour::Grey);
    // The sample's legs are won, pending and lost, so only the first and third get a score text.
    const int legColours[] = {settings.WinColor, settings.PenColor, settings.LosColor};
    for (int i = 0; i < 3; ++i) {
        const CardItem* label = Slot(items, SlotLegLabel, i);
        const CardItem* market = Slot(items, SlotLegMarket, i);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(market, nullptr);
        // Leg labels step down 15 pixels from 21, and each market follows its label 4 pixels
        // later.
        EXPECT_EQ(label->y, 21 + 15 * i);
        EXPECT_EQ(market->x, label->x + label->width + 4);
        EXPECT_EQ(Slot(items, SlotLegOddsLabel, i)->text, QStringLiteral("at"));
        EXPECT_EQ(Slot(items, SlotLegProb, i)->text,
                  QStringLiteral("(") + bet.probs[i] + QStringLiteral("%)"));
    }
    EXPECT_EQ(Slot(items, SlotLegLabel, 0)->text, QStringLiteral("1. Football >> Arsenal - Chelsea:"));
    EXPECT_EQ(Slot(items, SlotLegMarket, 1)->text, QStringLiteral("Total over 4.5"));
    // The pending leg has no score text; the others carry their outcome colours.
    ASSERT_EQ(CountSlot(items, SlotLegScore), 2);
    EXPECT_EQ(Slot(items, SlotLegScore, 0)->colour, legColours[0]);
    EXPECT_EQ(Slot(items, SlotLegScore, 1)->colour, legColours[2]);
    EXPECT_EQ(Slot(items, SlotComboResultValue)->text, QStringLiteral("46.7 EUR"));
    // The result value drops below the legs, while the stake value stays at the top of the card.
    EXPECT_EQ(Slot(items, SlotComboResultValue)->y, 25 + 45);
    EXPECT_EQ(Slot(items, SlotComboStakeValue)->y, 2);
    // The bottom line sits one pixel above the row height of 43 + 3 × 15.
    EXPECT_EQ(OfKind(items, CardItemKind::BottomLine).value(0).y, 43 + 45 - 1);
}

TEST_F(CardDrawListTest, Layout2CombinationStakeStaysBesideTheResultBelowTheLegs)
{
    const CardItems items = card(samples::MultiLeg().row(), 2);
    // Layout 2 spaces legs 17 pixels apart, so everything below the legs moves down by 3 × 17.
    const int shift = 3 * 17;
    EXPECT_EQ(Slot(items, SlotComboResultValue)->y, 56 + shift);
    EXPECT_EQ(Slot(items, SlotComboStakeLabel)->y, 56 + shift);
    EXPECT_EQ(Slot(items, SlotComboStakeValue)->y, 56 + shift);
    EXPECT_EQ(Slot(items, SlotExpressSummary)->y, 27 + shift);
    EXPECT_EQ(Slot(items, SlotLegLabel, 2)->y, 23 + 2 * 17);
}

TEST_F(CardDrawListTest, SystemTwoOfFourShowsSixCombinations)
{
    samples::MultiLeg bet;
    bet.type = 3;
    bet.k = QStringLiteral("2");
    bet.odds = {"1.5", "2.1", "1.8", "1.7"};
    bet.outcomes = {"1.5", "2.1", "0", "1.7"};
    bet.probs = {"0", "0", "0", "0"};
    bet.scores = {"1:0", "2:1", "0:0", "3:1"};
    bet.payment = QStringLiteral("12.3");
    bet.colour = settings.WinColor;
    const CardItems items = card(bet.row());
    const CardItem* summary = Slot(items, SlotSystemSummary);
    ASSERT_NE(summary, nullptr);
    // Two of four legs give 4 × 3 / 2 = 6 combinations.
    EXPECT_EQ(summary->text, QStringLiteral("System 2 of 4 (combinations 6)."));
    EXPECT_EQ(summary->y, 25 + 4 * 15);
    // A system card shows its own summary instead of the express one, and zero probabilities leave
    // no leg-probability slots.
    EXPECT_EQ(Slot(items, SlotExpressSummary), nullptr);
    EXPECT_EQ(Slot(items, SlotLegProb), nullptr);
    // The positive payment gains a plus sign and takes the winning colour set on the row.
    EXPECT_EQ(Slot(items, SlotComboResultValue)->text, QStringLiteral("+12.3 EUR"));
    EXPECT_EQ(Slot(items, SlotComboResultValue)->colour, settings.WinColor);
}

TEST_F(CardDrawListTest, SurebetLegsTakeTwoLinesAndTheResultItsSign)
{
    const CardItems items = card(samples::SurebetRow(4));
    // A surebet shows an account per leg instead of the single account slot. Each leg takes 28
    // pixels, and its stake line sits 14 below its label.
    EXPECT_EQ(Slot(items, SlotAccount), nullptr);
    EXPECT_EQ(Slot(items, SlotLegLabel, 1)->y, 21 + 28);
    EXPECT_EQ(Slot(items, SlotSurebetLegStake, 0)->text, QStringLiteral("10 EUR"));
    EXPECT_EQ(Slot(items, SlotSurebetLegStake, 0)->y, 35);
    EXPECT_EQ(Slot(items, SlotSurebetLegStake, 1)->text, QStringLiteral("10.5 USD"));
    EXPECT_EQ(Slot(items, SlotSurebetLegStake, 1)->y, 35 + 28);
    EXPECT_EQ(Slot(items, SlotSurebetLegAccount, 1)->text, QStringLiteral("Betfair: Exchange"));
    EXPECT_EQ(Slot(items, SlotSurebetLegSide, 0)->text, QStringLiteral("BACK"));
    EXPECT_EQ(Slot(items, SlotSurebetLegSide, 1)->text, QStringLiteral("LAY"));
    const CardItem* odds1 = Slot(items, SlotLegOdds, 1);
    // The side text follows the leg's odds 4 pixels later.
    EXPECT_EQ(Slot(items, SlotSurebetLegSide, 1)->x, odds1->x + odds1->width + 4);
    // Only one leg of the sample is live, and its live mark sits on that leg's label line.
    ASSERT_EQ(CountSlot(items, SlotSurebetLegLive), 1);
    EXPECT_EQ(Slot(items, SlotSurebetLegLive)->y, 21 + 28);
    EXPECT_EQ(Slot(items, SlotLegScore, 0)->colour, settings.WinColor);
    EXPECT_EQ(Slot(items, SlotLegScore, 1)->colour, settings.LosColor);
    EXPECT_EQ(Slot(items, SlotSurebetSummary)->text, QStringLiteral("Surebet."));
    // The summary sits below both two-line legs: 26 + 2 × 28.
    EXPECT_EQ(Slot(items, SlotSurebetSummary)->y, 26 + 56);
    EXPECT_EQ(Slot(items, SlotSureResultValue)->text, QStringLiteral("+3.42 USD"));
    EXPECT_EQ(Slot(items, SlotSureResultValue)->colour, settings.WinColor);
    EXPECT_EQ(Slot(items, SlotSureResultLabel)->text, QStringLiteral("Profit:"));

    struct Case {
        QString total, label;
        int colour;
    };
    // The surebet result takes its sign from the total: a negative total reads Loss in the lost
    // colour, zero reads Profit in the returned colour, and text that is not a number keeps Profit
    // in black.
    const Case cases[] = {{"-2.5", "Loss:", settings.LosColor},
                          {"0", "Profit:", settings.RetColor},
                          {"x", "Profit:", CardColour::Black}};
    for (const Case& c : cases) {
        const CardItems other = card(samples::SurebetRow(4, c.total));
        EXPECT_EQ(Slot(other, SlotSureResultLabel)->text, c.label);
        EXPECT_EQ(Slot(other, SlotSureResultValue)->colour, c.colour);
    }
}

TEST_F(CardDrawListTest, BonusCreditShowsItsAmountInTheAccountCurrency)
{
    // A bonus shows its amount in the sure-result slot at the top of the card, in the account
    // currency and the winning colour, with no stake or live slot.
    const CardItems items = card(samples::BonusRow(5));
    EXPECT_EQ(Slot(items, SlotBonusType)->text, QStringLiteral("Bonus."));
    EXPECT_EQ(Slot(items, SlotEvent)->text, QStringLiteral("1. Football >> Welcome bonus"));
    EXPECT_EQ(Slot(items, SlotSureResultValue)->text, QStringLiteral("+25 EUR"));
    EXPECT_EQ(Slot(items, SlotSureResultValue)->colour, settings.WinColor);
    EXPECT_EQ(Slot(items, SlotSureResultValue)->y, 26);
    EXPECT_EQ(Slot(items, SlotSingleStakeLabel), nullptr);
    EXPECT_EQ(Slot(items, SlotBonusLive), nullptr);
}

TEST_F(CardDrawListTest, FoldedLayout3RowShowsOneCompactLine)
{
    samples::MultiLeg bet;
    bet.payment = QStringLiteral("-10");
    FakeBetRow row = bet.row();
    // Folded "0" makes layout 3 draw the compact one-line card.
    row.cells[BetCol::Folded] = QStringLiteral("0");
    const CardItems items = card(row, 3);
    for (const CardItem& item : items) {
        if (item.kind == CardItemKind::Text) {
            EXPECT_EQ(item.y, 1) << item.text.toStdString();
            EXPECT_EQ(item.size, 7) << item.text.toStdString();
            // Every text lies at y 1 in size 7 and uses only compact slots, which are numbered
            // from SlotCompactProfile upward.
            EXPECT_GE(item.slot, SlotCompactProfile) << item.text.toStdString();
        }
    }
    EXPECT_EQ(Slot(items, SlotCompactProfile)->x, 20);
    EXPECT_EQ(Slot(items, SlotCompactType)->text, QStringLiteral("Express"));
    EXPECT_EQ(Slot(items, SlotCompactType)->colour, CardColour::Navy);
    EXPECT_EQ(Slot(items, SlotCompactStakeValue)->text, QStringLiteral("10 EUR"));
    EXPECT_EQ(Slot(items, SlotCompactResultLabel)->text, QStringLiteral("Loss:"));
    EXPECT_EQ(Slot(items, SlotCompactResultValue)->colour, 255);
    const QList<CardItem> signs = OfKind(items, CardItemKind::FoldSign);
    ASSERT_EQ(signs.size(), 1);
    EXPECT_TRUE(signs[0].folded);
    EXPECT_EQ(signs[0].x, 4);
    EXPECT_EQ(signs[0].y, 2);
    // The bottom line sits at 13, one pixel above the 14-pixel folded height, and no dotted lines
    // are drawn.
    EXPECT_EQ(OfKind(items, CardItemKind::BottomLine).value(0).y, 13);
    EXPECT_TRUE(OfKind(items, CardItemKind::DottedLine).isEmpty());

    // Folded "1" brings back the full card with layout 3's x positions but the layout-1 height of
    // a three-leg express.
    row.cells[BetCol::Folded] = QStringLiteral("1");
    const CardItems unfolded = card(row, 3);
    EXPECT_EQ(Slot(unfolded, SlotProfile)->x, 20);
    EXPECT_EQ(Slot(unfolded, SlotProfile)->y, 2);
    EXPECT_EQ(CountSlot(unfolded, SlotLegLabel), 3);
    EXPECT_FALSE(OfKind(unfolded, CardItemKind::FoldSign).value(0).folded);
    EXPECT_EQ(OfKind(unfolded, CardItemKind::BottomLine).value(0).y, 43 + 45 - 1);
}

TEST_F(CardDrawListTest, FoldedRowsOfEveryTypeKeepToTheirCompactSlots)
{
    // Built from the samples as they are, every bet type in layout 3 must give a compact result
    // value and keep its texts in compact slots.
    const QList<FakeBetRow> all{samples::Single().row(settings), samples::SurebetRow(4),
                                samples::BonusRow(5)};
    for (const FakeBetRow& row : all) {
        const CardItems items = card(row, 3);
        EXPECT_NE(Slot(items, SlotCompactResultValue), nullptr) << row.bet.type;
        for (const CardItem& item : items) {
            if (item.kind == CardItemKind::Text) {
                EXPECT_GE(item.slot, SlotCompactProfile) << item.text.toStdString();
            }
        }
    }
}

TEST_F(CardDrawListTest, SelectionFrameAndContrastCursor)
{
    const FakeBetRow cells = samples::Single().row(settings);
    // Without the contrast cursor, a selected card keeps one button-face fill and gets a frame in
    // the cursor colour, inset one pixel: width CardWidth − 1, height 45 − 2.
    settings.ContrastCursor = false;
    CardItems items = card(cells, 1, true);
    QList<CardItem> fills = OfKind(items, CardItemKind::Fill);
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0].colour, CardColour::ButtonFace);
    const QList<CardItem> frames = OfKind(items, CardItemKind::Frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].colour, settings.CursorColor);
    EXPECT_EQ(frames[0].x, 1);
    EXPECT_EQ(frames[0].y, 1);
    EXPECT_EQ(frames[0].width, CardWidth - 1);
    EXPECT_EQ(frames[0].height, 45 - 2);

    // The contrast cursor adds a second fill in the cursor colour after the first.
    settings.ContrastCursor = true;
    items = card(cells, 1, true);
    fills = OfKind(items, CardItemKind::Fill);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills[1].colour, settings.CursorColor);

    // An unselected card has no frame, and its 2-pixel black bottom line starts at x -1 and y 44.
    items = card(cells, 1, false);
    EXPECT_EQ(OfKind(items, CardItemKind::Fill).size(), 1);
    EXPECT_TRUE(OfKind(items, CardItemKind::Frame).isEmpty());
    const QList<CardItem> bottom = OfKind(items, CardItemKind::BottomLine);
    ASSERT_EQ(bottom.size(), 1);
    EXPECT_EQ(bottom[0].x, -1);
    EXPECT_EQ(bottom[0].y, 44);
    EXPECT_EQ(bottom[0].height, 2);
    EXPECT_EQ(bottom[0].colour, CardColour::Black);
}

TEST_F(CardDrawListTest, RowWithoutTypeDrawsNoCard)
{
    // A row the list holds no bet for: no type and no legs.
    FakeBetRow row = samples::Single().row(settings);
    row.cells[BetCol::Type] = QString();
    row.bet = ListedBetRecord();
    const CardItems items = card(row);
    // Only the bottom line is left.
    EXPECT_TRUE(Texts(items).isEmpty());
    EXPECT_EQ(OfKind(items, CardItemKind::BottomLine).size(), 1);
}

TEST(CardTextWriterTest, MinusOneContinuesAfterThePreviousText)
{
    CardItems items;
    CardTextWriter writer(items, FixedMeasure());
    // At six pixels per character "ABC" is 18 wide, so right alignment at 600 puts it at 582.
    writer.putText(8, 600, 0, QStringLiteral("ABC"), 1, SlotAlign::Right, 2);
    EXPECT_EQ(items.last().x, 600 - 18);
    writer.putText(8, -1, 0, QStringLiteral("next"), 0, SlotAlign::Left, 2);
    EXPECT_EQ(items.last().x, 604); // 4 pixels after the right-aligned text's x
    writer.putText(8, 100, 0, QStringLiteral("ABCD"), 0, SlotAlign::Centre, 2);
    // Centred on 100, the 24-pixel "ABCD" starts at 88 and ends at 112.
    EXPECT_EQ(items.last().x, 88);
    EXPECT_EQ(writer.lastTextEnd(), 112);
    writer.putText(8, -1, 0, QString(), 0, SlotAlign::Left, 2);
    EXPECT_EQ(writer.lastTextEnd(), 116); // an empty text still moves on
    // Only three items exist, because the empty text added none.
    EXPECT_EQ(items.size(), 3);
}

TEST(CardTextWriterTest, CentreHalvesTowardZero)
{
    CardItems items;
    // This measure returns 25 for any text, an odd width that exposes the rounding.
    CardTextWriter writer(items, [](int, int, const QString&) { return 25; });
    writer.putText(8, 100, 0, QStringLiteral("x"), 0, SlotAlign::Centre, 0);
    // 25 / 2 truncates to 12, so x is 88 and the end is 100 + 12 = 112, one pixel short of x plus
    // width.
    EXPECT_EQ(items.last().x, 88);
    EXPECT_EQ(writer.lastTextEnd(), 112);
}

TEST(OutcomeColourTest, ComparesTheTextsInOrder)
{
    const Settings s;
    struct Case {
        const char* odds;
        const char* outcome;
        int colour;
    };
    // The outcome is compared with the odds first, so odds 1 with outcome 1 counts as won rather
    // than returned. Otherwise 0 is lost, -1 pending, 1 returned, 0.5 with a point or a comma half
    // lost, and any other value half won.
    const Case cases[] = {
        {"1.85", "1.85", s.WinColor},   {"1.85", "0", s.LosColor},    {"1.85", "-1", s.PenColor},
        {"1.85", "1", s.RetColor},      {"1.85", "0.5", s.Los2Color}, {"1.85", "0,5", s.Los2Color},
        {"1.85", "1.425", s.Win2Color}, {"1", "1", s.WinColor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeColour(s, QString::fromLatin1(c.odds), QString::fromLatin1(c.outcome)), c.colour)
            << c.odds << " " << c.outcome;
    }
}

TEST(CardAmountTextTest, SignedAndRounded)
{
    struct Case {
        const char* cell;
        int precision;
        const char* text;
    };
    // Precision -2 keeps two decimals, 0 whole units and 2 hundreds; halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4. A comma is read as a decimal point, a result of
    // zero has no sign, and empty or non-numeric text is prefixed with "?".
    const Case cases[] = {
        {"8.5", -2, "+8.5"}, {"12,5", -2, "+12.5"}, {"-10", -2, "-10"}, {"0.004", -2, "0"},
        {"-0.004", -2, "0"}, {"2.5", 0, "+2"},      {"3.5", 0, "+4"},   {"", 0, "?"},
        {"abc", 0, "?abc"},  {"1234", 2, "+1200"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignedAmountText(QString::fromLatin1(c.cell), c.precision), QString::fromLatin1(c.text))
            << c.cell;
    }
    // RoundedAmountText rounds the same way but adds no sign.
    EXPECT_EQ(RoundedAmountText(QStringLiteral("10.456"), -2), QStringLiteral("10.46"));
}

TEST(CardLinesTest, SplitsJoinedCellsIntoOneLinePerLeg)
{
    // The trailing separator adds no element and an empty element between separators is kept. Text
    // without separators is one line, and an empty cell gives no lines.
    EXPECT_EQ(CellLines(QStringLiteral("a|=|b|=|")), (QStringList{"a", "b"}));
    EXPECT_EQ(CellLines(QStringLiteral("plain")), (QStringList{"plain"}));
    EXPECT_EQ(CellLines(QStringLiteral("a|=||=|")), (QStringList{"a", ""}));
    EXPECT_TRUE(CellLines(QString()).isEmpty());
}

TEST(CardLayoutsTest, RowHeightsOfEveryLayout)
{
    struct Case {
        int layout, type, legs, height;
    };
    // Layout 0, layout 7 and type 0 all give 45, the same as a layout-1 single, and an unfolded
    // layout-3 express of two legs uses the layout-1 figures, 43 + 2 × 15.
    const Case cases[] = {
        {1, 1, 1, 45},      {1, 2, 3, 43 + 45}, {1, 3, 4, 43 + 60}, {1, 4, 2, 43 + 56}, {1, 5, 1, 45},
        {2, 1, 1, 90},      {2, 2, 3, 80 + 51}, {2, 3, 2, 80 + 34}, {2, 4, 2, 60 + 68}, {2, 5, 1, 60},
        {3, 2, 2, 43 + 30}, {0, 1, 1, 45},      {7, 5, 1, 45},      {1, 0, 1, 45},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowHeight(c.layout, c.type, c.legs), c.height)
            << c.layout << "/" << c.type << "/" << c.legs;
    }
    EXPECT_EQ(CardLayoutNumber(3), 3);
    EXPECT_EQ(CardLayoutNumber(2), 2);
    // Layout numbers other than 2 and 3 map to layout 1, as 4 does here.
    EXPECT_EQ(CardLayoutNumber(4), 1);
    EXPECT_EQ(CardLayoutTable(3).slot(SlotProfile).x, 20);
    EXPECT_EQ(CardLayoutTable(1).slot(SlotProfile).x, 3);
    // Layout 3's table has its own x positions and holds the 14-pixel folded height.
    EXPECT_EQ(CardLayoutTable(3).foldedHeight, 14);
}

} // namespace
