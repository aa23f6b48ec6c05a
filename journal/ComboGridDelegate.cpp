/*
 * Paints each cell of the leg list by hand. The row's background comes from LegRowColor, given the
 * text of the same row's marker column and the settings. The delegate holds those settings by
 * reference, so they must outlive it. Over the background it draws the cell text, a frame when the
 * cell is selected and a separator on the right edge. Its tooltip shows the whole text only when
 * the text is wider than the cell's text area.
 */
#include "journal/ComboGridDelegate.h"

#include "core/Settings.h"
#include "journal/ComboLegs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace
{
// The marker is always read from this column of the painted row, whatever column is being painted,
// so every cell of a leg gets the same background.
constexpr int MarkerColumn = 8;
// A Windows colour value for the selection frame, converted through ColorFromWin like the row
// colours.
constexpr int FrameColor = 8421440;
} // namespace

ComboGridDelegate::ComboGridDelegate(const Settings& settings, QObject* parent)
    : QStyledItemDelegate(parent), m_settings(settings)
{
}

void ComboGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString marker = index.model()->index(index.row(), MarkerColumn).data().toString();
    const QRect r = option.rect;
    // Saving and restoring keeps the pen and font set here from carrying over into the view's
    // other painting.
    painter->save();
    painter->fillRect(r, ColorFromWin(LegRowColor(index.row(), marker, m_settings)));
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    // The text is inset 2 pixels at left and top and 1 pixel at right; helpEvent's width test
    // relies on these insets.
    painter->drawText(r.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    if (option.state & QStyle::State_Selected) {
        painter->setPen(ColorFromWin(FrameColor));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->setPen(QApplication::palette().color(QPalette::Button));
    // The line at the right edge uses the palette's button colour and serves as the column
    // separator.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

bool ComboGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data().toString();
    // The 3 is the 2 + 1 pixels the paint inset takes. For example, a 100-pixel-wide cell shows a
    // hint only for text wider than 97 pixels; otherwise any hint still shown is hidden.
    if (option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 3) {
        QToolTip::showText(event->globalPos(), text, view);
    } else {
        QToolTip::hideText();
    }
    // Returning true marks the tooltip event as handled in both branches, so the base class never
    // shows its own hint for valid cells.
    return true;
}
