#pragma once

#include "journal/ClosingImport.h"

#include <QString>

// The table of market names and the outcomes they stand for, kept as `closing-markets.ini` beside
// the settings file so a bettor can add the names of their own markets:
//   [Markets]
//   home win=home
//   тб 2.5=over2.5
// Outcome names: home, draw, away, over2.5, under2.5.

// The file's path: beside the settings file.
QString ClosingMarketsPath(const QString& iniPath);

// The name of an outcome in the file, and the outcome a name stands for (none when unknown).
QString ClosingOutcomeName(ClosingOutcome outcome);
std::optional<ClosingOutcome> ClosingOutcomeNamed(const QString& name);

enum class ClosingMarketsRefusal {
    None,
    Unwritable,     // missing, and the defaults could not be written (`detail` says why)
    Unreadable,     // there, but not an INI text that can be read
    UnknownOutcome, // a market stands for no outcome (`detail` names the line's key)
    Empty,          // no market at all
};

// The table read, or why not.
struct ClosingMarkets {
    ClosingMarketsRefusal refusal = ClosingMarketsRefusal::None;
    QString detail;
    MarketOutcomes markets;
};

// Reads the table at `path`, first writing it with the default names when it is missing.
ClosingMarkets LoadClosingMarkets(const QString& path);
