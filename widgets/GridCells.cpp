/*
 * Builds QTableWidget list grids, reads their cells back and resets their rows. MakeStringGrid
 * styles the grid through StringGridDelegate::setUp before sizing its columns. The readers answer
 * "" or 0 for row -1 or a missing item. ResetGridRows swaps in blank items with signals blocked,
 * so callers fill the cells afterwards.
 */
#include "widgets/GridCells.h"

#include "widgets/StringGridDelegate.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

QTableWidget* MakeStringGrid(QWidget* parent, const QString& name, const QStringList& headers,
                             const QList<int>& widths, int rowHeight, QPoint textOffset)
{
    auto* grid = new QTableWidget(1, headers.size(), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    StringGridDelegate::setUp(grid, rowHeight, textOffset);
    grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c) {
        // The header's size hints are read after setUp has styled the header, so a width of 0
        // gives a column exactly as wide as its caption.
        grid->setColumnWidth(c, qMax(widths.at(c), grid->horizontalHeader()->sectionSizeHint(c)));
    }
    return grid;
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

int RowId(const QTableWidget* grid, int row)
{
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void ResetGridRows(QTableWidget* grid, int dataRows, int keepRow)
{
    const QSignalBlocker block(grid);
    grid->setRowCount(qMax(1, dataRows));
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            grid->setItem(r, c, new QTableWidgetItem);
        }
    }
    // qBound keeps the current row in range: keepRow 7 with 3 rows makes row 2 current, and -1
    // makes row 0 current.
    grid->setCurrentCell(qBound(0, keepRow, grid->rowCount() - 1), 0);
}
