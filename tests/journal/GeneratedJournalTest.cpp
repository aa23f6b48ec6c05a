/*
 * Generates a year-long journal of 3000 bets and records the payment of each settled row that
 * settlement handles. It then clears those rows, settles again, and expects the same payment for
 * every bet and leg. Two helpers query the bets table directly. One collects payments keyed by bet
 * id and leg, and the other counts settled rows under a condition.
 */
#include "journal/Settlement.h"

#include "db/Database.h"
#include "journal/BetRecord.h"
#include "support/TestDatabase.h"
#include "tools/GenerateBets.h"

#include <QMap>
#include <QPair>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{
// The payment of every booked row that went through settlement (bonus credits never do).
QMap<QPair<int, int>, double> settledPayments(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("select id_bet, param3_bet, payment_bet from bets "
                                         "where calc_bet=1 and id_type_bet<>5"));
    // A QMap keeps its keys sorted, so the key lists of both runs can be compared directly.
    QMap<QPair<int, int>, double> payments;
    while (q.next()) {
        payments.insert({toInt(q.value(0)), toInt(q.value(1))}, toDouble(q.value(2)));
    }
    return payments;
}

int count(Database& db, const QString& where)
{
    // The condition is appended after and, so it must be a complete SQL expression. Only settled
    // rows are counted.
    return toInt(db.scalar(QStringLiteral("select count(*) from bets where calc_bet=1 and ") + where));
}
} // namespace

// The benchmark journals hold what the program books: the generator's payments are the ones
// the settlement pass gives the same rows.
TEST(GeneratedJournal, ResettlingGivesTheStoredPayments)
{
    TestDatabase t;
    GenerateOptions options;
    options.bets = 3000;
    options.lastDay = QDate(2024, 6, 30);
    options.years = 1;
    GenerateBets(t.db(), options);
    const QMap<QPair<int, int>, double> generated = settledPayments(t.db());
    // Every kind the pass settles differently is in the journal.
    ASSERT_GT(count(t.db(), QStringLiteral("id_type_bet=3")), 0);
    ASSERT_GT(count(t.db(), QStringLiteral("id_type_bet=2")), 0);
    ASSERT_GT(count(t.db(), QStringLiteral("id_type_bet=4")), 0);
    ASSERT_GT(count(t.db(), QStringLiteral("param2_bet=2 and outcome_bet>1")), 0);
    ASSERT_GT(count(t.db(), QStringLiteral("id_type_bet=1 and outcome_bet>1 and outcome_bet<>odds_bet")), 0);

    // Resets exactly the rows that settledPayments reads, so SettleBets must recompute each of
    // them.
    t.db().exec(
        QStringLiteral("update bets set calc_bet=0, payment_bet=NULL where calc_bet=1 and id_type_bet<>5"));
    const SettlementResult result = SettleBets(t.db());
    EXPECT_EQ(result.invalidSystemBet, 0);
    EXPECT_TRUE(result.oversizedSystemBets.isEmpty());

    const QMap<QPair<int, int>, double> settled = settledPayments(t.db());
    EXPECT_EQ(settled.keys(), generated.keys());
    int differing = 0;
    for (auto it = generated.cbegin(); it != generated.cend(); ++it) {
        // The comparison is exact, so any payment that differs at all is reported by bet and leg.
        if (settled.value(it.key()) != it.value()) {
            ++differing;
            ADD_FAILURE() << "bet " << it.key().first << " leg " << it.key().second << ": generated "
                          << it.value() << ", settled " << settled.value(it.key());
        }
    }
    EXPECT_EQ(differing, 0);
}
