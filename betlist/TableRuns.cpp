#include "betlist/TableRuns.h"

#include "db/Database.h"

#include <algorithm>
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
    // Runs shorten toward the middle of the table, where the readers from both ends meet: the
    // one that finds no run left waits for the other's last run, which is then a short one.
    // A run weighs half the parts, rounded up, less its distance from the nearer end.
    auto weight = [parts](int run) { return qint64((parts + 1) / 2 - std::min(run, parts - 1 - run)); };
    qint64 total = 0;
    for (int run = 0; run < parts; ++run) {
        total += weight(run);
    }
    const qint64 span = last - first + 1;
    std::vector<qint64> bounds{first};
    qint64 ahead = 0; // the weight of the runs before cut i
    for (int i = 1; i < parts; ++i) {
        ahead += weight(i - 1);
        // span * ahead / total without overflow: ahead < total, a few hundred at most.
        const qint64 near = first + span / total * ahead + span % total * ahead / total;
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
