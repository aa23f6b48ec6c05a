#pragma once

#include <QMap>

class Database;

// The one place that writes the balance of a bookmaker account: bet saves, settlement,
// bookkeeping, corrections and transfers all go through it.

// Adds `delta` (negative to take) to the account's balance; a missing balance counts as 0.
// Raises DbError.
void ChangeAccountBalance(Database& db, int accountId, double delta);

// Overwrites the balance with a corrected figure (no transfer is recorded). Raises DbError.
void CorrectAccountBalance(Database& db, int accountId, double balance);

// Many changes to few accounts, written once per account: the settlement pass books thousands
// of payments. Each account's balance is read at its first change and the deltas are added in
// order, exactly as writing each one at once would; write() stores them. Callers hold a
// transaction around the changes and write().
class BalanceBatch
{
public:
    explicit BalanceBatch(Database& db) : m_db(db) {}

    void change(int accountId, double delta);
    void write();

private:
    Database& m_db;
    QMap<int, double> m_balances;
};
