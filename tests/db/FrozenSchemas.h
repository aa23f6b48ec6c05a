/*
 * Holds the SQL text of journal versions 2 to 6 as constant raw strings, and text() maps a version
 * number to its text. Each text first creates every table of its version, then inserts the rows
 * that version shipped with, ending with the row of the version table that names it. Each later
 * text repeats the one before and adds to it, so the difference between neighbours is exactly what
 * one upgrade step has to produce. Nothing here is mutable. Being inline, each constant is one
 * object shared by every translation unit that includes the header, and the pointers text() hands
 * out stay valid for the whole program.
 */
#pragma once

// The schema texts of the older versions, frozen as those versions wrote them: tables, and the rows
// a file of that version was delivered with. Never edit one to follow today's schema; upgrade tests
// seed their files from these so that a change to the current schema cannot hide a broken step.
// Columns a version added with "alter table" carry the spelling its upgrade step used (upper case,
// "Kurs", "datetime"), as files upgraded by those versions hold them. Older versions had no indexes
// of their own; the current ones are added after opening. Statements end with ";" and a line break.

namespace FrozenSchema
{

// Fifteen tables with no index, and only two rows: the Default preset and the version row holding
// 2. The preset's 21 values follow the 21 columns of presets in order. The version table has the
// single column ver here. Currencies is created empty and there is no rate table, so a file seeded
// from this text holds no currency and no rate. Each text begins with a line break, since the raw
// string opens right after its delimiter.
inline const char* const version2 = R"sql(
create table bets (id_bet integer, id_sport_bet integer, date_bet date, id_team1_bet integer, id_team2_bet integer, id_champ_bet integer, id_tour_bet integer, id_base_bet integer, id_type_bet integer, id_bookie_bet integer, id_account_bet integer, prob_bet double, odds_bet double, stake_bet double, outcome_bet double, result_bet text, live_bet bit, calc_bet bit, note_bet text, param1_bet integer, param2_bet integer, comm_bookie_bet double, payment_bet double, id_profile_bet integer, param3_bet integer, param4_bet integer);
create table combo (id_combo integer, id_sport_combo integer, date_combo date, id_team1_combo integer, id_team2_combo integer, id_champ_combo integer, id_tour_combo integer, id_base_combo integer, odds_combo double, prob_combo double, note_combo text, id_bookie_combo integer, id_account_combo integer, stake_combo double, param2_combo integer, comm_bookie_combo double, id_type_combo integer, live_combo bit, result_combo text, outcome_combo double);
create table sports (id_sport integer, name_sport text, id_subst_sport integer);
create table champs (id_champ integer, id_sport_champ integer, name_champ text, id_subst_champ integer);
create table tours (id_tour integer, id_champ_tour integer, name_tour text, id_subst_tour integer);
create table teams (id_team integer, id_sport_team integer, name_team text, id_subst_team integer);
create table bases (id_base integer, id_sport_base integer, name_base text, id_subst_base integer);
create table profiles (id_profile integer, name_profile text, id_subst_profile integer);
create table bookies (id_bookie integer, name_bookie text, url_bookie text, comm_bookie double, exchange_bookie bit);
create table accounts (id_account integer, name_account text, id_bookie_account integer, id_currency_account integer, note_account text, money_account double);
create table purses (id_purse integer, name_purse text, system_purse text, money_purse double, id_currency_purse integer, note_purse text);
create table moneys (id_money integer, date_money date, money_money double, id_currency_money integer, from_money integer, to_money integer, fromid_money integer, toid_money integer, note_money text, comm_money double, target_comm_money integer);
create table currencies (id_currency integer, name_currency text, symbol_currency text, rate_currency double);
create table presets (name_preset text, ODINAR_PRESET bit, EXPRESS_PRESET bit, SYSTEM_PRESET bit, VILKA_PRESET bit, TRADE_PRESET bit, CALC_PRESET bit, NOCALC_PRESET bit, WIN_PRESET bit, LOS_PRESET bit, RET_PRESET bit, DAY_PRESET integer, BEGIN_PRESET date, END_PRESET date, KMIN_PRESET double, KMAX_PRESET double, PMIN_PRESET double, PMAX_PRESET double, PROFILE_PRESET text, SPORT_PRESET text, BOOKIE_PRESET text);
create table version (ver integer);
insert into presets values ('Default',1,1,1,1,1,1,1,1,1,1,100000,'2008-01-01','2008-12-31',1,1000000,0,100,'','','');
insert into version values (2);
)sql";

