/*
 * Adapts the shared BetList's row store to Qt's list-model interface. data() turns a role into a
 * column of BetListStore::text, and setData writes back only the export mark and columns 39 to 41.
 * setList and listChanged reset the model so that attached views read every row anew. The model
 * keeps a share of the list, so the list stays alive while it is shown.
 */
#include "betlist/BetListModel.h"

#include "betlist/BetList.h"

#include <QSize>

namespace
{
// The width of a card.
constexpr int CardWidth = 720;

bool writableColumn(int column)
{
    // These are the columns BetListStore::setText stores; setData refuses every other column.
    return column == BetCol::Mark || column == 39 || column == 40 || column == 41;
}
} // namespace

BetListModel::BetListModel(QObject* parent) : QAbstractListModel(parent) {}

void BetListModel::setList(std::shared_ptr<BetList> list)
{
    // The reset brackets the swap, so views never query the list while it is half replaced.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

void BetListModel::listChanged()
{
    // The pointer stays the same; the empty reset alone makes views drop their cached rows and
    // heights.
    beginResetModel();
    endResetModel();
}

const BetListStore* BetListModel::rows() const
{
    return m_list ? &m_list->rows : nullptr;
}

int BetListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_list) {
        return 0;
    }
    return m_list->rows.count();
}

QVariant BetListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_list) {
        return {};
    }
    const BetListStore& rows = m_list->rows;
    const int row = index.row();
    // The bounds are strict, so ColumnRole itself is no column; ColumnRole + 5 gives column 5's
    // text.
    if (role > ColumnRole && role < ColumnRole + BetCol::Count) {
        return rows.text(row, role - ColumnRole);
    }
    switch (role) {
    case Qt::DisplayRole:
        return rows.legDescription(rows.bet(row), 0);
    case Qt::ToolTipRole:
        return rows.text(row, BetCol::Note);
    case Qt::SizeHintRole:
        return QSize(CardWidth, rows.rowHeight(row));
    default:
        return {};
    }
}

bool BetListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int column = role - ColumnRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_list ||
        !writableColumn(column)) {
        return false;
    }
    m_list->rows.setText(index.row(), column, value.toString());
    // SizeHintRole is signalled as well because a written height or fold state changes the card's
    // height.
    Q_EMIT dataChanged(index, index, {role, Qt::SizeHintRole});
    return true;
}

Qt::ItemFlags BetListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
