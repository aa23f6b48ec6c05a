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

// The close recorded for the bet's row, if any.
std::optional<ClosingOdds> ClosingOddsOf(Database& db, int betId, int leg);

// The closes recorded for the bet's rows, in leg order.
QList<ClosingOdds> ClosingOddsOfBet(Database& db, int betId);

// Every recorded close, in bet and leg order.
QList<ClosingOdds> ReadClosingOdds(Database& db);
