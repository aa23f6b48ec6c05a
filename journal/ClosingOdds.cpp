#include "journal/ClosingOdds.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"

#include <QSqlQuery>

ClosingOddsRefusal SetClosingOdds(Database& db, const ClosingOdds& closing)
{
    if (!IsValidOdds(closing.odds)) {
        return ClosingOddsRefusal::BadOdds;
    }
    Transaction tx = db.transaction();
    if (!db.scalar(QStringLiteral("select 1 from bets where id_bet=:1 and param3_bet=:2"),
                   {closing.betId, closing.leg})
             .isValid()) {
        return ClosingOddsRefusal::NoSuchBet;
    }
    ClearClosingOdds(db, closing.betId, closing.leg);
    db.exec(QStringLiteral("insert into closings values (:1,:2,:3,:4,:5)"),
            {closing.betId, closing.leg, closing.odds, closing.source, closing.date});
    tx.commit();
    return ClosingOddsRefusal::None;
}

void ClearClosingOdds(Database& db, int betId, int leg)
{
    db.exec(QStringLiteral("delete from closings where id_bet_closing=:1 and param3_closing=:2"),
            {betId, leg});
}

QList<ClosingOdds> ReadClosingOdds(Database& db)
{
    QList<ClosingOdds> list;
    QSqlQuery q =
        db.exec(QStringLiteral("select id_bet_closing, param3_closing, odds_closing, source_closing, "
                               "date_closing from closings order by id_bet_closing, param3_closing"));
    while (q.next()) {
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(4).toDate()});
    }
    return list;
}
