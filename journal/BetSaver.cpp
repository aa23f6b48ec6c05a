#include "journal/BetSaver.h"

#include "db/Database.h"
#include "journal/BetBookkeeping.h"
#include "journal/BetRecord.h"
#include "money/AccountBalance.h"

#include <QSqlQuery>

namespace
{
int maxBetId(Database& db)
{
    return toInt(db.scalar(QStringLiteral("select max(id_bet) from bets")));
}
} // namespace

int SaveSingleBet(Database& db, BetRecord bet, int editedId)
{
    // The old version goes and the new one comes in the same transaction: a failure on the way
    // can never lose the edited bet or leave its money half reversed.
    Transaction tx = db.transaction();
    if (editedId != -1) {
        DeleteSelectedBet(db, editedId);
    }
    bet.id = editedId != -1 ? editedId : maxBetId(db) + 2;
    bet.leg = 0;
    bet.systemK = 0;
    bet.param4 = 0;
    bet.calc = false;
    bet.payment = 0.0;
    const bool bonus = bet.type == BetBonus;
    if (bonus) {
        bet.outcome = 1;
    }
    InsertBetRecord(db, bet);
    // After the reversal, so an edit on the same account starts from the corrected balance.
    ChangeAccountBalance(db, bet.accountId, bonus ? bet.stake : -bet.stake);
    if (bonus) {
        // A credit is booked at once: it never passes through settlement.
        db.exec(QStringLiteral("update bets set calc_bet=1, outcome_bet=1, payment_bet=:1 where id_bet=%1")
                    .arg(bet.id),
                {bet.stake});
    }
    tx.commit();
    return bet.id;
}

int SaveCombinationRows(Database& db, QList<BetRecord> rows, int editedId)
{
    // The old version goes and the new rows come in one transaction, as for a single.
    Transaction tx = db.transaction();
    if (editedId != -1) {
        DeleteSelectedBet(db, editedId);
    }
    const int betId = editedId != -1 ? editedId : maxBetId(db) + 1;
    for (int i = 0; i < rows.size(); ++i) {
        BetRecord& b = rows[i];
        b.id = betId;
        b.leg = i;
        b.param4 = 0;
        b.calc = false;
        b.payment = 0.0;
        InsertBetRecord(db, b);
        // An express or system stakes once for the whole bet; each surebet leg stakes its own.
        if (b.type == BetSurebet || i == 0) {
            ChangeAccountBalance(db, b.accountId, -b.stake);
        }
    }
    tx.commit();
    return betId;
}
