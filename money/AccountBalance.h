#pragma once

#include "core/MoneyMath.h"

#include <QMap>
#include <optional>

class Database;

// The one place that writes the balance of a bookmaker account or a purse: bet saves,
// settlement, bookkeeping, corrections and transfers all go through it, with one arithmetic:
// the stored balance is read back as the decimal it was written as, the exact delta added, and
// the sum rounded once to cents (RoundMoney's rounding) before it is written back.

// Adds `delta` (negative to take) to the account's balance; a missing balance counts as 0, a
// missing account changes nothing. Raises DbError.
void ChangeAccountBalance(Database& db, int accountId, double delta);
void ChangeAccountBalance(Database& db, int accountId, const ExactDecimal& delta);

// Overwrites the balance with a corrected figure (no transfer is recorded). Raises DbError.
void CorrectAccountBalance(Database& db, int accountId, double balance);

// Adds `delta` to the purse's balance; a missing balance counts as 0. Raises DbError.
void ChangePurseBalance(Database& db, int purseId, double delta);

// Overwrites the purse's balance with a corrected figure (no transfer is recorded). Raises DbError.
void CorrectPurseBalance(Database& db, int purseId, double balance);

// What holds a balance that a transfer moves.
enum class BalanceHolder { Purse, Account };

// The balance a transfer starts from: the stored figure rounded to cents, as the transfer
// grids show it (12.3456 reads as 12.35). Empty when no such purse or account exists.
std::optional<double> TransferBalance(const Database& db, BalanceHolder holder, int id);

// The balance a transfer leaves: the cent figure of TransferBalance plus `delta`, computed
// exactly and rounded to cents, so that moving an amount out and back returns to the cent it
// started from.
double BalanceAfterTransfer(double transferBalance, double delta);

// Writes the balance a transfer (or its deletion) left; callers hold the transaction.
// Raises DbError.
void WriteTransferBalance(Database& db, BalanceHolder holder, int id, double balance);

// Many changes to few accounts, written once per account: the settlement pass books thousands
// of payments. The deltas of each account are summed exactly; write() adds each sum to its
// account as ChangeAccountBalance does, rounded once. Callers hold a transaction around the
// changes and write().
class AccountDeltas
{
public:
    explicit AccountDeltas(Database& db) : m_db(db) {}

    void change(int accountId, const ExactDecimal& delta);
    void write();

private:
    Database& m_db;
    QMap<int, ExactDecimal> m_deltas;
};
