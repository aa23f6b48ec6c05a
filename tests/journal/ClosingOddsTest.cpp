#include "journal/BetBookkeeping.h"
#include "journal/ClosingOdds.h"

#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ClosingOdds, AreRecordedPerRowReplacedAndGoWithTheirBet)
{
    TestDatabase t;
    const BetWorld w = BetWorld::make(t.db());
    const int single = makeSingle(t.db(), w, 2.10, 10);
    const int express = makeMultiLeg(t.db(), w, 2, {1.5, 2.2}, {-1, -1}, 20);
    const QDate day(2024, 3, 1);
    EXPECT_EQ(SetClosingOdds(t.db(), {single, 0, 2.05, QString(), day}), ClosingOddsRefusal::None);
    EXPECT_EQ(SetClosingOdds(t.db(), {single, 0, 2.00, QStringLiteral("E0.csv"), day}),
              ClosingOddsRefusal::None);
    EXPECT_EQ(SetClosingOdds(t.db(), {express, 1, 2.3, QString(), day}), ClosingOddsRefusal::None);

    struct Refused {
        const char* name;
        ClosingOdds closing;
        ClosingOddsRefusal refusal;
    };
    const Refused refused[] = {
        {"no such bet", {999, 0, 2.0, QString(), day}, ClosingOddsRefusal::NoSuchBet},
        {"no such leg", {express, 2, 2.0, QString(), day}, ClosingOddsRefusal::NoSuchBet},
        {"odds of 1", {single, 0, 1.0, QString(), day}, ClosingOddsRefusal::BadOdds},
        {"odds beyond the limit", {single, 0, 1e7, QString(), day}, ClosingOddsRefusal::BadOdds},
        {"odds no number", {single, 0, std::nan(""), QString(), day}, ClosingOddsRefusal::BadOdds},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SetClosingOdds(t.db(), r.closing), r.refusal);
    }

    QList<ClosingOdds> stored = ReadClosingOdds(t.db());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].betId, single);
    EXPECT_EQ(stored[0].odds, 2.00);
    EXPECT_EQ(stored[0].source, QStringLiteral("E0.csv"));
    EXPECT_EQ(stored[0].date, day);
    EXPECT_EQ(stored[1].betId, express);
    EXPECT_EQ(stored[1].leg, 1);

    ASSERT_TRUE(DeleteSelectedBet(t.db(), express));
    stored = ReadClosingOdds(t.db());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].betId, single);
    ClearClosingOdds(t.db(), single, 0);
    EXPECT_TRUE(ReadClosingOdds(t.db()).isEmpty());
}
