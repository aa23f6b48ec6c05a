/*
 * Reads a bet's rows together with their reference names. The list join supplies the names of each
 * leg in leg order, and ReadBet supplies the stored values, which are matched to each joined row
 * by leg number.
 */
#include "journal/StoredBet.h"

#include "journal/BetJoin.h"
#include "db/Database.h"

#include <QSqlQuery>

QList<StoredBetRow> ReadStoredBet(Database& db, int betId)
{
    // The join every bet listing uses: a leg whose names are gone is left out as in the list.
    QSqlQuery q =
        db.exec(QStringLiteral("select bets.id_bet, bets.param3_bet, sports.name_sport, champs.name_champ, "
                               "tours.name_tour, bases.name_base, team1.name_team, team2.name_team, "
                               "bookies.name_bookie, accounts.name_account, profiles.name_profile from ") +
                    BetListJoin() + QStringLiteral(" where bets.id_bet=:1 order by bets.param3_bet"),
                {betId});
    QList<StoredBetRow> rows;
    const QList<BetRecord> records = ReadBet(db, betId);
    while (q.next()) {
        const int leg = toInt(q.value(1));
        StoredBetRow row;
        // A leg that the join returns but ReadBet does not keeps a default BetRecord. Legs that
        // ReadBet has but the join leaves out are dropped.
        for (const BetRecord& r : records) {
            if (r.leg == leg) {
                row.bet = r;
                break;
            }
        }
        row.sport = q.value(2).toString();
        row.champ = q.value(3).toString();
        row.tour = q.value(4).toString();
        row.base = q.value(5).toString();
        row.team1 = q.value(6).toString();
        row.team2 = q.value(7).toString();
        row.bookie = q.value(8).toString();
        row.account = q.value(9).toString();
        row.profile = q.value(10).toString();
        rows << row;
    }
    return rows;
}
