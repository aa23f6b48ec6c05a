#pragma once

#include "journal/BetRecord.h"

#include <QList>
#include <QString>

class Database;

// One stored row of a bet with the names the bet dialog shows for it.
struct StoredBetRow {
    BetRecord bet;
    QString sport, champ, tour, base, team1, team2, bookie, account, profile;
};

// The rows of a bet in leg order, through the list join: a bet whose bookmaker, account, market,
// championship, sport, profile, first team or currency is missing reads as no rows.
QList<StoredBetRow> ReadStoredBet(Database& db, int betId);
