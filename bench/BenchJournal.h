#pragma once

#include <QString>

// The path of a generated journal of `bets` bets in the temporary folder, generated on first
// use and kept for later runs.
QString BenchJournalPath(int bets);
