#pragma once

#include <QtGlobal>

class Database;

// Tells whether another connection committed to the journal since this one last looked: a tool
// or another program that wrote while this one kept it open. This connection's own commits do
// not count. Raises DbError.
class ForeignWrites
{
public:
    // Starts watching from now.
    void mark(const Database& db);
    // True when another connection committed since the last look (and the mark); looks again.
    bool seen(const Database& db);

private:
    qint64 m_version = -1;
};
