#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;
struct Settings;

// One leg of the combination being composed, as the scratch table `combo` keeps it. Bookmaker,
// account, stake, side and commission belong to surebet legs; they are 0 on other legs.
struct ComboLeg {
    int id = 0;
    int sportId = 0;
    QDate date;
    int team1Id = 0;
    int team2Id = 0;
    int champId = 0;
    int tourId = 0;
    int baseId = 0;
    double odds = 1; // commission already folded in
    double prob = 0;
    QString note;
    int bookieId = 0;
    int accountId = 0;
    double stake = 0;
    int side = 0;
    double commission = 0;
    int type = 0;
    bool live = false;
    QString result;
    double outcome = -1;
};

// A leg with the names it shows in the leg list.
struct ComboLegView {
    ComboLeg leg;
    QString sport, team1, team2, champ, tour, base, bookie, account;
};

// Empties the scratch table.
void ClearCombo(Database& db);
// Writes the leg; a leg taken back for editing (legUnderEdit != -1) returns under its old id,
// a new one takes the next free id. Returns the id.
int AddComboLeg(Database& db, ComboLeg leg, int legUnderEdit);
// Removes one leg.
void RemoveComboLeg(Database& db, int legId);
// Every leg with its names, in id order. A leg whose sport, market, first team or championship
// is gone is left out.
QList<ComboLegView> ReadComboLegs(Database& db);
// Every leg as stored, in id order.
QList<ComboLeg> ReadComboRows(Database& db);
// One leg with its names; none when it is not there.
std::optional<ComboLegView> ReadComboLeg(Database& db, int legId);
// Copies the rows of a stored bet into the emptied scratch table, leg j under id j.
void LoadCombination(Database& db, int betId);

// The background of a row of the leg list as a Windows colour: the header row, a won, lost or
// returned leg in its outcome colour, any other row white.
int LegRowColor(int row, const QString& marker, const Settings& settings);
