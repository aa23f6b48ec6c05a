/*
 * Builds the single FROM clause text that queries over bets use to read each bet together with its
 * reference names.
 */
#include "journal/BetJoin.h"

QString BetListJoin()
{
    // The currency is reached through the account row, so its join has to stay after the accounts
    // join it refers to.
    return QStringLiteral("bets inner join bookies on bookies.id_bookie=bets.id_bookie_bet "
                          "inner join accounts on accounts.id_account=bets.id_account_bet "
                          "inner join bases on bases.id_base=bets.id_base_bet "
                          "left join tours on tours.id_tour=bets.id_tour_bet "
                          "inner join champs on champs.id_champ=bets.id_champ_bet "
                          "inner join sports on sports.id_sport=bets.id_sport_bet "
                          "inner join profiles on profiles.id_profile=bets.id_profile_bet "
                          "inner join teams as team1 on team1.id_team=bets.id_team1_bet "
                          "left join teams as team2 on team2.id_team=bets.id_team2_bet "
                          "inner join currencies on currencies.id_currency=accounts.id_currency_account");
}
