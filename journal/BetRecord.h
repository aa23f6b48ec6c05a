#pragma once

#include "core/StoredCodes.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QList>

class Database;

// One row of `bets`: a single bet, a bonus credit, or one leg of a multi-leg bet.
struct BetRecord {
    int id = 0;
    int sportId = 0;
    QDate date;
    int team1Id = 0;
    int team2Id = 0;
    int champId = 0;
    int tourId = 0;
    int baseId = 0;
    int type = BetSingle;
    int bookieId = 0;
    int accountId = 0;
    double prob = 0;
    double odds = 1;
    double stake = 0;
    double outcome = OutcomePending;
    QString result;
    bool live = false;
    bool calc = false;
    QString note;
    int systemK = 0;     // param1_bet
    int side = SideNone; // param2_bet
    double commission = 0;
    QVariant payment = 0.0; // NULL after the bet was put back to pending
    int profileId = 0;
    int leg = 0; // param3_bet
    int param4 = 0;

    // The 26 values in table order, for a positional insert.
    QVariantList values() const;
};

// Inserts the row with every column in table order.
void InsertBetRecord(Database& db, const BetRecord& bet);
// Reads every row of a bet ordered by leg; empty when there is none.
QList<BetRecord> ReadBet(Database& db, int betId);
// The positional insert statement of `bets`.
QString BetInsertStatement();
