/*
 * Paints bet cards in item views: each row's card is a list of drawing steps built by CardDrawList
 * from the settings, language and card layout, and paintItems turns those steps into fills, text,
 * dotted lines, fold signs and frames. The delegate holds no rows of its own; until setRows is
 * given the BetRows behind the view, every card is empty and has zero height. Metrics of the list
 * font are cached and rebuilt only when the font setting's text changes.
 */
#include "betlist/BetCardDelegate.h"

#include "shell/AppContext.h"
#include "betlist/BetRows.h"
#include "betlist/CardLayouts.h"
#include "betlist/CardDrawList.h"
#include "betlist/RowFolding.h"

#include <QPainter>

namespace
{

// A white box with a one-pixel gray border and a black minus bar two pixels in from each side;
// plus adds the vertical bar. For a 9x9 box at (0,0) the centre is (4,4), so both bars run from 2
// to 6.
void PaintFoldSign(QPainter* painter, const QRect& box, bool plus)
{
    painter->fillRect(box, Qt::white);
    painter->fillRect(QRect(box.left(), box.top(), box.width(), 1), Qt::gray);
    painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), Qt::gray);
    painter->fillRect(QRect(box.left(), box.top(), 1, box.height()), Qt::gray);
    painter->fillRect(QRect(box.right(), box.top(), 1, box.height()), Qt::gray);
    const QPoint c = box.center();
    painter->fillRect(QRect(box.left() + 2, c.y(), box.width() - 4, 1), Qt::black);
    if (plus) {
        painter->fillRect(QRect(c.x(), box.top() + 2, 1, box.height() - 4), Qt::black);
    }
}

// Two-pixel edges kept inside r: QRect's bottom() is top()+height()-1, so a two-pixel row starting
// there would end one pixel outside, hence top+height-2 (and left+width-2 on the right).
void PaintFrame(QPainter* painter, const QRect& r, const QColor& colour)
{
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 2), colour);
    painter->fillRect(QRect(r.left(), r.top() + r.height() - 2, r.width(), 2), colour);
    painter->fillRect(QRect(r.left(), r.top(), 2, r.height()), colour);
    painter->fillRect(QRect(r.left() + r.width() - 2, r.top(), 2, r.height()), colour);
}

} // namespace

BetCardDelegate::BetCardDelegate(const AppContext& ctx, QObject* parent)
    : QStyledItemDelegate(parent), m_ctx(ctx)
{
    setCardLayout(ctx.settings.GridLayout);
}

void BetCardDelegate::setCardLayout(int gridLayout)
{
    m_layout = CardLayoutNumber(gridLayout);
}

const TextMeasure& BetCardDelegate::measure() const
{
    const QString font = m_ctx.settings.GridFont.toText();
    // Rebuilt when none is held yet or the font's text form changed; both members are mutable so
    // the const paint path can refresh them.
    if (!m_measure || font != m_measuredFont) {
        m_measuredFont = font;
        m_measure = FontMeasure(m_ctx.settings.GridFont.toFont());
    }
    return m_measure;
}

CardItems BetCardDelegate::cardItems(int row, bool selected, int width) const
{
    // No rows or an out-of-range row gives no steps, so nothing is painted.
    if (!m_rows || row < 0 || row >= m_rows->count()) {
        return {};
    }
    return CardDrawList(m_ctx.settings, m_ctx.lang, m_layout, measure()).build(*m_rows, row, selected, width);
}

void BetCardDelegate::paintCard(QPainter* painter, const QPoint& origin, int row, bool selected,
                                int width) const
{
    paintItems(painter, origin, cardItems(row, selected, width), m_ctx.settings.GridFont.toFont());
}

void BetCardDelegate::paintItems(QPainter* painter, const QPoint& origin, const CardItems& items,
                                 const QFont& base)
{
    // Saved and restored so the caller's pen, font and render hints are unchanged afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const CardItem& item : items) {
        const QRect rect(origin.x() + item.x, origin.y() + item.y, item.width, item.height);
        const QColor colour = ColorFromWin(item.colour);
        switch (item.kind) {
        case CardItemKind::Fill:
        case CardItemKind::BottomLine:
            painter->fillRect(rect, colour);
            break;
        case CardItemKind::Text: {
            const QFont font = CardFont(base, item.size, item.style);
            painter->setFont(font);
            painter->setPen(colour);
            // drawText with a point takes the baseline, so adding the ascent puts the text's top
            // at the item's y.
            painter->drawText(rect.left(), rect.top() + painter->fontMetrics().ascent(), item.text);
            break;
        }
        case CardItemKind::DottedLine: {
            QPen pen(colour, 1);
            pen.setCosmetic(true);
            pen.setDashPattern({1, 1});
            painter->setPen(pen);
            painter->drawLine(rect.left(), rect.top(), rect.left() + rect.width(), rect.top());
            break;
        }
        case CardItemKind::FoldSign:
            PaintFoldSign(painter, rect, item.folded);
            break;
        case CardItemKind::Frame:
            PaintFrame(painter, rect, colour);
            break;
        }
    }
    painter->restore();
}

void BetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    paintCard(painter, option.rect.topLeft(), index.row(), option.state.testFlag(QStyle::State_Selected));
}

QSize BetCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    // The extra pixel per row matches the grid height BetList sums, one pixel per row beyond the
    // rows' heights.
    if (!m_rows || index.row() < 0 || index.row() >= m_rows->count()) {
        return {CardWidth, 0};
    }
    return {CardWidth, ListedRowHeight(*m_rows, index.row(), m_layout) + 1};
}
