#pragma once

// Row heights of the bet cards in pixels, shared by the list (scroll offsets, grid height) and
// the card painter; the numbers come from the card layout tables (CardLayouts.cpp).

// The height of a folded row of layout 3.
constexpr int FoldedRowHeight = 14;

// The unfolded height of a card: the card layout (GridLayout; 3 and 2 as they stand, anything
// else 1), the bet type 1..5 and its number of legs.
int RowHeight(int layout, int type, int legs);

// The height a freshly loaded row takes in the list: folded in layout 3, else its card height.
inline int LoadedRowHeight(int layout, int type, int legs)
{
    return layout == 3 ? FoldedRowHeight : RowHeight(layout, type, legs);
}
