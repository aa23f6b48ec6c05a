/*
 * Reads and flips a row's export mark, kept in the Mark column as the text "1" or "0"; any other
 * text counts as unmarked.
 */
#include "betlist/ExportMark.h"

#include "betlist/BetRows.h"

bool IsMarkedForExport(const BetRows& rows, int row)
{
    return rows.text(row, BetCol::Mark) == QLatin1String("1");
}

bool ToggleExportMark(BetRows& rows, int row)
{
    if (row < 0 || row >= rows.count() || rows.text(row, BetCol::Id).isEmpty()) {
        return false;
    }
    rows.setText(row, BetCol::Mark, IsMarkedForExport(rows, row) ? QStringLiteral("0") : QStringLiteral("1"));
    return true;
}
