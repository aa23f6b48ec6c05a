/*
 * Reads a listed bet's type and leg count from its row cells and works out its height in a layout.
 * It also keeps the fold state that folding layouts store in the row cells. ListedRowHeight
 * chooses between the folded and unfolded height, and ToggleFold flips the state and writes both
 * heights back.
 */
#include "betlist/RowFolding.h"

#include "betlist/BetRows.h"
#include "betlist/CardLayouts.h"

namespace
{
// The fold columns by their meaning (the list query writes them the same way on load).
constexpr int FoldStateColumn = 41;
} // namespace

int RowType(const BetRows& rows, int row)
{
    return rows.text(row, BetCol::Type).toInt();
}

int RowLegCount(const BetRows& rows, int row)
{
    bool ok = false;
    const int legs = rows.text(row, BetCol::Legs).toInt(&ok);
    // A leg cell that is no number counts as one leg.
    return ok ? legs : 1;
}

bool IsFolded(const BetRows& rows, int row)
{
    // Only "1" means unfolded, so an empty cell from a fresh row reads as folded.
    return rows.text(row, FoldStateColumn) != QLatin1String("1");
}

int UnfoldedRowHeight(const BetRows& rows, int row, int layout)
{
    return RowHeight(layout, RowType(rows, row), RowLegCount(rows, row));
}

int ListedRowHeight(const BetRows& rows, int row, int layout)
{
    // In a layout that does not fold, every row takes its unfolded height whatever its fold cell
    // holds.
    if (LayoutFolds(layout) && IsFolded(rows, row)) {
        return FoldedRowHeight;
    }
    return UnfoldedRowHeight(rows, row, layout);
}

int ToggleFold(BetRows& rows, int row, int layout)
{
    // The height and the current state are read before any cell is written, so the returned height
    // matches the new state.
    const int unfolded = UnfoldedRowHeight(rows, row, layout);
    const bool unfold = IsFolded(rows, row);
    rows.setText(row, BetCol::UnfoldedHeight, QString::number(unfolded));
    rows.setText(row, BetCol::FoldedHeight, QString::number(FoldedRowHeight));
    rows.setText(row, FoldStateColumn, unfold ? QStringLiteral("1") : QStringLiteral("0"));
    return unfold ? unfolded : FoldedRowHeight;
}
