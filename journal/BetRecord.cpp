/*
 * Converts BetRecord to and from rows of the bets table. values() gives the fields in column order
 * and BetInsertStatement binds them by position as :1 to :26, so the two must stay in step with
 * the table's columns. ReadBet maps columns back by the same indexes.
 */
#include "journal/BetRecord.h"

#include "db/Database.h"

#include <QSqlQuery>

QVariantList BetRecord::values() const
{
    // live and calc go in as integers 1 or 0, the form ReadBet compares against zero.
    return {id,       sportId,   date, team1Id,    team2Id, champId,   tourId, baseId,       type,
            bookieId, accountId, prob, odds,       stake,   outcome,   result, live ? 1 : 0, calc ? 1 : 0,
            note,     systemK,   side, commission, payment, profileId, leg,    param4};
}

QString BetInsertStatement()
{
    return QStringLiteral("insert into bets values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,:14,:15,:16,"
                          ":17,:18,:19,:20,:21,:22,:23,:24,:25,:26)");
}

void InsertBetRecord(Database& db, const BetRecord& bet)
{
    db.exec(BetInsertStatement(), bet.values());
}

QList<BetRecord> ReadBet(Database& db, int betId)
{
    // All legs of a bet share id_bet; ordering by param3_bet returns them by leg number.
    QSqlQuery q = db.exec(QStringLiteral("select * from bets where id_bet=:1 order by param3_bet"), {betId});
    QList<BetRecord> legs;
    while (q.next()) {
        BetRecord b;
        b.id = toInt(q.value(0));
        b.sportId = toInt(q.value(1));
        // Only the first ten characters, the yyyy-MM-dd part, are parsed, so any stored time part
        // is dropped.
        b.date = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        b.team1Id = toInt(q.value(3));
        b.team2Id = toInt(q.value(4));
        b.champId = toInt(q.value(5));
        b.tourId = toInt(q.value(6));
        b.baseId = toInt(q.value(7));
        b.type = toInt(q.value(8));
        b.bookieId = toInt(q.value(9));
        b.accountId = toInt(q.value(10));
        b.prob = toDouble(q.value(11));
        b.odds = toDouble(q.value(12));
        b.stake = toDouble(q.value(13));
        b.outcome = toDouble(q.value(14));
        b.result = q.value(15).toString();
        b.live = toInt(q.value(16)) != 0;
        b.calc = toInt(q.value(17)) != 0;
        b.note = q.value(18).toString();
        b.systemK = toInt(q.value(19));
        b.side = toInt(q.value(20));
        b.commission = toDouble(q.value(21));
        // A NULL payment stays a null QVariant instead of becoming 0.
        b.payment = q.value(22).isNull() ? QVariant() : QVariant(toDouble(q.value(22)));
        b.profileId = toInt(q.value(23));
        b.leg = toInt(q.value(24));
        b.param4 = toInt(q.value(25));
        legs << b;
    }
    Database::checkFinished(q);
    return legs;
}
