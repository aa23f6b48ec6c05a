#pragma once

#include <QDate>
#include <QString>

class Database;

// What the generator writes: how many bets, from which seed, ending on which day.
struct GenerateOptions {
    int bets = 1000;
    quint32 seed = 20240301;
    QDate lastDay = QDate::currentDate();
    int years = 5;
    // The share of bets left pending, 0 … 1; below 0 the usual mix: half of the bets of the
    // last ten days and one in a hundred before.
    double pendingShare = -1;
};

// Fills a database at the current schema (already created) with reference data, bookmakers,
// accounts in several currencies, daily rate blocks over the period and `bets` realistic bets:
// singles, expresses and systems of 2-6 legs, surebets at two bookmakers, bonus credits and
// exchange back and lay bets, settled and pending. Runs in one transaction.
void GenerateBets(Database& db, const GenerateOptions& options);

// Creates a fresh database file at `path` (which must not exist) and fills it as above.
// Returns false with the reason.
bool GenerateDatabase(const QString& path, const GenerateOptions& options, QString* error = nullptr);
