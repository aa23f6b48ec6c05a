/*
 * Keeps every balance change of purses and accounts on one path. storedBalance() reads the stored
 * figure as an exact decimal, and addToBalance() adds the delta and writes the sum rounded once to
 * cents. ChangeAccountBalance, ChangePurseBalance and AccountDeltas::write() all add through it.
 * The Correct functions and WriteTransferBalance overwrite the figure directly.
 */
#include "money/AccountBalance.h"

#include "db/Database.h"

#include <QSqlQuery>

namespace
{

QString selectBalance(BalanceHolder holder)
{
    // ifnull turns a null balance into 0. A missing row yields no value at all, which
    // storedBalance() reports as none.
    return holder == BalanceHolder::Purse
               ? QStringLiteral("select ifnull(money_purse,0) from purses where id_purse=:1")
               : QStringLiteral("select ifnull(money_account,0) from accounts where id_account=:1");
}

QString updateBalance(BalanceHolder holder)
{
    return holder == BalanceHolder::Purse
               ? QStringLiteral("update purses set money_purse=:1 where id_purse=:2")
               : QStringLiteral("update accounts set money_account=:1 where id_account=:2");
}

// The stored balance as the decimal it was written as (a missing balance as 0); none when the
// purse or account does not exist.
std::optional<ExactDecimal> storedBalance(const Database& db, BalanceHolder holder, int id)
{
    const QVariant stored = db.scalar(selectBalance(holder), {id});
    if (!stored.isValid()) {
        return std::nullopt;
    }
    return ExactDecimal::fromDouble(toDouble(stored));
}

// The one arithmetic of balances: stored balance plus the exact delta, rounded once.
void addToBalance(Database& db, BalanceHolder holder, int id, const ExactDecimal& delta)
{
    const std::optional<ExactDecimal> before = storedBalance(db, holder, id);
    // A missing purse or account writes nothing and raises nothing.
    if (!before) {
        return;
    }
    // Rounding happens only here, on the sum, so a delta is never rounded on its own before being
    // added.
    db.exec(updateBalance(holder), {(*before + delta).toCents(), id});
}

} // namespace

void ChangeAccountBalance(Database& db, int accountId, double delta)
{
    ChangeAccountBalance(db, accountId, ExactDecimal::fromDouble(delta));
}

void ChangeAccountBalance(Database& db, int accountId, const ExactDecimal& delta)
{
    addToBalance(db, BalanceHolder::Account, accountId, delta);
}

void CorrectAccountBalance(Database& db, int accountId, double balance)
{
    // The figure is written as given, without rounding to cents. An id that matches no row updates
    // nothing.
    db.exec(updateBalance(BalanceHolder::Account), {balance, accountId});
}

void ChangePurseBalance(Database& db, int purseId, double delta)
{
    addToBalance(db, BalanceHolder::Purse, purseId, ExactDecimal::fromDouble(delta));
}

void CorrectPurseBalance(Database& db, int purseId, double balance)
{
    db.exec(updateBalance(BalanceHolder::Purse), {balance, purseId});
}

std::optional<double> TransferBalance(const Database& db, BalanceHolder holder, int id)
{
    const std::optional<ExactDecimal> stored = storedBalance(db, holder, id);
    if (!stored) {
        return std::nullopt;
    }
    return stored->toCents();
}

double BalanceAfterTransfer(double transferBalance, double delta)
{
    return (ExactDecimal::fromDouble(transferBalance) + ExactDecimal::fromDouble(delta)).toCents();
}

void WriteTransferBalance(Database& db, BalanceHolder holder, int id, double balance)
{
    if (holder == BalanceHolder::Purse) {
        CorrectPurseBalance(db, id, balance);
    } else {
        CorrectAccountBalance(db, id, balance);
    }
}

void AccountDeltas::change(int accountId, const ExactDecimal& delta)
{
    // Deltas for one account add up exactly, and nothing reaches the database until write().
    auto sum = m_deltas.find(accountId);
    if (sum == m_deltas.end()) {
        m_deltas.insert(accountId, delta);
    } else {
        *sum = *sum + delta;
    }
}

void AccountDeltas::write()
{
    for (auto it = m_deltas.cbegin(); it != m_deltas.cend(); ++it) {
        addToBalance(m_db, BalanceHolder::Account, it.key(), it.value());
    }
    // Cleared only after every account is written, so a second write() with no new changes writes
    // nothing.
    m_deltas.clear();
}
