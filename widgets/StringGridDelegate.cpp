/*
 * Paints each cell of a list grid by hand and sets up a QTableWidget to use this painting. paint
 * works inside save/restore and a clip to the cell. It fills the cell white, draws the
 * middle-elided text inset by m_textOffset, frames selected cells and draws a right-edge separator
 * in the palette's Button colour. setUp gives the header sections that same separator colour and a
 * left padding equal to the text offset's x, so captions line up with the cell texts.
 */
#include "widgets/StringGridDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

namespace
{
const QColor HeaderColor(0, 206, 209);
const QColor SelectionFrameColor(64, 128, 128);
} // namespace

StringGridDelegate::StringGridDelegate(QPoint textOffset, QObject* parent)
    : QStyledItemDelegate(parent), m_textOffset(textOffset)
{
}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect cell = option.rect;
    painter->save();
    painter->setClipRect(cell);
    painter->fillRect(cell, Qt::white);
    painter->setFont(option.font);
    painter->setPen(Qt::black);
    // A text wider than its column is cut in the middle with an ellipsis, never silently at
    // its end: a clipped "32365.95" would read as another figure, and two names that differ
    // only at their end would look the same.
    const QRect textRect = cell.adjusted(m_textOffset.x(), m_textOffset.y(), -m_textOffset.x(), 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                    textRect.width()));
    if (option.state & QStyle::State_Selected) {
        painter->setPen(SelectionFrameColor);
        painter->setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the frame inside the cell, because a one-pixel outline
        // drawn around a rect reaches one pixel past its width and height.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter->setPen(QApplication::palette().color(QPalette::Button));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
}

void StringGridDelegate::setUp(QTableWidget* grid, int rowHeight, QPoint textOffset)
{
    // The grid is the delegate's parent, so the delegate is deleted with the grid.
    grid->setItemDelegate(new StringGridDelegate(textOffset, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = grid->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFixedHeight(rowHeight);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; border: none; "
                       "border-right: 1px solid %2; padding-left: %3px; }")
            .arg(HeaderColor.name(), QApplication::palette().color(QPalette::Button).name())
            .arg(textOffset.x()));
}
