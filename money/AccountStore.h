#pragma once

#include "core/TypedNames.h"

#include <QList>
#include <QString>

class Database;

// One row of `accounts`, with the symbol of its currency for display.
struct Account {
    int id = 0;
    QString name;
    int bookieId = 0;
    int currencyId = 0;
    QString note;
    double balance = 0; // in the account's currency
    bool active = true;
    QString currencySymbol;
};

// Why an account or its balance was not written.
enum class AccountRefusal { None, BalanceOutOfRange };

// Reads and writes the accounts held at bookmakers. Names and notes are always bound.
class AccountStore
{
public:
    explicit AccountStore(Database& db) : m_db(db) {}

    // The accounts of one bookmaker ordered by name, with their currency symbols.
    QList<Account> ofBookmaker(int bookieId) const;
    // Why an account as typed cannot be stored; None when it can.
    static NameRefusal check(const Account& account);
    // Inserts a new account with its opening balance (account.balance) and returns its id; 0,
    // writing nothing, when check() refuses its name or the opening balance is outside
    // IsValidBalance (then `refusal` says BalanceOutOfRange).
    int add(const Account& account, AccountRefusal* refusal = nullptr);
    // Changes name, currency, note and active flag; the balance stays as it is (not converted).
    // False, changing nothing, when check() refuses the new values.
    bool update(const Account& account);
    // True while a bet, a combination leg or a transfer names the account: it cannot be deleted then.
    bool isInUse(int id) const;
    void remove(int id);
    // Overwrites the balance (a correction; no transfer is recorded); a balance outside
    // IsValidBalance is refused and nothing is written.
    AccountRefusal setBalance(int id, double balance);

private:
    Database& m_db;
};
