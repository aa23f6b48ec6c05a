/*
 * Draws each row of the transfer history by hand rather than from the model's text. For each grid
 * row it asks the rowAt callback for the TransferRow behind it. When there is one, it paints a
 * layout at fixed pixel offsets: parties with their kind pictures and an arrow, amounts in bold,
 * the rate or commission, the date and the note. Items after the source name and after the sent
 * amount are placed by measured text widths. Every cell gets a white background and a right
 * divider, plus a selection frame on top when selected, even without a row.
 */
#include "money/TransferHistoryDelegate.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace
{
// Maps a party kind to its resource picture; the account picture is also the fallback for any
// value outside the three kinds.
QPixmap kindPicture(PartyKind kind)
{
    switch (kind) {
    case PartyKind::Outside:
        return QPixmap(QStringLiteral(":/karman.png"));
    case PartyKind::Purse:
        return QPixmap(QStringLiteral(":/purse.png"));
    case PartyKind::Account:
        break;
    }
    return QPixmap(QStringLiteral(":/account.png"));
}
} // namespace

TransferHistoryDelegate::TransferHistoryDelegate(const LangTexts& lang,
                                                 std::function<const TransferRow*(int)> rowAt,
                                                 QObject* parent)
    : QStyledItemDelegate(parent), m_lang(lang), m_rowAt(std::move(rowAt))
{
}

// The outside world shows one fixed text and ignores name and detail. A purse or account reads
// "name (detail)": a purse "Main" with detail "X" gives "Main (X)".
QString TransferHistoryDelegate::partyText(PartyKind kind, const QString& name, const QString& detail) const
{
    if (kind == PartyKind::Outside) {
        return m_lang[409];
    }
    return name + QStringLiteral(" (") + detail + QLatin1Char(')');
}

void TransferHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QRect cell = option.rect;
    // save and restore keep this cell's pen and font changes from reaching the painting of other
    // cells.
    painter->save();
    painter->fillRect(cell, Qt::white);
    painter->setPen(QApplication::palette().color(QPalette::Button));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    // Without a callback, or for a row the callback does not know, only background, divider and
    // selection are drawn.
    const TransferRow* row = m_rowAt ? m_rowAt(index.row()) : nullptr;
    if (row) {
        const QFontMetrics plain(option.font);
        const int top = cell.top() + 2;
        const int left = cell.left();
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawPixmap(left + 4, top, kindPicture(row->from.kind));
        const QString fromText = partyText(row->from.kind, row->fromName, row->fromDetail);
        painter->drawText(QRect(left + 22, top, cell.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                          fromText);
        // Arrow and target follow the measured source text. With a source text 100 px wide, the
        // arrow starts at left+130, the target picture at left+154 and the target name at
        // left+172.
        const int w = plain.horizontalAdvance(fromText);
        painter->drawPixmap(left + w + 30, top, QPixmap(QStringLiteral(":/strela.png")));
        painter->drawPixmap(left + w + 54, top, kindPicture(row->to.kind));
        painter->drawText(QRect(left + w + 72, top, cell.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                          partyText(row->to.kind, row->toName, row->toDetail));

        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        const QString sent = ShortestText(row->amount) + QLatin1Char(' ') + row->fromSymbol;
        const int second = top + 18;
        painter->drawText(QRect(left + 22, second, cell.width(), 16), Qt::AlignLeft | Qt::AlignVCenter, sent);
        // A non-zero received amount marks a transfer at a rate; ListTransfers also fills toSymbol
        // only then.
        const bool withRate = row->received != 0;
        if (withRate) {
            // Measured with the bold font because the sent text is drawn bold; the received amount
            // starts 54 px past its end.
            const int sentWidth = QFontMetrics(bold).horizontalAdvance(sent);
            painter->drawText(QRect(left + sentWidth + 54, second, cell.width(), 16),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              ShortestText(row->received) + QLatin1Char(' ') + row->toSymbol);
        }
        painter->setFont(option.font);
        // A rate transfer shows its rate, any other its commission, in a column fixed 550 px from
        // the cell's left edge.
        const QString right = withRate ? m_lang[430] + QLatin1Char(' ') + ShortestText(row->rate)
                                       : m_lang[435] + QLatin1Char(' ') + ShortestText(row->commission);
        painter->drawText(QRect(left + 550, top, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, right);
        painter->setPen(QColor(128, 0, 0));
        painter->drawText(QRect(left + 758, top, 80, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          row->date.toString(Qt::ISODate));
        // The note uses a fixed 7-point font in a 12 px band starting 24 px into the cell, under
        // the rate column.
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(7);
        painter->setFont(small);
        painter->setPen(Qt::black);
        painter->drawText(QRect(left + 550, cell.top() + 24, cell.width() - 550, 12),
                          Qt::AlignLeft | Qt::AlignVCenter, row->note);
    }
    // Drawn last so the frame sits over the content; adjusted keeps its right and bottom edges
    // inside the cell.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QColor(64, 128, 128));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