// Identical to version 2 but for one column: presets ends with LIVE_PRESET smallint, and the
// Default row carries a 22nd value, 0, for it. The version row holds 3. A step from 2 to 3 that
// gave this column another name or type would leave a file that differs from this text in presets
// alone.
inline const char* const version3 = R"sql(
create table bets (id_bet integer, id_sport_bet integer, date_bet date, id_team1_bet integer, id_team2_bet integer, id_champ_bet integer, id_tour_bet integer, id_base_bet integer, id_type_bet integer, id_bookie_bet integer, id_account_bet integer, prob_bet double, odds_bet double, stake_bet double, outcome_bet double, result_bet text, live_bet bit, calc_bet bit, note_bet text, param1_bet integer, param2_bet integer, comm_bookie_bet double, payment_bet double, id_profile_bet integer, param3_bet integer, param4_bet integer);
create table combo (id_combo integer, id_sport_combo integer, date_combo date, id_team1_combo integer, id_team2_combo integer, id_champ_combo integer, id_tour_combo integer, id_base_combo integer, odds_combo double, prob_combo double, note_combo text, id_bookie_combo integer, id_account_combo integer, stake_combo double, param2_combo integer, comm_bookie_combo double, id_type_combo integer, live_combo bit, result_combo text, outcome_combo double);
create table sports (id_sport integer, name_sport text, id_subst_sport integer);
create table champs (id_champ integer, id_sport_champ integer, name_champ text, id_subst_champ integer);
create table tours (id_tour integer, id_champ_tour integer, name_tour text, id_subst_tour integer);
create table teams (id_team integer, id_sport_team integer, name_team text, id_subst_team integer);
create table bases (id_base integer, id_sport_base integer, name_base text, id_subst_base integer);
create table profiles (id_profile integer, name_profile text, id_subst_profile integer);
create table bookies (id_bookie integer, name_bookie text, url_bookie text, comm_bookie double, exchange_bookie bit);
create table accounts (id_account integer, name_account text, id_bookie_account integer, id_currency_account integer, note_account text, money_account double);
create table purses (id_purse integer, name_purse text, system_purse text, money_purse double, id_currency_purse integer, note_purse text);
create table moneys (id_money integer, date_money date, money_money double, id_currency_money integer, from_money integer, to_money integer, fromid_money integer, toid_money integer, note_money text, comm_money double, target_comm_money integer);
create table currencies (id_currency integer, name_currency text, symbol_currency text, rate_currency double);
create table presets (name_preset text, ODINAR_PRESET bit, EXPRESS_PRESET bit, SYSTEM_PRESET bit, VILKA_PRESET bit, TRADE_PRESET bit, CALC_PRESET bit, NOCALC_PRESET bit, WIN_PRESET bit, LOS_PRESET bit, RET_PRESET bit, DAY_PRESET integer, BEGIN_PRESET date, END_PRESET date, KMIN_PRESET double, KMAX_PRESET double, PMIN_PRESET double, PMAX_PRESET double, PROFILE_PRESET text, SPORT_PRESET text, BOOKIE_PRESET text, LIVE_PRESET smallint);
create table version (ver integer);
insert into presets values ('Default',1,1,1,1,1,1,1,1,1,1,100000,'2008-01-01','2008-12-31',1,1000000,0,100,'','','',0);
insert into version values (3);
)sql";

