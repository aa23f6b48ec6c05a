#pragma once

// The unfolded height in pixels of a listed bet's row: the card layout (GridLayout; 3 and 2 as
// they stand, anything else 1), the bet type 1..5 and its number of legs. Layout 3 rows are
// listed folded at FoldedRowHeight (CardLayouts.h) until the user unfolds them.
int RowHeight(int layout, int type, int legs);
