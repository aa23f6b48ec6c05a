/*
 * Builds the event calculator's rows from the bets that are still undecided and unbooked, and
 * writes the user's decisions back. ReadPendingEvents runs one joined query and keeps the first
 * row of each group of equal ids. ApplyEventChoices first turns chosen rows into outcomes for
 * ApplyEventOutcomes. It then applies any typed closing prices and commits everything as one
 * transaction.
 */
#include "journal/PendingEvents.h"

#include "db/Database.h"
#include "journal/BetJoin.h"
#include "journal/ClosingOdds.h"
#include "journal/Settlement.h"

#include <QSet>
#include <QSqlQuery>
#include <string>

RowIndexError::RowIndexError(int count)
    : std::out_of_range("Dinamic Massive out of range. Index should be less than " + std::to_string(count))
{
}

const PendingEvent& PendingEventRows::Item(int i) const
{
    // Negative indexes are refused as well as ones past the end; the error's message names the
    // current count.
    if (i < 0 || i >= m_items.size()) {
        throw RowIndexError(int(m_items.size()));
    }
    return m_items[i];
}

PendingEventRows ReadPendingEvents(Database& db)
{
    // The group is keyed by the ids that ApplyEventOutcome matches, so every row settles exactly
    // the bets it stands for, also when two teams or markets happen to share a name.
    QSqlQuery q =
        db.exec(QStringLiteral(
                    "select bets.id_bet, bets.param3_bet, bets.param2_bet, sports.name_sport, bets.date_bet, "
                    "team1.name_team as team1_name, team2.name_team as team2_name, bases.name_base, "
                    "bookies.name_bookie, bets.note_bet, bets.result_bet, bets.id_sport_bet, "
                    "bets.id_champ_bet, bets.id_tour_bet, bets.id_team1_bet, bets.id_team2_bet, "
                    "bets.id_base_bet, bets.id_bookie_bet from ") +
                BetListJoin() +
                QStringLiteral(" where bets.outcome_bet=-1 and bets.calc_bet=0 "
                               "order by bets.date_bet, bets.param3_bet, bets.id_bet"));
    PendingEventRows rows;
    QSet<QString> seen;
    while (q.next()) {
        QString key;
        // Columns 11 to 17 are the seven group ids in select order. Each is followed by '|' so
        // that neighbouring numbers cannot run together: ids 1 and 23 give "1|23|" while 12 and 3
        // give "12|3|".
        for (int c = 11; c <= 17; ++c) {
            key += QString::number(toInt(q.value(c))) + QLatin1Char('|');
        }
        // Because of the query's ordering, the row kept for a group is the one with the earliest
        // date, then the lowest leg, then the lowest bet id.
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        PendingEvent e;
        e.betId = toInt(q.value(0));
        e.leg = toInt(q.value(1));
        e.side = toInt(q.value(2));
        e.sport = q.value(3).toString();
        e.date = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
        e.team1 = q.value(5).toString();
        e.team2 = q.value(6).toString();
        e.market = q.value(7).toString();
        e.bookmaker = q.value(8).toString();
        e.note = q.value(9).toString();
        e.result = q.value(10).toString();
        rows.append(e);
    }
    Database::checkFinished(q);
    return rows;
}

EventChoicesResult ApplyEventChoices(Database& db, const QList<EventChoice>& choices)
{
    QList<EventOutcome> decided;
    for (const EventChoice& c : choices) {
        // A choice of 0 or below is skipped, so decided, and with it the results list, lines up
        // index by index with the chosen rows only, not with choices.
        if (c.choice >= 1) {
            decided.append({c.betId, c.leg, c.note, c.result, c.choice});
        }
    }
    EventChoicesResult done;
    Transaction tx = db.transaction();
    const QList<EventOutcomeResult> results = ApplyEventOutcomes(db, decided, &done.changed);
    for (int i = 0; i < results.size(); ++i) {
        switch (results.at(i)) {
        case EventOutcomeResult::Written:
            ++done.written;
            break;
        case EventOutcomeResult::BetNotFound:
            // The result at index i belongs to decided at i, which is why the bet id is taken from
            // decided and not from choices.
            done.notFound.append(decided.at(i).betId);
            break;
        case EventOutcomeResult::NothingWritten:
            break;
        }
    }
    // Closing prices are applied in a second pass whatever the row's outcome choice, so a row left
    // at 0 with a typed close still writes its close.
    for (const EventChoice& c : choices) {
        if (!c.closing) {
            continue;
        }
        const EventClosingResult closed =
            SetEventClosingOdds(db, c.betId, c.leg, *c.closing, QDate::currentDate());
        if (closed.refusal == ClosingOddsRefusal::None) {
            done.closed += closed.betIds;
        } else if (!done.notFound.contains(c.betId)) {
            done.notFound.append(c.betId);
        }
    }
    tx.commit();
    return done;
}
