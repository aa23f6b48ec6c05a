#pragma once

#include <QAbstractListModel>
#include <memory>

struct BetList;
class BetListStore;

// The listed bets as an item model for the list view: one item per bet. Role
// ColumnRole + c gives the text of column c (1..41); SizeHintRole the row's height; the export
// mark and the fold columns can be written back through setData.
class BetListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ColumnRole = Qt::UserRole + 1000;

    explicit BetListModel(QObject* parent = nullptr);

    // Shows another list (after a refresh); null shows none.
    void setList(std::shared_ptr<BetList> list);
    // The list shown changed in place (bets taken out and put in): the views read it anew.
    void listChanged();
    // The rows shown, for the card painter; null when there is no list.
    const BetListStore* rows() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<BetList> m_list;
};
