#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <vector>

class Database;

// One reference table in memory: its rows' names, found by id. A bet row refers to a row by
// its position here (-1 = no such row), so the list keeps 4-byte references, not names.
class RefTable
{
public:
    // Position of the row with this id, -1 when the table has none.
    int find(int id) const
    {
        if (id >= 0 && id < static_cast<int>(m_dense.size())) {
            return m_dense[static_cast<size_t>(id)];
        }
        return m_sparse.value(id, -1);
    }
    const QString& name(int position) const
    {
        static const QString none;
        return position >= 0 ? m_names.at(position) : none;
    }
    int size() const { return m_names.size(); }
    // Adds a row; a repeated id keeps its first row.
    int add(int id, const QString& name);
    // Bytes held, for measuring.
    size_t memoryBytes() const;

private:
    QVector<QString> m_names;
    std::vector<int> m_dense; // by id, for the usual small ids
    QHash<int, int> m_sparse;
};

// The names of every reference table the bet list shows, read once per refresh.
struct RefNames {
    RefTable sports, champs, tours, teams, bases, bookies, accounts, profiles, currencies;
    // Per account position: the position of its currency in `currencies`, -1 when missing.
    std::vector<int> accountCurrency;
    // Per account position: the account's id.
    std::vector<int> accountId;

    static RefNames load(Database& db);
    // Adds the rows created since the names were read (a change brought a new team); the rows
    // already held keep their positions and names.
    void addNew(Database& db);
    size_t memoryBytes() const;
};
