#include "journal/Settlement.h"

#include "core/MoneyMath.h"
#include "core/Numbers.h"
#include "db/Database.h"
#include "journal/BetRecord.h"
#include "journal/BetCodes.h"
#include "journal/Combinations.h"
#include "money/AccountBalance.h"

#include <QMap>
#include <algorithm>
#include <QSqlQuery>
#include <QVector>
#include <cmath>
#include <vector>

namespace
{

// One unbooked row as the pass needs it.
struct UnbookedRow {
    int betId = 0;
    int leg = 0;
    int type = 0;
    int systemK = 0;
    int accountId = 0;
    double stake = 0;
    double outcome = OutcomePending;
    double odds = 1;
    int side = SideNone;
    double commission = 0;
};

// A stored outcome as the pass reads it: NULL, a text that is no number or a value that is not
// finite says nothing about the result, so the row stays pending rather than count as lost.
double storedOutcome(const QVariant& value)
{
    if (value.isNull()) {
        return OutcomePending;
    }
    bool ok = false;
    const double outcome = value.toDouble(&ok);
    return ok && std::isfinite(outcome) ? outcome : OutcomePending;
}

// Every unbooked row whose account exists, in bet and leg order. Read whole before anything
// is written, so the bookings never disturb the scan they come from.
QVector<UnbookedRow> readUnbookedRows(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select id_bet, param3_bet, id_type_bet, param1_bet, id_account, stake_bet, outcome_bet, "
        "odds_bet, param2_bet, comm_bookie_bet "
        "from bets, accounts where id_account=id_account_bet and calc_bet=0 order by id_bet, param3_bet"));
    QVector<UnbookedRow> rows;
    while (q.next()) {
        UnbookedRow r;
        r.betId = toInt(q.value(0));
        r.leg = toInt(q.value(1));
        r.type = toInt(q.value(2));
        r.systemK = toInt(q.value(3));
        r.accountId = toInt(q.value(4));
        r.stake = toDouble(q.value(5));
        r.outcome = storedOutcome(q.value(6));
        r.odds = toDouble(q.value(7));
        r.side = toInt(q.value(8));
        r.commission = toDouble(q.value(9));
        rows.append(r);
    }
    Database::checkFinished(q);
    return rows;
}

// Books payments: marks each bet at once and collects the credits in a balance batch, written
// back by writeBalances with one write per account instead of one per bet; callers hold a
// transaction around both, so a bet is never marked without its credit.
class PaymentBooker
{
public:
    explicit PaymentBooker(Database& db)
        : m_db(db), m_balances(db),
          m_wholeBet(
              db.prepare(QStringLiteral("update bets set calc_bet=1, payment_bet=:1 where id_bet=:2"))),
          m_oneLeg(db.prepare(
              QStringLiteral("update bets set calc_bet=1, payment_bet=:1 where id_bet=:2 and param3_bet=:3")))
    {
    }

    void book(int accountId, int betId, double payment, int leg, double credit)
    {
        m_balances.change(accountId, credit);
        if (leg < 0) {
            m_db.execPrepared(m_wholeBet, {payment, betId});
        } else {
            m_db.execPrepared(m_oneLeg, {payment, betId, leg});
        }
    }

    void writeBalances() { m_balances.write(); }

private:
    Database& m_db;
    BalanceBatch m_balances;
    QSqlQuery m_wholeBet;
    QSqlQuery m_oneLeg;
};

// The outcome value of a choice for a row of the given odds; none for pending or an unknown choice.
std::optional<double> outcomeOfChoice(int choice, double odds)
{
    if (choice < 1 || choice > 5) {
        return std::nullopt;
    }
    return OutcomeValue(choice, odds);
}

// What a decided leg does to an express: a win or half win multiplies it by the outcome, a half
// loss by 0.5, a return (and any other value) leaves it; a loss loses the express.
struct LegEffect {
    bool lost = false;
    ExactDecimal factor{1};
};

LegEffect legEffect(double outcome)
{
    // The leg's odds do not matter here: a win and a half win both multiply by the value.
    switch (DecodeOutcome(outcome, outcome)) {
    case Outcome::Win:
    case Outcome::HalfWin:
    case Outcome::HalfLoss:
        return {false, ExactDecimal::fromDouble(outcome)};
    case Outcome::Loss:
        return {true, ExactDecimal(1)};
    default:
        return {false, ExactDecimal(1)};
    }
}

bool anyPending(const QList<double>& outcomes)
{
    return std::any_of(outcomes.cbegin(), outcomes.cend(), IsPendingOutcome);
}

