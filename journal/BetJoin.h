#pragma once

#include <QString>

// The join through which bets are read with their names: a row is listed only when its
// bookmaker, account, market, championship, sport, profile, first team and the account's
// currency exist; the round and the second team are optional. Written with left joins: the
// same rows as the nested right joins, which SQLite runs as nested scans.
QString BetListJoin();