// Adds to version 3 three columns at the end of moneys, giving it 14: MONEY_MONEY_TARGET double,
// ID_CURRENCY_MONEY_TARGET byte and RATE_MONEY double. It also adds EXCHANGE_PRESET smallint at
// the end of presets, whose Default row now has 23 values ending 0,0. Version 6 spells the same
// moneys columns in lower case. No moneys row is delivered, so the new columns show only in the
// schema and never in data.
inline const char* const version4 = R"sql(
create table bets (id_bet integer, id_sport_bet integer, date_bet date, id_team1_bet integer, id_team2_bet integer, id_champ_bet integer, id_tour_bet integer, id_base_bet integer, id_type_bet integer, id_bookie_bet integer, id_account_bet integer, prob_bet double, odds_bet double, stake_bet double, outcome_bet double, result_bet text, live_bet bit, calc_bet bit, note_bet text, param1_bet integer, param2_bet integer, comm_bookie_bet double, payment_bet double, id_profile_bet integer, param3_bet integer, param4_bet integer);
create table combo (id_combo integer, id_sport_combo integer, date_combo date, id_team1_combo integer, id_team2_combo integer, id_champ_combo integer, id_tour_combo integer, id_base_combo integer, odds_combo double, prob_combo double, note_combo text, id_bookie_combo integer, id_account_combo integer, stake_combo double, param2_combo integer, comm_bookie_combo double, id_type_combo integer, live_combo bit, result_combo text, outcome_combo double);
create table sports (id_sport integer, name_sport text, id_subst_sport integer);
create table champs (id_champ integer, id_sport_champ integer, name_champ text, id_subst_champ integer);
create table tours (id_tour integer, id_champ_tour integer, name_tour text, id_subst_tour integer);
create table teams (id_team integer, id_sport_team integer, name_team text, id_subst_team integer);
create table bases (id_base integer, id_sport_base integer, name_base text, id_subst_base integer);
create table profiles (id_profile integer, name_profile text, id_subst_profile integer);
create table bookies (id_bookie integer, name_bookie text, url_bookie text, comm_bookie double, exchange_bookie bit);
create table accounts (id_account integer, name_account text, id_bookie_account integer, id_currency_account integer, note_account text, money_account double);
create table purses (id_purse integer, name_purse text, system_purse text, money_purse double, id_currency_purse integer, note_purse text);
create table moneys (id_money integer, date_money date, money_money double, id_currency_money integer, from_money integer, to_money integer, fromid_money integer, toid_money integer, note_money text, comm_money double, target_comm_money integer, MONEY_MONEY_TARGET double, ID_CURRENCY_MONEY_TARGET byte, RATE_MONEY double);
create table currencies (id_currency integer, name_currency text, symbol_currency text, rate_currency double);
create table presets (name_preset text, ODINAR_PRESET bit, EXPRESS_PRESET bit, SYSTEM_PRESET bit, VILKA_PRESET bit, TRADE_PRESET bit, CALC_PRESET bit, NOCALC_PRESET bit, WIN_PRESET bit, LOS_PRESET bit, RET_PRESET bit, DAY_PRESET integer, BEGIN_PRESET date, END_PRESET date, KMIN_PRESET double, KMAX_PRESET double, PMIN_PRESET double, PMAX_PRESET double, PROFILE_PRESET text, SPORT_PRESET text, BOOKIE_PRESET text, LIVE_PRESET smallint, EXCHANGE_PRESET smallint);
create table version (ver integer);
insert into presets values ('Default',1,1,1,1,1,1,1,1,1,1,100000,'2008-01-01','2008-12-31',1,1000000,0,100,'','','',0,0);
insert into version values (4);
)sql";

