/*
 * Stores and reads the closing odds of bet rows in the closings table, one close for each bet and
 * leg. SetClosingOdds checks the odds and that the row exists, then replaces any earlier close.
 * The two event-wide setters find the rows that share an event and pass each one to SetClosingOdds
 * through Record under an outer transaction, committing only when every row took the close.
 * TypedClosingOdds turns typed text into decimal odds before any of these is called.
 */
#include "journal/ClosingOdds.h"

#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "db/Database.h"
#include "journal/BetCodes.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

// Text that does not parse raises OddsError and gives none; text that parses to odds a bet may not
// carry gives none as well.
std::optional<double> TypedClosingOdds(const QString& typed, int oddsFormat)
{
    try {
        const double odds = ParseOdds(NormalizeNumberText(typed.trimmed()), oddsFormat);
        return IsValidOdds(odds) ? std::optional<double>(odds) : std::nullopt;
    } catch (const OddsError&) {
        return std::nullopt;
    }
}

ClosingOddsRefusal SetClosingOdds(Database& db, const ClosingOdds& closing)
{
    if (!IsValidOdds(closing.odds)) {
        return ClosingOddsRefusal::BadOdds;
    }
    Transaction tx = db.transaction();
    // Opened before the check, so an early return leaves the guard without a commit.
    if (!db.scalar(QStringLiteral("select 1 from bets where id_bet=:1 and param3_bet=:2"),
                   {closing.betId, closing.leg})
             .isValid()) {
        return ClosingOddsRefusal::NoSuchBet;
    }
    // The delete before the insert keeps at most one close on a row.
    ClearClosingOdds(db, closing.betId, closing.leg);
    // The values follow the table's column order: bet, leg, odds, source, date.
    db.exec(QStringLiteral("insert into closings values (:1,:2,:3,:4,:5)"),
            {closing.betId, closing.leg, closing.odds, closing.source, closing.date});
    tx.commit();
    return ClosingOddsRefusal::None;
}

void ClearClosingOdds(Database& db, int betId, int leg)
{
    db.exec(QStringLiteral("delete from closings where id_bet_closing=:1 and param3_closing=:2"),
            {betId, leg});
}

namespace
{
// The trailing space lets a where or order clause be appended; ClosesOf reads these columns by
// position.
const QString Selected = QStringLiteral(
    "select id_bet_closing, param3_closing, odds_closing, source_closing, date_closing from closings ");

QList<ClosingOdds> ClosesOf(QSqlQuery q)
{
    QList<ClosingOdds> list;
    while (q.next()) {
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(4).toDate()});
    }
    return list;
}
} // namespace

std::optional<ClosingOdds> ClosingOddsOf(Database& db, int betId, int leg)
{
    const QList<ClosingOdds> found = ClosesOf(
        db.exec(Selected + QStringLiteral("where id_bet_closing=:1 and param3_closing=:2"), {betId, leg}));
    // SetClosingOdds keeps at most one close on a row, so the first is the only one.
    return found.isEmpty() ? std::nullopt : std::optional<ClosingOdds>(found.first());
}

QList<ClosingOdds> ClosingOddsOfBet(Database& db, int betId)
{
    return ClosesOf(
        db.exec(Selected + QStringLiteral("where id_bet_closing=:1 order by param3_closing"), {betId}));
}

QList<ClosingOdds> ReadClosingOdds(Database& db)
{
    return ClosesOf(db.exec(Selected + QStringLiteral("order by id_bet_closing, param3_closing")));
}

namespace
{
// The columns that make a row's event and market, compared so that an empty round or second team
// matches only another empty one.
const char* const EventColumns[] = {"id_sport_bet", "id_team1_bet", "id_team2_bet",
                                    "id_tour_bet",  "id_champ_bet", "id_base_bet"};

EventClosingResult Record(Database& db, const QList<QPair<int, int>>& rows, double odds, const QDate& today)
{
    EventClosingResult result;
    for (const auto& [betId, leg] : rows) {
        // Typed closes carry an empty source; the first refusal stops the loop, leaving the
        // caller's transaction uncommitted.
        result.refusal = SetClosingOdds(db, {betId, leg, odds, QString(), today});
        if (result.refusal != ClosingOddsRefusal::None) {
            return result;
        }
        ++result.recorded;
        // A bet with several rows on the event is listed once, though each row counts in
        // `recorded`.
        if (!result.betIds.contains(betId)) {
            result.betIds.append(betId);
        }
    }
    return result;
}
} // namespace

