#pragma once

#include <QPoint>
#include <QStyledItemDelegate>

class QTableWidget;

// Paints the cells of the program's list grids: white rows, black text at a fixed offset from
// the cell's corner (cut in the middle with "…" when wider than the cell), an unfilled frame around selected
// cells and a button-face line along the right edge of every cell.
class StringGridDelegate : public QStyledItemDelegate
{
public:
    explicit StringGridDelegate(QPoint textOffset, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Makes a table a list grid: the header in the grid's header colour, whole-row single
    // selection, rows of the given height, no editing, cells painted by this delegate.
    static void setUp(QTableWidget* grid, int rowHeight = 20, QPoint textOffset = QPoint(2, 3));

private:
    QPoint m_textOffset;
};
