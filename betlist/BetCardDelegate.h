#pragma once

#include "betlist/CardItem.h"
#include "betlist/CardText.h"

#include <QStyledItemDelegate>

class BetRows;
struct AppContext;

// Paints listed bets as cards: asks CardDrawList what a row's card draws and paints those steps
// with the list font. Serves the bet list view and, through paint(), any item view whose rows
// are the rows of the BetRows it is given.
class BetCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BetCardDelegate(const AppContext& ctx, QObject* parent = nullptr);

    void setRows(const BetRows* rows) { m_rows = rows; }
    // The settings' GridLayout value; selects the card table.
    void setCardLayout(int gridLayout);
    int cardLayout() const { return m_layout; }

    // Paints the card of a row with its top-left corner at origin, width wide (at least CardWidth).
    void paintCard(QPainter* painter, const QPoint& origin, int row, bool selected,
                   int width = CardWidth) const;
    // The steps the card of a row draws (what paintCard paints).
    CardItems cardItems(int row, bool selected, int width = CardWidth) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Paints card steps with the list font at origin.
    static void paintItems(QPainter* painter, const QPoint& origin, const CardItems& items,
                           const QFont& base);

private:
    const TextMeasure& measure() const;

    const AppContext& m_ctx;
    const BetRows* m_rows = nullptr;
    int m_layout = 1;
    // Metrics of the list font, kept while the font stays the same.
    mutable QString m_measuredFont;
    mutable TextMeasure m_measure;
};
