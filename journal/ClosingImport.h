#pragma once

#include "journal/ClosingOddsFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Database;

// The English and Russian names of the result and over/under 2.5 markets, in the order a
// written table lists them.
QList<QPair<QString, ClosingOutcome>> DefaultMarketNames();

// Which outcome of a closing-odds file a market's name stands for. Names compare without regard
// to case or surrounding spaces.
class MarketOutcomes
{
public:
    // The English and Russian names of the result and over/under 2.5 markets.
    static MarketOutcomes defaults();

    void set(const QString& market, ClosingOutcome outcome);
    std::optional<ClosingOutcome> outcomeOf(const QString& market) const;

private:
    QHash<QString, ClosingOutcome> m_outcomes;
};

// One stored bet row given its close by a row of the file.
struct ClosingMatch {
    int betId = 0;
    int leg = 0;
    int line = 0; // the file's row
    double odds = 0;
};

// A team of the file that no stored team or alias bears, with the stored names closest to it.
struct UnknownTeam {
    QString name;
    int line = 0; // the first row naming it
    QStringList closest;
};

// A stored bet row on one of the file's days that took no close, and why.
struct UnmatchedBet {
    int betId = 0;
    int leg = 0;
    enum class Why {
        NoMatch,     // no row of its day and teams
        NoOutcome,   // its market stands for none of the file's outcomes
        NoPrice,     // its row has no close for that outcome
        SeveralRows, // more than one row of its teams within a day of it
    } why = Why::NoMatch;
};

// What an import would record, and what it could not: shown before anything is written.
struct ClosingImportPlan {
    QList<ClosingMatch> matches;
    QList<UnmatchedBet> unmatched;
    QList<UnknownTeam> unknownTeams;
    QList<int> rowsMatchingSeveral; // lines of rows that gave their close to more than one bet row
};

// Matches the file's rows to the stored bet rows: a row of the day before, of or after the bet,
// the bet's two teams (by name or alias) as its two teams, and the bet's market standing for one
// of the row's outcomes. Reads only.
ClosingImportPlan PlanClosingImport(Database& db, const QList<ClosingRow>& rows,
                                    const MarketOutcomes& markets);

// Told how many closes of all are recorded so far; returning false cancels the import.
using ClosingImportProgress = std::function<bool(int done, int total)>;

// Records the plan's closes in one transaction, naming the file they came from; returns how many,
// or none when the progress cancelled, which records nothing. A matched row deleted since the
// plan was made raises DbError and records nothing.
std::optional<int> ApplyClosingImport(Database& db, const ClosingImportPlan& plan, const QString& source,
                                      const QDate& today, const ClosingImportProgress& progress = {});
