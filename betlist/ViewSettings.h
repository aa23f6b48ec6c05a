#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Database;

// The view record that narrows the bet list: bet types, settled and pending bets, outcomes,
// period, live, exchange side, odds and probability ranges, hidden profiles, sports and
// bookmakers, and the preset it came from. The defaults show everything.
struct ViewSettings {
    bool Odinar = true;  // singles
    bool Express = true; // expresses
    bool System = true;  // systems
    bool Vilka = true;   // surebets
    bool Trade = true;   // bonus credits
    bool Calc = true;    // settled bets
    bool NoCalc = true;  // pending bets
    bool Win = true;
    bool Los = true;
    bool Ret = true;
    int Days = 100000; // N = the last N days; -1 = Begin..End; 100000 = everything
    QDate Begin = QDate::currentDate().addDays(-365);
    QDate End = QDate::currentDate();
    int Live = 0;     // 0 all, 1 live only, 2 not live
    int Exchange = 0; // 0 all, 1 exchange bets, 2 back, 3 lay
    double KMin = 1;
    double KMax = 1000000;
    double PMin = 0;
    double PMax = 100;
    QString HiddenProfiles; // ids joined by ","
    QString HiddenSports;
    QString HiddenBookies;
    QString PresetName = QStringLiteral("Default");
};

// Reads the preset row named `presetName` (bound, never spliced) into a view record; empty when
// no such preset exists. Values that do not read as numbers or dates keep the defaults' meaning
// of 0 / an invalid date.
std::optional<ViewSettings> LoadViewSettings(Database& db, const QString& presetName);
