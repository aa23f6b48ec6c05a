/*
 * Maps each vocabulary to its storage description through one static table indexed by the enum's
 * value, so the table's rows must stay in the enum's declaration order: sports, championships,
 * rounds, teams, markets, profiles. The child pointers in the reference lists point at file-scope
 * constants, so they stay valid for as long as the table does.
 */
#include "refdata/RefVocabulary.h"

namespace
{
// These constants give RefColumn::child an address with static lifetime; pointing at a temporary
// enum value would leave the table holding a dangling pointer.
const Vocabulary ChampionshipsChild = Vocabulary::Championships;
const Vocabulary RoundsChild = Vocabulary::Rounds;
const Vocabulary TeamsChild = Vocabulary::Teams;
const Vocabulary MarketsChild = Vocabulary::Markets;
} // namespace

const VocabularyTable& TableOf(Vocabulary vocabulary)
{
    // The order of the references is the order a merge moves them in.
    static const VocabularyTable tables[] = {
        {"sports",
         "id_sport",
         nullptr,
         "name_sport",
         "id_subst_sport",
         {{"bets", "id_sport_bet"},
          {"bases", "id_sport_base", &MarketsChild},
          {"champs", "id_sport_champ", &ChampionshipsChild},
          {"combo", "id_sport_combo"},
          {"teams", "id_sport_team", &TeamsChild}}},
        {"champs",
         "id_champ",
         "id_sport_champ",
         "name_champ",
         "id_subst_champ",
         {{"bets", "id_champ_bet"}, {"combo", "id_champ_combo"}, {"tours", "id_champ_tour", &RoundsChild}}},
        {"tours",
         "id_tour",
         "id_champ_tour",
         "name_tour",
         "id_subst_tour",
         {{"bets", "id_tour_bet"}, {"combo", "id_tour_combo"}}},
        {"teams",
         "id_team",
         "id_sport_team",
         "name_team",
         "id_subst_team",
         {{"bets", "id_team1_bet"},
          {"bets", "id_team2_bet"},
          {"combo", "id_team1_combo"},
          {"combo", "id_team2_combo"}}},
        {"bases",
         "id_base",
         "id_sport_base",
         "name_base",
         "id_subst_base",
         {{"bets", "id_base_bet"}, {"combo", "id_base_combo"}}},
        {"profiles", "id_profile", nullptr, "name_profile", "id_subst_profile", {{"bets", "id_profile_bet"}}},
    };
    // The cast relies on the table order matching the enum; for example, Vocabulary::Teams is 3
    // and picks the "teams" row.
    return tables[static_cast<int>(vocabulary)];
}

QList<Vocabulary> AllVocabularies()
{
    return {Vocabulary::Sports, Vocabulary::Championships, Vocabulary::Rounds,
            Vocabulary::Teams,  Vocabulary::Markets,       Vocabulary::Profiles};
}
