#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

// A grid of texts painted by StringGridDelegate, one row to start with; each column at least
// as wide as its header, so no caption is cut in any language.
QTableWidget* MakeStringGrid(QWidget* parent, const QString& name, const QStringList& headers,
                             const QList<int>& widths, int rowHeight = 20, QPoint textOffset = QPoint(2, 3));

// The text of a cell; empty for a row or cell that is not there.
QString CellText(const QTableWidget* grid, int row, int column);
// The id a row keeps in its first cell's user data; 0 for no row.
int RowId(const QTableWidget* grid, int row);

// Sets the row count (at least one row, blank when there is no data), blanks every cell and
// makes the row keepRow current (or the nearest one). Quietly: the caller fills what depends on it.
void ResetGridRows(QTableWidget* grid, int dataRows, int keepRow);