EventClosingResult SetEventClosingOdds(Database& db, int betId, int leg, double odds, const QDate& today)
{
    if (!IsValidOdds(odds)) {
        return {ClosingOddsRefusal::BadOdds, 0, {}};
    }
    QStringList same;
    for (const char* column : EventColumns) {
        // SQL "is" treats two nulls as equal where "=" would not, so an empty column matches only
        // another empty one.
        same << QStringLiteral("b.%1 is r.%1").arg(QLatin1String(column));
    }
    // The bookmaker is compared as well, so a close reaches only the bets made at the same
    // bookmaker.
    same << QStringLiteral("b.id_bookie_bet is r.id_bookie_bet");
    Transaction tx = db.transaction();
    QSqlQuery q =
        db.exec(QStringLiteral("select b.id_bet, b.param3_bet from bets r join bets b on ") +
                    same.join(QStringLiteral(" and ")) +
                    QStringLiteral(" where r.id_bet=:1 and r.param3_bet=:2 order by b.id_bet, b.param3_bet"),
                {betId, leg});
    QList<QPair<int, int>> rows;
    while (q.next()) {
        rows.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    // The join pairs the given row with itself, so no rows means that bet and leg are not stored.
    if (rows.isEmpty()) {
        return {ClosingOddsRefusal::NoSuchBet, 0, {}};
    }
    const EventClosingResult result = Record(db, rows, odds, today);
    if (result.refusal == ClosingOddsRefusal::None) {
        tx.commit();
    }
    return result;
}

EventClosingResult SetSharedEventClosingOdds(Database& db, const QList<int>& selected, double odds,
                                             const QDate& today)
{
    // Duplicates are dropped so that a bet selected twice counts once when checking below whether
    // every bet holds an event.
    const QList<int> betIds = QSet<int>(selected.begin(), selected.end()).values();
    if (!IsValidOdds(odds)) {
        return {ClosingOddsRefusal::BadOdds, 0, {}};
    }
    QStringList columns;
    for (const char* column : EventColumns) {
        // Nulls become 0 and the columns are joined with '/': sport 1, teams 10 and null, round
        // null, championship 3, base 7 give "1/10/0/0/3/7"; the bookmaker is not part of the key.
        columns << QStringLiteral("ifnull(%1, 0)").arg(QLatin1String(column));
    }
    const QString key = columns.join(QStringLiteral(" || '/' || "));
    // Each bet's rows by event; the events every bet has.
    QHash<QString, QList<QPair<int, int>>> rowsByEvent;
    QHash<QString, int> betsOnEvent;
    for (const int betId : betIds) {
        QSqlQuery q = db.exec(
            QStringLiteral("select param3_bet, %1 from bets where id_bet=:1 order by param3_bet").arg(key),
            {betId});
        // A set, so a bet with two rows on one event counts once toward that event.
        QSet<QString> events;
        while (q.next()) {
            const QString event = q.value(1).toString();
            rowsByEvent[event].append({betId, q.value(0).toInt()});
            events.insert(event);
        }
        for (const QString& event : events) {
            ++betsOnEvent[event];
        }
    }
    QStringList shared;
    for (auto it = betsOnEvent.cbegin(); it != betsOnEvent.cend(); ++it) {
        // Keeps the events held by every selected bet.
        if (it.value() == betIds.size()) {
            shared << it.key();
        }
    }
    // Exactly one shared event is needed; with none or with several, nothing is recorded.
    if (betIds.isEmpty() || shared.size() != 1) {
        return {ClosingOddsRefusal::NoSuchBet, 0, {}};
    }
    Transaction tx = db.transaction();
    // Every row of the selected bets on that event takes the close, several rows of one bet
    // included.
    const EventClosingResult result = Record(db, rowsByEvent.value(shared.first()), odds, today);
    if (result.refusal == ClosingOddsRefusal::None) {
        tx.commit();
    }
    return result;
}
