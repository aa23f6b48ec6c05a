#pragma once

#include <QStyledItemDelegate>

struct Settings;

// Paints the bet dialog's leg list: the header row and each leg in its outcome colour, black text
// near the top left corner, a frame round the selected cell, and the cell's full text as a hint
// when it does not fit.
class ComboGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ComboGridDelegate(const Settings& settings, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    const Settings& m_settings;
};
