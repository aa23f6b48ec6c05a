#pragma once

class BetRows;

// Whether a listed bet is marked for the reports, forum posts and marked figures (column 29).
bool IsMarkedForExport(const BetRows& rows, int row);
// Switches the mark of a row between "1" and "0"; rows without an id are left alone. Returns
// whether the mark changed.
bool ToggleExportMark(BetRows& rows, int row);
