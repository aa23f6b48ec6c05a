#include "journal/Settlement.h"

#include "core/MoneyMath.h"
#include "core/Numbers.h"
#include "db/Database.h"
#include "db/Placeholders.h"
#include "journal/BetRecord.h"
#include "journal/BetCodes.h"
#include "journal/Combinations.h"
#include "money/AccountBalance.h"

#include <QMap>
#include <array>
#include <functional>
#include <unordered_map>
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

// Every unbooked row whose account exists of the bets with a decided row not booked yet, in
// bet and leg order: a bet whose rows are all pending books nothing, so its rows are not read.
// Read whole before anything is written, so the bookings never disturb the scan they come from.
// With `onlyBets`, the unbooked rows of those bets alone.
QVector<UnbookedRow> readUnbookedRows(Database& db, const QList<int>* onlyBets)
{
    QString bets = QStringLiteral("select id_bet from bets where calc_bet=0 and outcome_bet<>-1");
    QVariantList params;
    if (onlyBets) {
        for (const int id : *onlyBets) {
            params << id;
        }
        bets = PlaceholderList(1, static_cast<int>(params.size()));
    }
    QSqlQuery q = db.exec(QStringLiteral("select id_bet, param3_bet, id_type_bet, param1_bet, id_account, "
                                         "stake_bet, outcome_bet, odds_bet, param2_bet, comm_bookie_bet "
                                         "from bets, accounts where id_account=id_account_bet and calc_bet=0 "
                                         "and id_bet in (%1) order by id_bet, param3_bet")
                              .arg(bets),
                          params);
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

// Books payments: marks each bet at once and sums the credits of each account exactly, written
// back by writeBalances with one write (and one rounding) per account instead of one per bet;
// callers hold a transaction around both, so a bet is never marked without its credit.
class PaymentBooker
{
public:
    explicit PaymentBooker(Database& db) : m_db(db), m_balances(db) {}

    void book(int accountId, int betId, double payment, int leg, const ExactDecimal& credit)
    {
        m_balances.change(accountId, credit);
        if (leg < 0) {
            m_db.exec(QStringLiteral("update bets set calc_bet=1, payment_bet=:1 where id_bet=:2"),
                      {payment, betId});
        } else {
            m_db.exec(QStringLiteral(
                          "update bets set calc_bet=1, payment_bet=:1 where id_bet=:2 and param3_bet=:3"),
                      {payment, betId, leg});
        }
    }

    void writeBalances() { m_balances.write(); }

private:
    Database& m_db;
    AccountDeltas m_balances;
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

// What a booked payment gives back to the account: the stake (which left it when the bet was
// saved) plus the profit, exactly.
ExactDecimal creditOf(double stake, double profit)
{
    return ExactDecimal::fromDouble(stake) + ExactDecimal::fromDouble(profit);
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
    booker.book(accountId, betId, payment, leg, ExactDecimal::fromDouble(credit));
    booker.writeBalances();
    tx.commit();
}

namespace
{
SettlementResult settle(Database& db, const QList<int>* onlyBets)
{
    SettlementResult result;
    Transaction tx = db.transaction();
    const QVector<UnbookedRow> rows = readUnbookedRows(db, onlyBets);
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
                // The credit is the stake as stored (a lay's liability may hold a fraction of a
                // cent) plus the profit, exactly.
                booker.book(row.accountId, row.betId, p->profit, row.leg, creditOf(row.stake, p->profit));
                ++result.booked;
                // The legs of a surebet are read one after another: the bet is named once.
                if (result.bookedBets.isEmpty() || result.bookedBets.last() != row.betId) {
                    result.bookedBets << row.betId;
                }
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
            booker.book(row.accountId, row.betId, *profit, -1, creditOf(row.stake, *profit));
            ++result.booked;
            result.bookedBets << row.betId;
        }
    }
    booker.writeBalances();
    tx.commit();
    return result;
}
} // namespace

SettlementResult SettleBets(Database& db)
{
    return settle(db, nullptr);
}

SettlementResult SettleBets(Database& db, const QList<int>& onlyBets)
{
    if (onlyBets.isEmpty()) {
        return {};
    }
    return settle(db, &onlyBets);
}

namespace
{

// The columns that make one event, market and bookmaker: sport, first and second team, round,
// championship, bookmaker and market, in the order the unbooked rows are read with.
constexpr int EventColumns = 7;
using EventKey = std::array<qint64, EventColumns>;

struct EventKeyHash {
    size_t operator()(const EventKey& key) const
    {
        size_t h = 0;
        for (qint64 v : key) {
            h = h * 1000003u ^ std::hash<qint64>()(v);
        }
        return h;
    }
};

// The event of a row read from `first` on; none when a column is NULL, which as in SQL matches
// no row, not even its own.
std::optional<EventKey> eventKey(const QSqlQuery& q, int first)
{
    EventKey key{};
    for (int c = 0; c < EventColumns; ++c) {
        const QVariant v = q.value(first + c);
        if (v.isNull()) {
            return std::nullopt;
        }
        key[size_t(c)] = v.toLongLong();
    }
    return key;
}

const QString EventColumnList = QStringLiteral(
    "id_sport_bet, id_team1_bet, id_team2_bet, id_tour_bet, id_champ_bet, id_bookie_bet, id_base_bet");

// An unbooked row an outcome may be written to.
struct OpenRow {
    int id = 0;
    int leg = 0;
    double odds = 1;
    bool lays = false;
};

} // namespace

