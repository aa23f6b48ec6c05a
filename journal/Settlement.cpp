#include "journal/Settlement.h"

#include "core/Numbers.h"
#include "db/Database.h"
#include "journal/BetRecord.h"
#include "journal/BetCodes.h"
#include "journal/Combinations.h"

#include <QMap>
#include <QSqlQuery>
#include <QVector>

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
};

// Every unbooked row whose account exists, in bet and leg order. Read whole before anything
// is written, so the bookings never disturb the scan they come from.
QVector<UnbookedRow> readUnbookedRows(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select id_bet, param3_bet, id_type_bet, param1_bet, id_account, stake_bet, outcome_bet "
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
        r.outcome = toDouble(q.value(6));
        rows.append(r);
    }
    return rows;
}

// Books payments: marks each bet at once and keeps a running balance of every account it
// credits, written back by writeBalances. The balances add up the credits in booking order,
// exactly as writing each one at once would, with one write per account instead of one per
// bet; callers hold a transaction around both, so a bet is never marked without its credit.
class PaymentBooker
{
public:
    explicit PaymentBooker(Database& db)
        : m_db(db), m_wholeBet(db.prepare(
                        QStringLiteral("update bets set calc_bet=1, payment_bet=:1 where id_bet=:2"))),
          m_oneLeg(db.prepare(
              QStringLiteral("update bets set calc_bet=1, payment_bet=:1 where id_bet=:2 and param3_bet=:3")))
    {
    }

    void book(int accountId, int betId, double payment, int leg, double credit)
    {
        auto balance = m_balances.find(accountId);
        if (balance == m_balances.end()) {
            const QVariant stored = m_db.scalar(
                QStringLiteral("select money_account from accounts where id_account=:1"), {accountId});
            balance = m_balances.insert(accountId, toDouble(stored));
        }
        *balance = *balance + credit;
        if (leg < 0) {
            m_db.execPrepared(m_wholeBet, {payment, betId});
        } else {
            m_db.execPrepared(m_oneLeg, {payment, betId, leg});
        }
    }

    void writeBalances()
    {
        for (auto it = m_balances.cbegin(); it != m_balances.cend(); ++it) {
            m_db.exec(QStringLiteral("update accounts set money_account=:1 where id_account=:2"),
                      {it.value(), it.key()});
        }
        m_balances.clear();
    }

private:
    Database& m_db;
    QSqlQuery m_wholeBet;
    QSqlQuery m_oneLeg;
    QMap<int, double> m_balances;
};

// The outcome value of a choice for a row of the given odds; none for pending or an unknown choice.
std::optional<double> outcomeOfChoice(int choice, double odds)
{
    if (choice < 1 || choice > 5) {
        return std::nullopt;
    }
    return OutcomeValue(choice, odds);
}

// Multiplies the factor of an express-like run of legs and counts its losses and pending legs.
struct LegTally {
    double factor = 1;
    int losses = 0;
    int pending = 0;

    void add(double outcome)
    {
        if (outcome > 1) {
            factor *= outcome;
        } else if (outcome == 0.5) {
            factor *= 0.5;
        } else if (outcome == 0) {
            ++losses;
        } else if (outcome == OutcomePending) {
            ++pending;
        }
        // A returned leg (1) leaves the factor as it is.
    }
};

} // namespace

double RoundPayment(double value)
{
    double rounded = value;
    ParseNumber(FormatNumber(value, QStringLiteral("0.##")), &rounded);
    return rounded;
}

std::optional<RowPayment> SettleRow(double stake, double outcome)
{
    if (outcome == OutcomePending) {
        return std::nullopt;
    }
    if (outcome > 1) {
        const double profit = RoundPayment(stake * outcome - stake);
        return RowPayment{profit, stake + profit};
    }
    if (outcome == 0.5) {
        const double profit = -stake * 0.5;
        return RowPayment{profit, stake + profit};
    }
    if (outcome == 0) {
        return RowPayment{-stake, 0};
    }
    if (outcome == 1) {
        return RowPayment{0, stake};
    }
    return RowPayment{0, 0};
}

std::optional<double> SettleExpress(double stake, const QList<double>& outcomes)
{
    LegTally tally;
    for (double o : outcomes) {
        tally.add(o);
    }
    // A lost leg decides the bet, but it is booked only once no leg is pending any more.
    if (tally.pending > 0) {
        return std::nullopt;
    }
    if (tally.losses > 0) {
        return -stake;
    }
    return stake * tally.factor - stake;
}

std::optional<double> SettleSystem(double stake, int k, const QList<double>& outcomes)
{
    const int n = outcomes.size();
    const qint64 count = CombinationCountOrMinusOne(n, k);
    if (k < 1 || k >= n || count <= 0) {
        return std::nullopt;
    }
    const double share = stake / count;
    double total = 0;
    int pending = 0;
    for (qint64 m = 1; m <= count; ++m) {
        LegTally tally;
        for (int position : NthCombination(n, k, m)) {
            tally.add(outcomes.at(position - 1));
        }
        pending += tally.pending;
        if (tally.losses > 0) {
            total = total - share;
        } else if (tally.pending == 0) {
            total = total + share * tally.factor - share;
        }
    }
    if (pending > 0) {
        return std::nullopt;
    }
    return RoundPayment(total);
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
            if (const auto p = SettleRow(row.stake, row.outcome)) {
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

EventOutcomeResult ApplyEventOutcome(Database& db, int betId, int leg, const QString& note, const QString& result,
                                     int choice)
{
    QSqlQuery chosen = db.exec(
        QStringLiteral("select id_sport_bet, id_team1_bet, id_team2_bet, id_tour_bet, id_champ_bet, "
                       "id_bookie_bet, id_base_bet from bets where id_bet=:1 and param3_bet=:2"),
        {betId, leg});
    QVariantList event;
    int found = 0;
    while (chosen.next()) {
        if (++found == 1) {
            for (int c = 0; c < 7; ++c) {
                event << chosen.value(c);
            }
        }
    }
    if (found != 1) {
        return EventOutcomeResult::BetNotFound;
    }
    if (!outcomeOfChoice(choice, 1)) {
        return EventOutcomeResult::NothingWritten;
    }
    Transaction tx = db.transaction();
    QSqlQuery rows =
        db.exec(QStringLiteral("select id_bet, param3_bet, odds_bet from bets where calc_bet=0 "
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
        targets.append({toInt(rows.value(0)), toInt(rows.value(1)),
                        *outcomeOfChoice(choice, toDouble(rows.value(2)))});
    }
    QSqlQuery withNote = db.prepare(QStringLiteral(
        "update bets set outcome_bet=:1, result_bet=:2, note_bet=:3 where id_bet=:4 and param3_bet=:5"));
    QSqlQuery plain = db.prepare(QStringLiteral(
        "update bets set outcome_bet=:1, result_bet=:2 where id_bet=:3 and param3_bet=:4"));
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
