#pragma once

#include "betlist/RowHeights.h"

// The three built-in card layouts of the bet list: row heights, text slots and the separator
// scalars. Every position is in pixels from the card's top-left corner.

// Colours the tables name (Windows colour values).
namespace CardColour
{
enum : int {
    Black = 0,
    Maroon = 128,
    Red = 255,
    Blue = 16711680,
    Navy = 8388608,
    Grey = 8421504,
    // The window face behind every card.
    ButtonFace = 15790320,
    // A slot whose colour the painter computes.
    Computed = -1
};
}

// Style bits of a slot.
namespace CardStyle
{
enum : int { Bold = 1, Italic = 2, Underline = 4 };
}

// Alignment of a slot's x.
enum class SlotAlign : int { Left = 0, Centre = 1, Right = 2 };

// One text slot: size in points, x (-1 = 4 pixels after the previous text), y (-1 = computed
// by the painter), alignment of x, style bits, colour (-1 = computed by the painter).
struct TextSlot {
    int size = 0;
    int x = 0;
    int y = 0;
    SlotAlign align = SlotAlign::Left;
    int style = 0;
    int colour = CardColour::Black;
};

// The slots in table order; the compact slots exist in Layout 3 only.
enum CardSlot : int {
    SlotProfile,
    SlotDate,
    SlotAccount,
    SlotEvent,
    SlotSingleResultLabel,
    SlotSingleResultValue,
    SlotSingleStakeLabel,
    SlotSingleStakeValue,
    SlotMarketLine,
    SlotSide,
    SlotLive,
    SlotScore,
    SlotLegLabel,
    SlotLegMarket,
    SlotLegOddsLabel,
    SlotLegOdds,
    SlotLegProb,
    SlotLegScore,
    SlotExpressSummary,
    SlotExpressTotalOdds,
    SlotComboResultLabel,
    SlotComboResultValue,
    SlotComboStakeLabel,
    SlotComboStakeValue,
    SlotSystemSummary,
    SlotSurebetLegAccount,
    SlotSurebetLegSide,
    SlotSurebetLegLive,
    SlotSurebetLegStake,
    SlotSureResultLabel,
    SlotSureResultValue,
    SlotBonusLive,
    SlotSurebetSummary,
    SlotBonusType,
    SlotCompactProfile,
    SlotCompactDate,
    SlotCompactAccount,
    SlotCompactType,
    SlotCompactStakeLabel,
    SlotCompactStakeValue,
    SlotCompactResultLabel,
    SlotCompactResultValue,
    SlotCount
};

// Row heights in table order.
enum RowHeightIndex : int {
    HeightSingle,
    HeightExpressBase,
    HeightExpressLeg,
    HeightSystemBase,
    HeightSystemLeg,
    HeightSurebetBase,
    HeightSurebetLeg,
    HeightBonus,
    HeightCount
};

struct CardLayout {
    int heights[HeightCount];
    TextSlot textSlots[SlotCount];
    // Separator inset, y of the upper separator, y of the lower separator before the leg
    // shift, y of the first leg line.
    int separatorInset;
    int upperSeparatorY;
    int lowerSeparatorY;
    int firstLegY;
    // Height of a folded row (Layout 3; 0 where rows do not fold).
    int foldedHeight;

    const TextSlot& slot(CardSlot s) const { return textSlots[s]; }
};

// Width of a card, the list's only visible column.
constexpr int CardWidth = 720;
// A card wider than CardWidth (the list is wider): the same table with every slot's x spread
// over the width, the left and right text edges staying CardTextInset from the card's edges.
// At CardWidth or less the table comes back unchanged.
CardLayout StretchedCardLayout(const CardLayout& layout, int width);
// Left clicks left of this x toggle a Layout-3 row's fold.
constexpr int FoldSignWidth = 20;

// The layout number the settings' GridLayout selects: 3 and 2 as they stand, anything else 1.
int CardLayoutNumber(int gridLayout);
// The table of a layout number (any value selects as CardLayoutNumber does).
const CardLayout& CardLayoutTable(int gridLayout);
// Whether rows of the layout fold.
inline bool LayoutFolds(int gridLayout)
{
    return CardLayoutNumber(gridLayout) == 3;
}
