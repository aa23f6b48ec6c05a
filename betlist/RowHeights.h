#pragma once

// Row heights of the bet cards in pixels, shared by the list (scroll offsets, grid height) and
// the card painter. Layout 3 draws like layout 1 but stores every row folded to one line.

// The height of a folded row of layout 3.
constexpr int FoldedRowHeight = 14;

// The unfolded height of a card: `layout` 1, 2 or 3 (anything else counts as 1), `type` the bet
// type code 1..5, `legs` the number of legs of a combination.
constexpr int RowHeight(int layout, int type, int legs)
{
    const bool second = layout == 2;
    switch (type) {
    case 2: // express
    case 3: // system
        return second ? 80 + 17 * legs : 43 + 15 * legs;
    case 4: // surebet
        return second ? 60 + 34 * legs : 43 + 28 * legs;
    case 5: // bonus credit
        return second ? 60 : 45;
    default: // single
        return second ? 90 : 45;
    }
}

// The height a freshly loaded row takes in the list: folded in layout 3, else its card height.
constexpr int LoadedRowHeight(int layout, int type, int legs)
{
    return layout == 3 ? FoldedRowHeight : RowHeight(layout, type, legs);
}