// The first version delivered with reference data: 18 currencies with ids 1 to 18, and 18 rate
// rows. Each rate row has source 1, the same date and one currency id, and they are listed in no
// id order. New in the schema are ACTIVE_ACCOUNT at the end of accounts, CUR in the version table
// (whose row is now (5,1)), and the rate table Kurs with DATE_RATES datetime. The table is created
// as Kurs but filled as kurs, so loading relies on table names matching regardless of case.
inline const char* const version5 = R"sql(
create table bets (id_bet integer, id_sport_bet integer, date_bet date, id_team1_bet integer, id_team2_bet integer, id_champ_bet integer, id_tour_bet integer, id_base_bet integer, id_type_bet integer, id_bookie_bet integer, id_account_bet integer, prob_bet double, odds_bet double, stake_bet double, outcome_bet double, result_bet text, live_bet bit, calc_bet bit, note_bet text, param1_bet integer, param2_bet integer, comm_bookie_bet double, payment_bet double, id_profile_bet integer, param3_bet integer, param4_bet integer);
create table combo (id_combo integer, id_sport_combo integer, date_combo date, id_team1_combo integer, id_team2_combo integer, id_champ_combo integer, id_tour_combo integer, id_base_combo integer, odds_combo double, prob_combo double, note_combo text, id_bookie_combo integer, id_account_combo integer, stake_combo double, param2_combo integer, comm_bookie_combo double, id_type_combo integer, live_combo bit, result_combo text, outcome_combo double);
create table sports (id_sport integer, name_sport text, id_subst_sport integer);
create table champs (id_champ integer, id_sport_champ integer, name_champ text, id_subst_champ integer);
create table tours (id_tour integer, id_champ_tour integer, name_tour text, id_subst_tour integer);
create table teams (id_team integer, id_sport_team integer, name_team text, id_subst_team integer);
create table bases (id_base integer, id_sport_base integer, name_base text, id_subst_base integer);
create table profiles (id_profile integer, name_profile text, id_subst_profile integer);
create table bookies (id_bookie integer, name_bookie text, url_bookie text, comm_bookie double, exchange_bookie bit);
create table accounts (id_account integer, name_account text, id_bookie_account integer, id_currency_account integer, note_account text, money_account double, ACTIVE_ACCOUNT bit);
create table purses (id_purse integer, name_purse text, system_purse text, money_purse double, id_currency_purse integer, note_purse text);
create table moneys (id_money integer, date_money date, money_money double, id_currency_money integer, from_money integer, to_money integer, fromid_money integer, toid_money integer, note_money text, comm_money double, target_comm_money integer, MONEY_MONEY_TARGET double, ID_CURRENCY_MONEY_TARGET byte, RATE_MONEY double);
create table currencies (id_currency integer, name_currency text, symbol_currency text, rate_currency double);
create table presets (name_preset text, ODINAR_PRESET bit, EXPRESS_PRESET bit, SYSTEM_PRESET bit, VILKA_PRESET bit, TRADE_PRESET bit, CALC_PRESET bit, NOCALC_PRESET bit, WIN_PRESET bit, LOS_PRESET bit, RET_PRESET bit, DAY_PRESET integer, BEGIN_PRESET date, END_PRESET date, KMIN_PRESET double, KMAX_PRESET double, PMIN_PRESET double, PMAX_PRESET double, PROFILE_PRESET text, SPORT_PRESET text, BOOKIE_PRESET text, LIVE_PRESET smallint, EXCHANGE_PRESET smallint);
create table version (ver integer, CUR integer);
create table Kurs (ID_SOURCE smallint, DATE_RATES datetime, ID_CURRENCY smallint, RATE_CURRENCY double);
insert into presets values ('Default',1,1,1,1,1,1,1,1,1,1,100000,'2008-01-01','2008-12-31',1,1000000,0,100,'','','',0,0);
insert into version values (5,1);
insert into currencies values (1,'US Dollar','USD',27.6009);
insert into currencies values (2,'Euro','EUR',37.8188);
insert into currencies values (3,'Pound sterling','GBP',42.1383);
insert into currencies values (4,'Russian ruble','RUB',1);
insert into currencies values (5,'Hryvnia','UAH',3.51604);
insert into currencies values (6,'Australian dollar','AUD',18.4898);
insert into currencies values (7,'Belarussian ruble','BYR',0.0125402);
insert into currencies values (8,'Danish krone','DKK',5.07379);
insert into currencies values (9,'Icelandic krona','ISK',0.240856);
insert into currencies values (10,'Tenge','KZT',0.228626);
insert into currencies values (11,'Canadian dollar','CAD',22.4015);
insert into currencies values (12,'Yuan','CNY',4.03186);
insert into currencies values (13,'Norwegian krone','NOK',4.00576);
insert into currencies values (14,'Singapore dollar','SGD',18.7366);
insert into currencies values (15,'New Turkish Lira','TRY',17.597);
insert into currencies values (16,'Swedish krona','SEK',3.45807);
insert into currencies values (17,'Swiss franc','CHF',23.8886);
insert into currencies values (18,'Yen','JPY',0.305844);
insert into kurs values (1,'2008-01-01',6,21.5246);
insert into kurs values (1,'2008-01-01',3,49.0114);
insert into kurs values (1,'2008-01-01',7,0.0113897);
insert into kurs values (1,'2008-01-01',8,4.8471);
insert into kurs values (1,'2008-01-01',1,24.5462);
insert into kurs values (1,'2008-01-01',2,35.9332);
insert into kurs values (1,'2008-01-01',9,0.392865);
insert into kurs values (1,'2008-01-01',10,0.203492);
insert into kurs values (1,'2008-01-01',11,25.0038);
insert into kurs values (1,'2008-01-01',12,3.36038);
insert into kurs values (1,'2008-01-01',13,4.53971);
insert into kurs values (1,'2008-01-01',14,16.9694);
insert into kurs values (1,'2008-01-01',15,20.9367);
insert into kurs values (1,'2008-01-01',5,4.82357);
insert into kurs values (1,'2008-01-01',16,3.83379);
insert into kurs values (1,'2008-01-01',17,21.7879);
insert into kurs values (1,'2008-01-01',18,0.218441);
insert into kurs values (1,'2008-01-01',4,1);
)sql";

