#pragma once

class Database;

// Fills a fresh database with `count` decided, unbooked bets for the settlement benchmark:
// singles (some back and lay bets at an exchange), expresses of 2-4 legs, systems of 3-5
// legs and surebets across accounts, spread over a few bookmakers and accounts. One
// transaction; the same seed gives the same bets.
void InsertDecidedBets(Database& db, int count, unsigned seed = 1);
