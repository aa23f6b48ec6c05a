#pragma once

#include "core/TypedNames.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// One row of `purses`, with the symbol of its currency for display.
struct Purse {
    int id = 0;
    QString name;
    QString system;     // the payment system, as typed
    double balance = 0; // in the purse's currency
    int currencyId = 0;
    QString note;
    QString currencySymbol;
};

// Why a purse or its balance was not written.
enum class PurseRefusal { None, Name, NoCurrency, BalanceOutOfRange };

// Reads and writes the user's purses. Names, systems and notes are always bound.
class PurseStore
{
public:
    explicit PurseStore(Database& db) : m_db(db) {}

    // Every purse ordered by name (the purses page).
    QList<Purse> byName() const;
    // Every purse ordered by payment system, then name (the transfer page's party grids).
    QList<Purse> bySystem() const;
    std::optional<Purse> find(int id) const;
    // Why a purse as typed cannot be stored; None when it can.
    static PurseRefusal check(const Purse& purse);
    // Inserts a new purse with balance 0 and returns its id; 0, writing nothing, when check() refuses.
    int add(const Purse& purse, PurseRefusal* refusal = nullptr);
    // Changes name, system, note and currency; the balance number stays as it is (not converted).
    PurseRefusal update(const Purse& purse);
    // True while a transfer names the purse on either side: it cannot be deleted then.
    bool isNamedByTransfers(int id) const;
    void remove(int id);
    // Overwrites the balance (a correction; no transfer is recorded); a balance outside
    // IsValidBalance is refused and nothing is written.
    PurseRefusal setBalance(int id, double balance);

private:
    QList<Purse> read(const QString& where, const QString& order) const;

    Database& m_db;
};
