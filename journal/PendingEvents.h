#pragma once

#include "core/StoredCodes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

class Database;

// One distinct pending event, market and bookmaker as the event calculator lists it: the first
// pending row of the group stands for all of them.
struct PendingEvent {
    int betId = 0;       // id_bet of the first pending row of the group
    int leg = 0;         // param3_bet of that row
    int side = SideNone; // param2_bet of that row: the side the outcome choice is read from
    QString sport;
    QDate date;
    QString team1;
    QString team2;
    QString market;
    QString bookmaker;
    QString note;   // note_bet of that row
    QString result; // result_bet of that row
};

// Raised when a row is asked for past the end of the rows.
class RowIndexError : public std::out_of_range
{
public:
    explicit RowIndexError(int count);
};

// The growable list of the event calculator's rows, in the order they were read.
class PendingEventRows
{
public:
    int count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The row at i; an index outside 0 … count−1 raises RowIndexError, whose message is
    // "Dinamic Massive out of range. Index should be less than " and the count.
    const PendingEvent& Item(int i) const;
    void append(const PendingEvent& row) { m_items.append(row); }

private:
    QVector<PendingEvent> m_items;
};

// Every distinct pending event, market and bookmaker (sport, championship, round, both teams,
// market and bookmaker), one row each, from the pending rows in date and leg order. The two
// sides of an exchange on the same event share one row. Raises DbError.
PendingEventRows ReadPendingEvents(Database& db);

// The user's decision on one row of the calculator: the outcome choice (0 leaves the row
// pending, 1 win … 5 half loss, as the row's side sees it), the score and the note.
struct EventChoice {
    int betId = 0;
    int leg = 0;
    int choice = 0;
    QString note;
    QString result;
    // The market's closing odds typed on the row, for every bet of its event, market and bookmaker.
    std::optional<double> closing;
};

// What applying the calculator's choices did.
struct EventChoicesResult {
    // Rows whose outcome was written to their event's unbooked bets.
    int written = 0;
    // Bet ids of chosen rows that were no longer found; nothing was written for them.
    QList<int> notFound;
    // Bets that took a closing price.
    QList<int> closed;
    // Every bet an outcome was written to (the chosen ones and the others of their events).
    QList<int> changed;
};

// Writes every decided choice with ApplyEventOutcomes, in order, and every closing price typed on
// a row; a row left pending without a close changes nothing. One transaction: a database failure
// writes none of them. Money moves only in the next settlement pass. Raises DbError.
EventChoicesResult ApplyEventChoices(Database& db, const QList<EventChoice>& choices);
