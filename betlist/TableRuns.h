#pragma once

#include <QtGlobal>
#include <mutex>
#include <optional>
#include <vector>

class Database;

// The `bets` table cut into about `parts` runs of rowids, each beginning where a bet begins:
// rowid bounds b0 < b1 < … < bn, run i holding the rows b(i) <= rowid < b(i+1). The runs are
// longest at both ends and shortest in the middle. Empty when the table cannot be cut in two.
// Raises DbError.
std::vector<qint64> CutBetsTable(Database& db, int parts);

// The runs of a table that two readers share, handed out from both ends: the first reader's
// runs lie together at the front and the second's at the back, so each one's bets follow on
// from each other's in table order, whichever reader is faster.
class RunClaims
{
public:
    explicit RunClaims(int runs) : m_back(runs) {}

    std::optional<int> fromFront();
    std::optional<int> fromBack();
    // Hands out no further run.
    void close();
    // The first run the front has not taken.
    int frontEnd();

private:
    std::mutex m_mutex;
    int m_front = 0;
    int m_back;
};