EventOutcomeResult ApplyEventOutcome(Database& db, int betId, int leg, const QString& note,
                                     const QString& result, int choice, QList<int>* writtenBets)
{
    return ApplyEventOutcomes(db, {EventOutcome{betId, leg, note, result, choice}}, writtenBets).first();
}

QList<EventOutcomeResult> ApplyEventOutcomes(Database& db, const QList<EventOutcome>& outcomes,
                                             QList<int>* writtenBets)
{
    QList<EventOutcomeResult> results;
    Transaction tx = db.transaction();
    // Writing outcomes books nothing, so the unbooked rows stay the same for every choice.
    std::unordered_map<EventKey, QVector<OpenRow>, EventKeyHash> open;
    auto readOpen = [&](QSqlQuery& rows) {
        while (rows.next()) {
            if (const std::optional<EventKey> key = eventKey(rows, 4)) {
                open[*key].append({toInt(rows.value(0)), toInt(rows.value(1)), toDouble(rows.value(2)),
                                   toInt(rows.value(3)) == SideLay});
            }
        }
        Database::checkFinished(rows);
    };
    const QString openRows = QStringLiteral("select id_bet, param3_bet, odds_bet, param2_bet, ") +
                             EventColumnList + QStringLiteral(" from bets where calc_bet=0");
    // A few choices (one set from the list) read the open rows of their first teams only; the
    // calculator's many choices read every open row once.
    constexpr int FewChoices = 16;
    if (outcomes.size() <= FewChoices) {
        QList<qint64> teams;
        for (const EventOutcome& o : outcomes) {
            const QVariant team =
                db.scalar(QStringLiteral("select id_team1_bet from bets where id_bet=:1 and param3_bet=:2"),
                          {o.betId, o.leg});
            if (!team.isNull() && !teams.contains(team.toLongLong())) {
                teams << team.toLongLong();
            }
        }
        for (const qint64 team : teams) {
            QSqlQuery rows = db.exec(openRows + QStringLiteral(" and id_team1_bet=:1"), {team});
            readOpen(rows);
        }
    } else {
        QSqlQuery rows = db.exec(openRows);
        readOpen(rows);
    }

    QSqlQuery chosen = db.prepare(QStringLiteral("select ") + EventColumnList +
                                  QStringLiteral(", param2_bet from bets where id_bet=:1 and param3_bet=:2"));
    const QString withNote = QStringLiteral(
        "update bets set outcome_bet=:1, result_bet=:2, note_bet=:3 where id_bet=:4 and param3_bet=:5");
    const QString plain =
        QStringLiteral("update bets set outcome_bet=:1, result_bet=:2 where id_bet=:3 and param3_bet=:4");
    for (const EventOutcome& o : outcomes) {
        db.execPrepared(chosen, {o.betId, o.leg});
        std::optional<EventKey> event;
        bool chosenLays = false;
        int found = 0;
        while (chosen.next()) {
            if (++found == 1) {
                event = eventKey(chosen, 0);
                chosenLays = toInt(chosen.value(EventColumns)) == SideLay;
            }
        }
        Database::checkFinished(chosen);
        if (found != 1) {
            results << EventOutcomeResult::BetNotFound;
            continue;
        }
        if (!outcomeOfChoice(o.choice, 1)) {
            results << EventOutcomeResult::NothingWritten;
            continue;
        }
        const auto group = event ? open.find(*event) : open.end();
        if (group == open.end() || group->second.isEmpty()) {
            results << EventOutcomeResult::NothingWritten;
            continue;
        }
        for (const OpenRow& row : group->second) {
            // The choice is the chosen row's outcome; a row on the other side of the exchange (a
            // lay against a back, or a back against a lay) wins when the chosen one loses.
            const int own = row.lays == chosenLays ? o.choice : MirroredChoice(o.choice);
            const double outcome = *outcomeOfChoice(own, row.odds);
            if (row.id == o.betId && row.leg == o.leg) {
                db.exec(withNote, {outcome, o.result, o.note, row.id, row.leg});
            } else {
                db.exec(plain, {outcome, o.result, row.id, row.leg});
            }
            if (writtenBets && !writtenBets->contains(row.id)) {
                writtenBets->append(row.id);
            }
        }
        results << EventOutcomeResult::Written;
    }
    tx.commit();
    return results;
}
