#pragma once

#include "betlist/BetRows.h"

#include <QList>
#include <QStringList>

// Listed bets held in memory, 42 texts per row, for tests of whatever reads the bet list.
class FakeBetRows : public BetRows
{
public:
    int count() const override { return static_cast<int>(m_rows.size()); }
    QString text(int row, int column) const override { return m_rows.at(row).value(column); }
    void setText(int row, int column, const QString& value) override
    {
        m_rows[row][column] = value;
        ++writes;
    }

    // Appends a row (padded to 42 cells) and returns its index.
    int add(QStringList cells)
    {
        while (cells.size() < BetCol::Count) {
            cells.append(QString());
        }
        m_rows.append(cells);
        return count() - 1;
    }
    void clear() { m_rows.clear(); }

    int writes = 0;

private:
    QList<QStringList> m_rows;
};
