#pragma once

class BetRows;

// Row heights of the listed bets as the list shows them, and the fold state of Layout 3, which
// lives in the row store: column 39 the unfolded height, column 40 the folded height, column
// 41 "1" when the row is unfolded (anything else, an empty cell included, is folded).

// The bet type (column 2) and leg count (column 3; a cell that is no number counts as 1).
int RowType(const BetRows& rows, int row);
int RowLegCount(const BetRows& rows, int row);
// Whether a row is folded (meaningful in Layout 3 only).
bool IsFolded(const BetRows& rows, int row);
// The row's height when unfolded: its type's height in the layout.
int UnfoldedRowHeight(const BetRows& rows, int row, int layout);
// The row's height as shown: folded rows of Layout 3 are FoldedRowHeight high.
int ListedRowHeight(const BetRows& rows, int row, int layout);
// Folds an unfolded row or unfolds a folded one, writing columns 39-41; returns the new height.
int ToggleFold(BetRows& rows, int row, int layout);
