/*
 * Builds the three card layout tables once and answers layout lookups, row heights and widened
 * copies from them. Each table holds the heights of each row type, one TextSlot per CardSlot and
 * the separator scalars. Layout 3 starts as a copy of layout 1 and adds the compact slots of
 * folded rows. CardLayoutTable maps any GridLayout value through CardLayoutNumber to a table.
 * RowHeight adds the per-leg height to a type's base height, and StretchedCardLayout scales slot x
 * values to a wider card.
 */
#include "betlist/CardLayouts.h"

#include "betlist/RowHeights.h"

namespace
{

constexpr SlotAlign L = SlotAlign::Left;
constexpr SlotAlign C = SlotAlign::Centre;
constexpr SlotAlign R = SlotAlign::Right;
constexpr int Normal = 0;
constexpr int Bold = CardStyle::Bold;
constexpr int Black = CardColour::Black;
constexpr int Maroon = CardColour::Maroon;
constexpr int Blue = CardColour::Blue;
constexpr int Red = CardColour::Red;
constexpr int Navy = CardColour::Navy;
constexpr int Computed = CardColour::Computed;
// Cont is the TextSlot value -1: as x it chains after the previous text, as y it leaves the line
// to the painter.
constexpr int Cont = -1; // x continues after the previous text; y computed

CardLayout makeLayout1()
{
    // Value-initialised, so every slot left unassigned here, such as the compact slots, keeps
    // TextSlot's defaults: size 0, position (0, 0), left-aligned, plain and black.
    CardLayout l{};
    // The heights follow RowHeightIndex order: single, express base and leg, system base and leg,
    // surebet base and leg, bonus. An express row with 3 legs is 43 + 15 * 3 = 88 pixels.
    const int heights[HeightCount] = {45, 43, 15, 43, 15, 43, 28, 45};
    for (int i = 0; i < HeightCount; ++i) {
        l.heights[i] = heights[i];
    }
    TextSlot* s = l.textSlots;
    // Each initialiser gives the size in points, x, y, alignment, style bits and colour, in
    // TextSlot's member order.
    s[SlotProfile] = {8, 3, 2, L, Bold, Black};
    s[SlotDate] = {8, 190, 2, C, Bold, Black};
    s[SlotAccount] = {8, 717, 2, R, Bold, Black};
    s[SlotEvent] = {8, 3, 15, L, Normal, Black};
    s[SlotSingleResultLabel] = {8, 588, 28, R, Bold, Black};
    s[SlotSingleResultValue] = {8, 592, 28, L, Bold, Black};
    s[SlotSingleStakeLabel] = {8, 400, 2, R, Bold, Black};
    s[SlotSingleStakeValue] = {8, 404, 2, L, Bold, Maroon};
    s[SlotMarketLine] = {8, 3, 28, L, Bold, Black};
    s[SlotSide] = {8, 260, 28, C, Bold, Blue};
    s[SlotLive] = {8, 300, 28, C, Bold, Red};
    s[SlotScore] = {8, 590, 15, C, Bold, Computed};
    // Leg texts chain with Cont, so each starts after the one before; only the leg score has a
    // fixed x, centred at 590 like the single score.
    s[SlotLegLabel] = {8, 3, Cont, L, Normal, Black};
    s[SlotLegMarket] = {8, Cont, Cont, L, Bold, Black};
    s[SlotLegOddsLabel] = {8, Cont, Cont, L, Normal, Black};
    s[SlotLegOdds] = {8, Cont, Cont, L, Bold, Black};
    s[SlotLegProb] = {8, Cont, Cont, L, Normal, Black};
    s[SlotLegScore] = {8, 590, Cont, C, Bold, Computed};
    s[SlotExpressSummary] = {8, 3, 25, L, Bold, Black};
    s[SlotExpressTotalOdds] = {8, Cont, 25, L, Bold, Black};
    s[SlotComboResultLabel] = {8, 588, 25, R, Bold, Black};
    s[SlotComboResultValue] = {8, 592, 25, L, Bold, Black};
    s[SlotComboStakeLabel] = {8, 400, 2, R, Bold, Black};
    s[SlotComboStakeValue] = {8, 404, 2, L, Bold, Maroon};
    s[SlotSystemSummary] = {8, 3, 25, L, Bold, Black};
    s[SlotSurebetLegAccount] = {8, 717, 35, R, Bold, Black};
    s[SlotSurebetLegSide] = {8, Cont, Cont, L, Bold, Blue};
    s[SlotSurebetLegLive] = {8, Cont, Cont, L, Bold, Red};
    s[SlotSurebetLegStake] = {8, 3, 35, L, Bold, Black};
    s[SlotSureResultLabel] = {8, 588, 26, R, Bold, Black};
    s[SlotSureResultValue] = {8, 592, 26, L, Bold, Black};
    s[SlotBonusLive] = {8, 717, 15, R, Bold, Red};
    s[SlotSurebetSummary] = {8, 3, 26, L, Bold, Black};
    s[SlotBonusType] = {8, 3, 28, L, Bold, Black};
    l.separatorInset = 5;
    l.upperSeparatorY = 18;
    l.lowerSeparatorY = 22;
    l.firstLegY = 21;
    l.foldedHeight = 0;
    return l;
}

CardLayout makeLayout2()
{
    CardLayout l{};
    const int heights[HeightCount] = {90, 80, 17, 80, 17, 60, 34, 60};
    for (int i = 0; i < HeightCount; ++i) {
        l.heights[i] = heights[i];
    }
    TextSlot* s = l.textSlots;
    s[SlotProfile] = {10, 3, 3, L, Normal, Black};
    s[SlotDate] = {10, 360, 3, C, Normal, Black};
    s[SlotAccount] = {10, 717, 3, R, Normal, Black};
    s[SlotEvent] = {10, 3, 19, L, Normal, Black};
    s[SlotSingleResultLabel] = {12, 220, 66, R, Normal, Black};
    s[SlotSingleResultValue] = {12, 224, 66, L, Bold, Black};
    s[SlotSingleStakeLabel] = {12, 560, 66, R, Normal, Black};
    s[SlotSingleStakeValue] = {12, 564, 66, L, Bold, Black};
    s[SlotMarketLine] = {18, 180, 36, C, Bold, Black};
    s[SlotSide] = {18, 360, 36, C, Bold, Blue};
    s[SlotLive] = {18, 430, 36, C, Bold, Red};
    s[SlotScore] = {18, 590, 36, C, Bold, Computed};
    s[SlotLegLabel] = {9, 3, Cont, L, Normal, Black};
    s[SlotLegMarket] = {9, Cont, Cont, L, Bold, Black};
    s[SlotLegOddsLabel] = {9, Cont, Cont, L, Normal, Black};
    s[SlotLegOdds] = {9, Cont, Cont, L, Bold, Black};
    s[SlotLegProb] = {9, Cont, Cont, L, Normal, Black};
    s[SlotLegScore] = {9, 590, Cont, C, Bold, Computed};
    s[SlotExpressSummary] = {11, 520, 27, R, Normal, Black};
    s[SlotExpressTotalOdds] = {11, 590, 27, C, Bold, Black};
    s[SlotComboResultLabel] = {12, 220, 56, R, Normal, Black};
    s[SlotComboResultValue] = {12, 224, 56, L, Bold, Black};
    s[SlotComboStakeLabel] = {12, 560, 56, R, Normal, Black};
    s[SlotComboStakeValue] = {12, 564, 56, L, Bold, Black};
    s[SlotSystemSummary] = {12, 360, 27, C, Normal, Black};
    s[SlotSurebetLegAccount] = {10, 717, 40, R, Normal, Black};
    s[SlotSurebetLegSide] = {9, Cont, Cont, L, Bold, Blue};
    s[SlotSurebetLegLive] = {9, Cont, Cont, L, Bold, Red};
    s[SlotSurebetLegStake] = {9, 3, 40, L, Bold, Black};
    s[SlotSureResultLabel] = {12, 220, 32, R, Normal, Black};
    s[SlotSureResultValue] = {12, 224, 32, L, Bold, Black};
    s[SlotBonusLive] = {9, 717, 19, R, Bold, Red};
    s[SlotSurebetSummary] = {12, 3, 32, L, Normal, Black};
    s[SlotBonusType] = {12, 3, 36, L, Normal, Black};
    l.separatorInset = 5;
    l.upperSeparatorY = 21;
    l.lowerSeparatorY = 23;
    l.firstLegY = 23;
    l.foldedHeight = 0;
    return l;
}

// Layout 1 with room for the fold sign and the one-line slots of a folded row.
CardLayout makeLayout3()
{
    CardLayout l = makeLayout1();
    // The profile moves right to x 20, equal to FoldSignWidth, which leaves the left strip to the
    // fold sign.
    l.textSlots[SlotProfile].x = 20;
    l.foldedHeight = FoldedRowHeight;
    TextSlot* s = l.textSlots;
    // The compact slots share the one line of a folded row, at y 1 in 7-point text.
    s[SlotCompactProfile] = {7, 20, 1, L, Bold, Black};
    s[SlotCompactDate] = {7, 150, 1, C, Normal, Black};
    s[SlotCompactAccount] = {7, 717, 1, R, Bold, Black};
    s[SlotCompactType] = {7, 190, 1, L, Bold, Navy};
    s[SlotCompactStakeLabel] = {7, 296, 1, R, Bold, Black};
    s[SlotCompactStakeValue] = {7, 300, 1, L, Bold, Maroon};
    s[SlotCompactResultLabel] = {7, 498, 1, R, Bold, Black};
    s[SlotCompactResultValue] = {7, 502, 1, L, Bold, Computed};
    return l;
}

} // namespace

