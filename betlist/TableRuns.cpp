#include "betlist/TableRuns.h"

#include "db/Database.h"

#include <limits>

std::vector<qint64> CutBetsTable(Database& db, int parts)
{
    const QVariant low = db.scalar(QStringLiteral("select min(rowid) from bets"));
    const QVariant high = db.scalar(QStringLiteral("select max(rowid) from bets"));
    if (low.isNull() || high.isNull() || parts < 2) {
        return {};
    }
    const qint64 first = low.toLongLong();
    const qint64 last = high.toLongLong();
    // The program's rowids count up from 1; a table with others is read in one run.
    if (first < 0 || last <= first || last == std::numeric_limits<qint64>::max()) {
        return {};
    }
    const qint64 step = (last - first + 1) / parts;
    std::vector<qint64> bounds{first};
    for (int i = 1; i < parts; ++i) {
        const qint64 near = first + step * i;
        if (near <= bounds.back()) {
            continue;
        }
        // A bet's rows lie together: the cut goes where the id changes, at or after that place.
        const QVariant before = db.scalar(
            QStringLiteral("select id_bet from bets where rowid<:1 order by rowid desc limit 1"), {near});
        const QVariant cut = db.scalar(
            QStringLiteral(
                "select rowid from bets where rowid>=:1 and id_bet is not :2 order by rowid limit 1"),
            {near, before});
        if (!cut.isValid() || cut.isNull()) {
            break;
        }
        if (cut.toLongLong() > bounds.back()) {
            bounds.push_back(cut.toLongLong());
        }
    }
    if (bounds.size() < 2) {
        return {};
    }
    bounds.push_back(last + 1);
    return bounds;
}

std::optional<int> RunClaims::fromFront()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    if (m_front >= m_back) {
        return std::nullopt;
    }
    return m_front++;
}

std::optional<int> RunClaims::fromBack()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    if (m_front >= m_back) {
        return std::nullopt;
    }
    return --m_back;
}

void RunClaims::close()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    m_back = m_front;
}

int RunClaims::frontEnd()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    return m_front;
}
