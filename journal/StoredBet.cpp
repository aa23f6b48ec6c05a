#include "journal/StoredBet.h"

#include "db/Database.h"

#include <QSqlQuery>

QList<StoredBetRow> ReadStoredBet(Database& db, int betId)
{
    QSqlQuery q = db.exec(
        QStringLiteral(
            "select bets.id_bet, bets.param3_bet, sports.name_sport, champs.name_champ, tours.name_tour, "
            "bases.name_base, team1.name_team as team1_name, team2.name_team as team2_name, "
            "bookies.name_bookie, "
            "accounts.name_account, profiles.name_profile "
            "from (teams as team2 right join (teams as team1 inner join ((sports inner join (champs inner "
            "join "
            "(tours right join (bases inner join (accounts inner join (bookies inner join bets on "
            "bookies.id_bookie = "
            "bets.id_bookie_bet) on accounts.id_account = bets.id_account_bet) on bases.id_base = "
            "bets.id_base_bet) "
            "on tours.id_tour = bets.id_tour_bet) on champs.id_champ = bets.id_champ_bet) on sports.id_sport "
            "= "
            "bets.id_sport_bet) inner join profiles on bets.id_profile_bet = profiles.id_profile) on "
            "team1.id_team = "
            "bets.id_team1_bet) on team2.id_team = bets.id_team2_bet) inner join currencies on "
            "accounts.id_currency_account = currencies.id_currency where id_bet=%1 order by param3_bet")
            .arg(betId));
    QList<StoredBetRow> rows;
    const QList<BetRecord> records = ReadBet(db, betId);
    while (q.next()) {
        const int leg = toInt(q.value(1));
        StoredBetRow row;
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
