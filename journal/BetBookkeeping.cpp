#include "journal/BetBookkeeping.h"

#include "core/MoneyMath.h"
#include "db/Database.h"
#include "journal/BetRecord.h"
#include "money/AccountBalance.h"

namespace
{

// What one row has done to its account so far, to be taken back, exactly: delete takes back the
// whole effect, back to pending leaves the stake taken.
ExactDecimal reverseOf(const BetRecord& row, ReverseMode mode)
{
    const ExactDecimal stake = ExactDecimal::fromDouble(row.stake);
    if (row.type == BetBonus) {
        return stake;
    }
    return stake * ExactDecimal(int(mode)) +
           (row.calc ? ExactDecimal::fromDouble(toDouble(row.payment)) : -stake);
}

// The rows whose money is reversed as one amount each: every leg (or the chosen one) of a
// surebet, since each leg has its own account and payment; else the first row, which carries
// the stake and payment of the whole bet.
QList<BetRecord> reversalRows(const QList<BetRecord>& rows, int leg)
{
    if (rows.isEmpty()) {
        return {};
    }
    const bool surebet = rows.first().type == BetSurebet;
    if (leg < 0) {
        return surebet ? rows : QList<BetRecord>{rows.first()};
    }
    for (const BetRecord& r : rows) {
        if (r.leg == leg) {
            return {surebet ? r : rows.first()};
        }
    }
    return {};
}

} // namespace

double ReverseAmount(Database& db, int betId, ReverseMode mode, int leg)
{
    ExactDecimal amount;
    for (const BetRecord& r : reversalRows(ReadBet(db, betId), leg)) {
        amount = amount + reverseOf(r, mode);
    }
    return amount.toDouble();
}

bool DeleteSelectedBet(Database& db, int betId)
{
    Transaction tx = db.transaction();
    const QList<BetRecord> rows = ReadBet(db, betId);
    if (rows.isEmpty()) {
        return false;
    }
    for (const BetRecord& r : reversalRows(rows, -1)) {
        ChangeAccountBalance(db, r.accountId, -reverseOf(r, ReverseForDelete));
    }
    db.exec(QStringLiteral("delete from bets where id_bet=:1"), {betId});
    db.exec(QStringLiteral("delete from closings where id_bet_closing=:1"), {betId});
    tx.commit();
    return true;
}

bool PutBetBackToPending(Database& db, int betId, int leg)
{
    Transaction tx = db.transaction();
    const QList<BetRecord> rows = ReadBet(db, betId);
    const QList<BetRecord> reversed = reversalRows(rows, leg);
    if (reversed.isEmpty() || rows.first().type == BetBonus) {
        return false;
    }
    if (leg < 0) {
        db.exec(
            QStringLiteral("update bets set outcome_bet=-1, calc_bet=0, payment_bet=NULL where id_bet=:1"),
            {betId});
    } else {
        db.exec(QStringLiteral("update bets set outcome_bet=-1, calc_bet=0, payment_bet=NULL "
                               "where id_bet=:1 and param3_bet=:2"),
                {betId, leg});
    }
    // An express or system bet is booked as a whole, so one pending leg unbooks them all.
    if (rows.first().type != BetSurebet) {
        db.exec(QStringLiteral("update bets set calc_bet=0, payment_bet=NULL where id_bet=:1"), {betId});
    }
    for (const BetRecord& r : reversed) {
        ChangeAccountBalance(db, r.accountId, -reverseOf(r, ReverseForPending));
    }
    tx.commit();
    return true;
}

bool CanPutBackToPending(Database& db, int betId)
{
    const QVariant type = db.scalar(QStringLiteral("select id_type_bet from bets where id_bet=:1"), {betId});
    return type.isValid() && toInt(type) != BetBonus;
}