// Version 6 as a fresh file of that version was delivered: today's spelling, and its indexes.
inline const char* const version6 = R"sql(
create table bets (id_bet integer, id_sport_bet integer, date_bet date, id_team1_bet integer, id_team2_bet integer, id_champ_bet integer, id_tour_bet integer, id_base_bet integer, id_type_bet integer, id_bookie_bet integer, id_account_bet integer, prob_bet double, odds_bet double, stake_bet double, outcome_bet double, result_bet text, live_bet bit, calc_bet bit, note_bet text, param1_bet integer, param2_bet integer, comm_bookie_bet double, payment_bet double, id_profile_bet integer, param3_bet integer, param4_bet integer);
create table combo (id_combo integer, id_sport_combo integer, date_combo date, id_team1_combo integer, id_team2_combo integer, id_champ_combo integer, id_tour_combo integer, id_base_combo integer, odds_combo double, prob_combo double, note_combo text, id_bookie_combo integer, id_account_combo integer, stake_combo double, param2_combo integer, comm_bookie_combo double, id_type_combo integer, live_combo bit, result_combo text, outcome_combo double);
create table sports (id_sport integer, name_sport text, id_subst_sport integer);
create table champs (id_champ integer, id_sport_champ integer, name_champ text, id_subst_champ integer);
create table tours (id_tour integer, id_champ_tour integer, name_tour text, id_subst_tour integer);
create table teams (id_team integer, id_sport_team integer, name_team text, id_subst_team integer);
create table bases (id_base integer, id_sport_base integer, name_base text, id_subst_base integer);
create table profiles (id_profile integer, name_profile text, id_subst_profile integer);
create table bookies (id_bookie integer, name_bookie text, url_bookie text, comm_bookie double, exchange_bookie bit);
create table accounts (id_account integer, name_account text, id_bookie_account integer, id_currency_account integer, note_account text, money_account double, active_account bit);
create table purses (id_purse integer, name_purse text, system_purse text, money_purse double, id_currency_purse integer, note_purse text);
create table moneys (id_money integer, date_money date, money_money double, id_currency_money integer, from_money integer, to_money integer, fromid_money integer, toid_money integer, note_money text, comm_money double, target_comm_money integer, money_money_target double, id_currency_money_target byte, rate_money double);
create table currencies (id_currency integer, name_currency text, symbol_currency text, rate_currency double);
create table kurs (ID_SOURCE smallint, DATE_RATES date, ID_CURRENCY smallint, RATE_CURRENCY double);
create table presets (name_preset text, ODINAR_PRESET bit, EXPRESS_PRESET bit, SYSTEM_PRESET bit, VILKA_PRESET bit, TRADE_PRESET bit, CALC_PRESET bit, NOCALC_PRESET bit, WIN_PRESET bit, LOS_PRESET bit, RET_PRESET bit, DAY_PRESET integer, BEGIN_PRESET date, END_PRESET date, KMIN_PRESET double, KMAX_PRESET double, PMIN_PRESET double, PMAX_PRESET double, PROFILE_PRESET text, SPORT_PRESET text, BOOKIE_PRESET text, LIVE_PRESET smallint, EXCHANGE_PRESET smallint);
create table version (ver integer, cur integer);
create index ix_bets_id on bets (id_bet, param3_bet);
create index ix_bets_outcome on bets (outcome_bet);
create index ix_bets_account on bets (id_account_bet);
create index ix_bets_unbooked on bets (id_bet, param3_bet) where calc_bet=0;
create index ix_combo_id on combo (id_combo);
create index ix_sports_id on sports (id_sport);
create index ix_champs_id on champs (id_champ);
create index ix_champs_sport on champs (id_sport_champ);
create index ix_tours_id on tours (id_tour);
create index ix_tours_champ on tours (id_champ_tour);
create index ix_teams_id on teams (id_team);
create index ix_teams_sport on teams (id_sport_team);
create index ix_teams_name on teams (id_sport_team, name_team);
create index ix_bases_id on bases (id_base);
create index ix_bases_sport on bases (id_sport_base);
create index ix_profiles_id on profiles (id_profile);
create index ix_bookies_id on bookies (id_bookie);
create index ix_accounts_id on accounts (id_account);
create index ix_purses_id on purses (id_purse);
create index ix_moneys_id on moneys (id_money);
create index ix_currencies_id on currencies (id_currency);
create index ix_kurs_date on kurs (DATE_RATES, ID_CURRENCY);
create index ix_presets_name on presets (name_preset);
insert into presets values ('Default',1,1,1,1,1,1,1,1,1,1,100000,'2008-01-01','2026-01-01',1,1000000,0,100,'','','',0,0);
insert into version values (6,1);
insert into currencies values (1,'US Dollar','USD',27.6009);
insert into currencies values (2,'Euro','EUR',37.8188);
insert into currencies values (3,'Pound sterling','GBP',42.1383);
insert into currencies values (4,'Russian ruble','RUB',1);
insert into currencies values (5,'Hryvnia','UAH',3.51604);
insert into currencies values (6,'Australian dollar','AUD',18.4898);
insert into currencies values (7,'Belarussian ruble','BYR',0.0125402);
insert into currencies values (8,'Danish krone','DKK',5.07379);
insert into currencies values (9,'Kyrgyzstan som','KGS',0.700172);
insert into currencies values (10,'Tenge','KZT',0.228626);
insert into currencies values (11,'Canadian dollar','CAD',22.4015);
insert into currencies values (12,'Yuan','CNY',4.03186);
insert into currencies values (13,'Norwegian krone','NOK',4.00576);
insert into currencies values (14,'Singapore dollar','SGD',18.7366);
insert into currencies values (15,'New Turkish Lira','TRY',17.597);
insert into currencies values (16,'Swedish krona','SEK',3.45807);
insert into currencies values (17,'Swiss franc','CHF',23.8886);
insert into currencies values (18,'Yen','JPY',0.305844);
insert into kurs values (1,'2008-01-01',1,24.5462);
insert into kurs values (1,'2008-01-01',2,35.9332);
insert into kurs values (1,'2008-01-01',3,49.0114);
insert into kurs values (1,'2008-01-01',4,1);
insert into kurs values (1,'2008-01-01',5,4.82357);
insert into kurs values (1,'2008-01-01',6,21.5246);
insert into kurs values (1,'2008-01-01',7,0.0113897);
insert into kurs values (1,'2008-01-01',8,4.8471);
insert into kurs values (1,'2008-01-01',9,0.392865);
insert into kurs values (1,'2008-01-01',10,0.203492);
insert into kurs values (1,'2008-01-01',11,25.0038);
insert into kurs values (1,'2008-01-01',12,3.36038);
insert into kurs values (1,'2008-01-01',13,4.53971);
insert into kurs values (1,'2008-01-01',14,16.9694);
insert into kurs values (1,'2008-01-01',15,20.9367);
insert into kurs values (1,'2008-01-01',16,3.83379);
insert into kurs values (1,'2008-01-01',17,21.7879);
insert into kurs values (1,'2008-01-01',18,0.218441);
)sql";

