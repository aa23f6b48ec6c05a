// The cut of a large `bets` table into the runs two connections read from both ends.
#include "betlist/TableRuns.h"
#include "db/Database.h"
#include "support/TestDatabase.h"
#include "tools/GenerateBets.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// Runs a single-value query and reads the result as a 64-bit integer.
qint64 integer(Database& db, const char* sql, const QVariantList& params = {})
{
    return db.scalar(QLatin1String(sql), params).toLongLong();
}
} // namespace

TEST(TableRuns, BeginWhereABetBeginsAndShortenTowardTheMiddle)
{
    TestContext t;
    Database& db = t.db();
    GenerateOptions options;
    options.bets = 1500;
    options.lastDay = QDate(2024, 3, 10);
    options.years = 1;
    GenerateBets(db, options);
    const qint64 maxRowid = integer(db, "select max(rowid) from bets");
    // The rowids as the program gives them, then spread over almost all there are: the cut
    // works out its places without overflowing.
    for (const qint64 spread : {qint64(1), std::numeric_limits<qint64>::max() / (maxRowid + 1)}) {
        // The second spread multiplies the rowids by max / (maxRowid + 1), so the largest rowid
        // lands just under the qint64 maximum.
        SCOPED_TRACE(spread);
        db.exec(QStringLiteral("update bets set rowid=rowid*:1"), {spread});
        // Asked for 16 runs; at least 9 bounds, 8 runs, must come back.
        const std::vector<qint64> bounds = CutBetsTable(db, 16);
        ASSERT_GE(bounds.size(), 9u);
        EXPECT_EQ(bounds.front(), integer(db, "select min(rowid) from bets"));
        // The last bound is one past the largest rowid, so every run is half-open and the last row
        // belongs to the last run.
        EXPECT_EQ(bounds.back(), integer(db, "select max(rowid) from bets") + 1);
        std::vector<qint64> rows;
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            ASSERT_LT(bounds[i], bounds[i + 1]);
            rows.push_back(integer(db, "select count(*) from bets where rowid>=:1 and rowid<:2",
                                   {bounds[i], bounds[i + 1]}));
            if (i > 0) {
                // The rows on either side of a bound belong to different bets, so no bet's legs
                // are split between two runs.
                EXPECT_NE(integer(db, "select id_bet from bets where rowid<:1 order by rowid desc limit 1",
                                  {bounds[i]}),
                          integer(db, "select id_bet from bets where rowid>=:1 order by rowid limit 1",
                                  {bounds[i]}))
                    << "a bet cut at " << bounds[i];
            }
        }
        const qint64 middle = rows[rows.size() / 2];
        // The end runs must each hold over three times the middle run's rows, since runs shorten
        // toward the middle.
        EXPECT_GT(rows.front(), 3 * middle);
        EXPECT_GT(rows.back(), 3 * middle);
        // Divides the rowids back so the next spread starts from the original values.
        db.exec(QStringLiteral("update bets set rowid=rowid/:1"), {spread});
    }
}
