#pragma once

#include "betlist/BetRows.h"

#include <QList>
#include <QStringList>

// One listed bet as the fake holds it: its typed record, which every reader but the column
// adapter reads, and the column texts the list's geometry, marks and folds read and write.
struct FakeBetRow {
    QStringList cells;
    ListedBetRecord bet;
};

// Listed bets held in memory, for tests of whatever reads the bet list.
class FakeBetRows : public BetRows
{
public:
    int count() const override { return static_cast<int>(m_rows.size()); }
    ListedBetRecord record(int row) const override { return m_rows.at(row).bet; }
    QString text(int row, int column) const override { return m_rows.at(row).cells.value(column); }
    void setText(int row, int column, const QString& value) override
    {
        m_rows[row].cells[column] = value;
        ++writes;
    }

    // Appends a row (its cells padded to 42) and returns its index. A row without a record has no
    // legs and draws no card.
    int add(FakeBetRow row)
    {
        while (row.cells.size() < BetCol::Count) {
            row.cells.append(QString());
        }
        m_rows.append(std::move(row));
        return count() - 1;
    }
    int add(QStringList cells, ListedBetRecord bet = {})
    {
        return add(FakeBetRow{std::move(cells), std::move(bet)});
    }
    void clear() { m_rows.clear(); }

    int writes = 0;

private:
    QList<FakeBetRow> m_rows;
};