// The frozen text of a version from 2 to 6.
inline const char* text(int version)
{
    // Each case returns a pointer to one of the constants above; the caller owns nothing and must
    // not free it. Only the five numbers 2 to 6 are matched, exactly, with no range check or
    // clamping, so a loop over versions has to keep to those bounds itself.
    switch (version) {
    // Version 2 is the oldest text held; text(1) has nothing to return and falls to the end.
    case 2:
        return version2;
    case 3:
        return version3;
    // Version 4 is the first whose moneys table has the three target columns, so files from texts
    // 2 and 3 need all three added.
    case 4:
        return version4;
    // Version 5 is the first text whose file holds currencies and rates; an upgrade starting from
    // 2, 3 or 4 begins with an empty currencies table.
    case 5:
        return version5;
    // Version 6 is the only text with indexes, 23 of them. Among them is ix_bets_unbooked, which
    // holds only bets whose calc_bet is 0, and ix_kurs_date on date and currency. Beyond the
    // indexes it differs from version 5 in several ways: its added columns are in lower case, kurs
    // is created before presets with DATE_RATES as date rather than datetime, and rates are listed
    // in currency-id order. Its Default preset also has another end value, and currency 9 another
    // name, code and rate.
    case 6:
        return version6;
    }
    // Any other number, such as 0, 1, 7 or a negative one, reaches here and gets an empty text
    // rather than a null pointer, so a caller never has to test for null before reading the
    // result.
    return "";
}

} // namespace FrozenSchema
