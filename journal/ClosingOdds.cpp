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

namespace
{
const QString Selected = QStringLiteral(
    "select id_bet_closing, param3_closing, odds_closing, source_closing, date_closing from closings ");

QList<ClosingOdds> ClosesOf(QSqlQuery q)
{
    QList<ClosingOdds> list;
    while (q.next()) {
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(4).toDate()});
    }
    return list;
}
} // namespace

std::optional<ClosingOdds> ClosingOddsOf(Database& db, int betId, int leg)
{
    const QList<ClosingOdds> found = ClosesOf(
        db.exec(Selected + QStringLiteral("where id_bet_closing=:1 and param3_closing=:2"), {betId, leg}));
    return found.isEmpty() ? std::nullopt : std::optional<ClosingOdds>(found.first());
}

QList<ClosingOdds> ClosingOddsOfBet(Database& db, int betId)
{
    return ClosesOf(
        db.exec(Selected + QStringLiteral("where id_bet_closing=:1 order by param3_closing"), {betId}));
}

QList<ClosingOdds> ReadClosingOdds(Database& db)
{
    return ClosesOf(db.exec(Selected + QStringLiteral("order by id_bet_closing, param3_closing")));
}
