#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// The market's last price before the start for one stored row of a bet (a single, or one leg
// of a combination or surebet), with where it came from: "" typed, else the imported file's name.
struct ClosingOdds {
    int betId = 0;
    int leg = 0;
    double odds = 0;
    QString source;
    QDate date;
};

enum class ClosingOddsRefusal {
    None,
    NoSuchBet, // no stored row of that bet and leg
    BadOdds,   // not within the odds a bet may carry
};

// Records the closing odds of the bet's row, replacing any recorded before.
ClosingOddsRefusal SetClosingOdds(Database& db, const ClosingOdds& closing);

// Forgets the closing odds of the bet's row.
void ClearClosingOdds(Database& db, int betId, int leg);

// How many rows took a close set on an event, or why none did.
struct EventClosingResult {
    ClosingOddsRefusal refusal = ClosingOddsRefusal::None;
    int recorded = 0;
    QList<int> betIds; // the bets that took it, each once
};

// The decimal odds a typed close stands for in the odds format (0 decimal, 1 American, 2
// fractional), either decimal separator; none when it is no odds a bet may carry.
std::optional<double> TypedClosingOdds(const QString& typed, int oddsFormat);

// Records the close on every row of every bet on the same event, market and bookmaker as the
// given row (a row of the event calculator), pending or settled, in one transaction.
EventClosingResult SetEventClosingOdds(Database& db, int betId, int leg, double odds, const QDate& today);

// Records the close on the rows of the given bets that stand on the one event and market all of
// them share (a single's only row, an express's leg on that event). NoSuchBet when they share
// none, or more than one.
EventClosingResult SetSharedEventClosingOdds(Database& db, const QList<int>& betIds, double odds,
                                             const QDate& today);

// The close recorded for the bet's row, if any.
std::optional<ClosingOdds> ClosingOddsOf(Database& db, int betId, int leg);

// The closes recorded for the bet's rows, in leg order.
QList<ClosingOdds> ClosingOddsOfBet(Database& db, int betId);

// Every recorded close, in bet and leg order.
QList<ClosingOdds> ReadClosingOdds(Database& db);