// The win of a lay row, exactly: the stored stake is the liability S·(L − 1) and the stored odds
// are 1 + (1 − c)/(L − 1), which no decimal holds, so the win S·(1 − c) is taken from the lay
// odds L as typed: liability × (1 − c) / (L − 1); a half win is half of it.
double layWin(const SettledRow& row, bool half)
{
    const ExactDecimal one(1);
    const ExactDecimal keep = one - ExactDecimal::fromDouble(row.commission) * ExactDecimal::fromUnits(1, 2);
    ExactDecimal divisor = ExactDecimal::fromDouble(TypedOdds(row.odds, SideLay, row.commission)) - one;
    if (half) {
        divisor = divisor * ExactDecimal(2);
    }
    return (ExactDecimal::fromDouble(row.stake) * keep).dividedToCents(divisor);
}

} // namespace

std::optional<RowPayment> SettleRow(double stake, double outcome)
{
    return SettleRow(SettledRow{stake, outcome, outcome, SideNone, 0});
}

std::optional<RowPayment> SettleRow(const SettledRow& row)
{
    const double stake = row.stake;
    const Outcome outcome = DecodeOutcome(row.outcome, row.odds);
    switch (outcome) {
    case Outcome::Pending:
        return std::nullopt;
    case Outcome::Win:
    case Outcome::HalfWin: {
        const bool lay = row.side == SideLay && row.odds > 1;
        const double profit = lay ? layWin(row, outcome == Outcome::HalfWin)
                                  : (ExactDecimal::fromDouble(stake) *
                                     (ExactDecimal::fromDouble(row.outcome) - ExactDecimal(1)))
                                        .toCents();
        return RowPayment{profit, stake + profit};
    }
    case Outcome::HalfLoss: {
        const double profit = (-ExactDecimal::fromDouble(stake) * ExactDecimal::fromUnits(5, 1)).toCents();
        return RowPayment{profit, stake + profit};
    }
    case Outcome::Loss:
        return RowPayment{-stake, 0};
    case Outcome::Return:
        return RowPayment{0, stake};
    case Outcome::Unknown:
        break;
    }
    return RowPayment{0, 0};
}

std::optional<double> SettleExpress(double stake, const QList<double>& outcomes)
{
    // A lost leg decides the bet, but it is booked only once no leg is pending any more.
    if (anyPending(outcomes)) {
        return std::nullopt;
    }
    ExactDecimal factor(1);
    for (double o : outcomes) {
        const LegEffect leg = legEffect(o);
        if (leg.lost) {
            return -stake;
        }
        factor = factor * leg.factor;
    }
    const ExactDecimal s = ExactDecimal::fromDouble(stake);
    return (s * factor - s).toCents();
}

std::optional<double> SettleSystem(double stake, int k, const QList<double>& outcomes)
{
    const int n = outcomes.size();
    const qint64 count = CombinationCountOrMinusOne(n, k);
    if (k < 1 || k >= n || count <= 0) {
        return std::nullopt;
    }
    // A pending leg keeps every express through it open: nothing can be booked yet.
    if (anyPending(outcomes)) {
        return std::nullopt;
    }
    // Each of the C expresses stakes stake / C and pays share × product − share, or loses its
    // share when it holds a lost leg. Summed exactly, the products of the expresses without a
    // lost leg are the k-th elementary symmetric sum e_k of the factors of the legs not lost,
    // so the profit is stake × (e_k − C) / C: one rounding, no walk over the C expresses.
    std::vector<ExactDecimal> sums(size_t(k) + 1);
    sums[0] = ExactDecimal(1);
    int kept = 0;
    for (double o : outcomes) {
        const LegEffect leg = legEffect(o);
        if (leg.lost) {
            continue;
        }
        ++kept;
        for (int j = qMin(k, kept); j >= 1; --j) {
            sums[size_t(j)] = sums[size_t(j)] + sums[size_t(j) - 1] * leg.factor;
        }
    }
    const ExactDecimal combinations(count);
    return (ExactDecimal::fromDouble(stake) * (sums[size_t(k)] - combinations)).dividedToCents(combinations);
}

void BookPayment(Database& db, int accountId, int betId, double payment, int leg, double credit)
{
    Transaction tx = db.transaction();
    PaymentBooker booker(db);
    booker.book(accountId, betId, payment, leg, credit);
    booker.writeBalances();
    tx.commit();
}