int CardLayoutNumber(int gridLayout)
{
    // Only 2 and 3 pass through; 0, negative or larger values select layout 1.
    return gridLayout == 2 || gridLayout == 3 ? gridLayout : 1;
}

const CardLayout& CardLayoutTable(int gridLayout)
{
    // Built once on the first call as a function-local static and indexed by layout number minus
    // one, so the returned reference stays valid for the rest of the run.
    static const CardLayout layouts[3] = {makeLayout1(), makeLayout2(), makeLayout3()};
    return layouts[CardLayoutNumber(gridLayout) - 1];
}

int RowHeight(int layout, int type, int legs)
{
    const int* h = CardLayoutTable(layout).heights;
    // The layout value goes through CardLayoutTable, so an unknown value gets layout 1's heights.
    // Type 2 uses the express heights, 3 the system, 4 the surebet and 5 the bonus height; any
    // other type gets the single height and ignores legs. In layout 2 a surebet row with 2 legs is
    // 60 + 34 * 2 = 128 pixels.
    switch (type) {
    case 2:
        return h[HeightExpressBase] + h[HeightExpressLeg] * legs;
    case 3:
        return h[HeightSystemBase] + h[HeightSystemLeg] * legs;
    case 4:
        return h[HeightSurebetBase] + h[HeightSurebetLeg] * legs;
    case 5:
        return h[HeightBonus];
    default:
        return h[HeightSingle];
    }
}

CardLayout StretchedCardLayout(const CardLayout& layout, int width)
{
    // Only slot x values change; heights, y values and the separator scalars stay as the table has
    // them.
    CardLayout stretched = layout;
    if (width <= CardWidth) {
        return stretched;
    }
    // The slots' x run from the left text edge to the right one, 3 pixels in (CardTextInset).
    constexpr int edge = 3;
    for (TextSlot& slot : stretched.textSlots) {
        // x values of 3 or less stay as they are: the left text edge, Cont and zeroed slots. At
        // width 1080, x 717 becomes 3 + 714 * 1074 / 714 = 1077, 3 in from the right, and x 360
        // becomes 540, the new centre. The product is widened to long long so that large widths
        // cannot overflow int.
        if (slot.x > edge) {
            slot.x = edge + static_cast<int>(static_cast<long long>(slot.x - edge) * (width - 2 * edge) /
                                             (CardWidth - 2 * edge));
        }
    }
    return stretched;
}
