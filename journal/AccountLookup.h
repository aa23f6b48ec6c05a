#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// What the bet dialog needs of a bookmaker: its id, its commission and whether it is an exchange.
struct BookieInfo {
    int id = 0;
    double commission = 0;
    bool exchange = false;
};

// One entry of a bookmaker's account list.
struct AccountChoice {
    int id = 0;
    QString name;
};

// The balance of an account and the symbol of its currency.
struct AccountMoney {
    double balance = 0;
    QString symbol;
};

// Every bookmaker name in order.
QStringList BookieNames(Database& db);
// The one bookmaker of that exact name; none when no row or several rows carry it.
std::optional<BookieInfo> FindBookie(Database& db, const QString& name);
// The bookmaker of that id; none when there is no such row.
std::optional<BookieInfo> FindBookieById(Database& db, int bookieId);
// The account of that id or else that exact name at the bookmaker; none when there is no such
// account there, or several carry the name.
std::optional<int> FindAccountOfBookie(Database& db, int bookieId, int accountId, const QString& name);
// The active accounts of a bookmaker in name order, plus the one named keepName even when it is no
// longer active (so an edited bet still lists its own account).
QList<AccountChoice> AccountChoices(Database& db, int bookieId, const QString& keepName);
// The balance and currency of an account; none unless exactly one row is found.
std::optional<AccountMoney> ReadAccountMoney(Database& db, int accountId);