SettlementResult SettleBets(Database& db)
{
    SettlementResult result;
    Transaction tx = db.transaction();
    const QVector<UnbookedRow> rows = readUnbookedRows(db);
    PaymentBooker booker(db);
    int lastId = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const UnbookedRow& row = rows.at(i);
        // The legs of an express or a system bet are settled together at the first one;
        // every surebet leg stands on its own.
        if (row.betId == lastId && row.type != BetSurebet) {
            continue;
        }
        lastId = row.betId;
        if (row.type == BetSingle || row.type == BetSurebet) {
            if (const auto p =
                    SettleRow(SettledRow{row.stake, row.outcome, row.odds, row.side, row.commission})) {
                booker.book(row.accountId, row.betId, p->profit, row.leg, p->credit);
                ++result.booked;
            }
            continue;
        }
        if (row.type != BetExpress && row.type != BetSystem) {
            continue;
        }
        QList<double> outcomes;
        for (int j = i; j < rows.size() && rows.at(j).betId == row.betId; ++j) {
            outcomes << rows.at(j).outcome;
        }
        if (row.type == BetSystem && outcomes.size() > MaxSystemLegs) {
            result.oversizedSystemBets << row.betId;
            continue;
        }
        if (row.type == BetSystem && (row.systemK < 1 || row.systemK >= outcomes.size())) {
            result.invalidSystemBet = row.betId;
            break;
        }
        const auto profit = row.type == BetExpress ? SettleExpress(row.stake, outcomes)
                                                   : SettleSystem(row.stake, row.systemK, outcomes);
        if (profit) {
            booker.book(row.accountId, row.betId, *profit, -1, row.stake + *profit);
            ++result.booked;
        }
    }
    booker.writeBalances();
    tx.commit();
    return result;
}

EventOutcomeResult ApplyEventOutcome(Database& db, int betId, int leg, const QString& note,
                                     const QString& result, int choice)
{
    QSqlQuery chosen = db.exec(
        QStringLiteral("select id_sport_bet, id_team1_bet, id_team2_bet, id_tour_bet, id_champ_bet, "
                       "id_bookie_bet, id_base_bet, param2_bet from bets where id_bet=:1 and param3_bet=:2"),
        {betId, leg});
    QVariantList event;
    bool chosenLays = false;
    int found = 0;
    while (chosen.next()) {
        if (++found == 1) {
            for (int c = 0; c < 7; ++c) {
                event << chosen.value(c);
            }
            chosenLays = toInt(chosen.value(7)) == SideLay;
        }
    }
    Database::checkFinished(chosen);
    if (found != 1) {
        return EventOutcomeResult::BetNotFound;
    }
    if (!outcomeOfChoice(choice, 1)) {
        return EventOutcomeResult::NothingWritten;
    }
    Transaction tx = db.transaction();
    QSqlQuery rows =
        db.exec(QStringLiteral("select id_bet, param3_bet, odds_bet, param2_bet from bets where calc_bet=0 "
                               "and id_sport_bet=:1 and id_team1_bet=:2 and id_team2_bet=:3 "
                               "and id_tour_bet=:4 and id_champ_bet=:5 and id_bookie_bet=:6 "
                               "and id_base_bet=:7"),
                event);
    struct Target {
        int id;
        int leg;
        double outcome;
    };
    QVector<Target> targets;
    while (rows.next()) {
        // The choice is the chosen row's outcome; a row on the other side of the exchange (a lay
        // against a back, or a back against a lay) wins when the chosen one loses.
        const bool rowLays = toInt(rows.value(3)) == SideLay;
        const int own = rowLays == chosenLays ? choice : MirroredChoice(choice);
        targets.append(
            {toInt(rows.value(0)), toInt(rows.value(1)), *outcomeOfChoice(own, toDouble(rows.value(2)))});
    }
    Database::checkFinished(rows);
    QSqlQuery withNote = db.prepare(QStringLiteral(
        "update bets set outcome_bet=:1, result_bet=:2, note_bet=:3 where id_bet=:4 and param3_bet=:5"));
    QSqlQuery plain = db.prepare(
        QStringLiteral("update bets set outcome_bet=:1, result_bet=:2 where id_bet=:3 and param3_bet=:4"));
    for (const Target& t : targets) {
        if (t.id == betId && t.leg == leg) {
            db.execPrepared(withNote, {t.outcome, result, note, t.id, t.leg});
        } else {
            db.execPrepared(plain, {t.outcome, result, t.id, t.leg});
        }
    }
    tx.commit();
    return targets.isEmpty() ? EventOutcomeResult::NothingWritten : EventOutcomeResult::Written;
}
