/*
 * Holds the current schema as data and builds databases from it. tables() lists each table with
 * its column definitions; createStatement joins them into create table text, and columnNames cuts
 * them back to bare names. createFresh creates every table, then every index, and writes the
 * delivered rows. ensureIndexes runs the same index list on an existing file, guarded by if not
 * exists. seedCurrencies feeds both createFresh and the version-4 upgrade step, and probe tests a
 * file by selecting from presets.
 */
#include "db/Schema.h"

#include "db/Database.h"

#include <QDate>

namespace Schema
{

const QList<TableDef>& tables()
{
    // Built once, on first call. Column order is physical order, and the inserts here and in the
    // upgrade steps list values without column names, so moving a column would shift every value
    // after it. SQLite accepts type names such as bit, byte and date and gives them an affinity by
    // its own rules.
    static const QList<TableDef> defs = {
        {QStringLiteral("bets"),
         {"id_bet integer",         "id_sport_bet integer",   "date_bet date",
          "id_team1_bet integer",   "id_team2_bet integer",   "id_champ_bet integer",
          "id_tour_bet integer",    "id_base_bet integer",    "id_type_bet integer",
          "id_bookie_bet integer",  "id_account_bet integer", "prob_bet double",
          "odds_bet double",        "stake_bet double",       "outcome_bet double",
          "result_bet text",        "live_bet bit",           "calc_bet bit",
          "note_bet text",          "param1_bet integer",     "param2_bet integer",
          "comm_bookie_bet double", "payment_bet double",     "id_profile_bet integer",
          "param3_bet integer",     "param4_bet integer"}},
        {QStringLiteral("combo"),
         {"id_combo integer",         "id_sport_combo integer", "date_combo date",
          "id_team1_combo integer",   "id_team2_combo integer", "id_champ_combo integer",
          "id_tour_combo integer",    "id_base_combo integer",  "odds_combo double",
          "prob_combo double",        "note_combo text",        "id_bookie_combo integer",
          "id_account_combo integer", "stake_combo double",     "param2_combo integer",
          "comm_bookie_combo double", "id_type_combo integer",  "live_combo bit",
          "result_combo text",        "outcome_combo double"}},
        {QStringLiteral("sports"), {"id_sport integer", "name_sport text", "id_subst_sport integer"}},
        {QStringLiteral("champs"),
         {"id_champ integer", "id_sport_champ integer", "name_champ text", "id_subst_champ integer"}},
        {QStringLiteral("tours"),
         {"id_tour integer", "id_champ_tour integer", "name_tour text", "id_subst_tour integer"}},
        {QStringLiteral("teams"),
         {"id_team integer", "id_sport_team integer", "name_team text", "id_subst_team integer"}},
        {QStringLiteral("bases"),
         {"id_base integer", "id_sport_base integer", "name_base text", "id_subst_base integer"}},
        {QStringLiteral("profiles"), {"id_profile integer", "name_profile text", "id_subst_profile integer"}},
        {QStringLiteral("bookies"),
         {"id_bookie integer", "name_bookie text", "url_bookie text", "comm_bookie double",
          "exchange_bookie bit"}},
        {QStringLiteral("accounts"),
         {"id_account integer", "name_account text", "id_bookie_account integer",
          "id_currency_account integer", "note_account text", "money_account double", "active_account bit"}},
        {QStringLiteral("purses"),
         {"id_purse integer", "name_purse text", "system_purse text", "money_purse double",
          "id_currency_purse integer", "note_purse text"}},
        {QStringLiteral("moneys"),
         {"id_money integer", "date_money date", "money_money double", "id_currency_money integer",
          "from_money integer", "to_money integer", "fromid_money integer", "toid_money integer",
          "note_money text", "comm_money double", "target_comm_money integer", "money_money_target double",
          "id_currency_money_target byte", "rate_money double"}},
        {QStringLiteral("currencies"),
         {"id_currency integer", "name_currency text", "symbol_currency text", "rate_currency double"}},
        {QStringLiteral("kurs"),
         {"ID_SOURCE smallint", "DATE_RATES date", "ID_CURRENCY smallint", "RATE_CURRENCY double"}},
        {QStringLiteral("presets"),
         {"name_preset text",   "ODINAR_PRESET bit",    "EXPRESS_PRESET bit",      "SYSTEM_PRESET bit",
          "VILKA_PRESET bit",   "TRADE_PRESET bit",     "CALC_PRESET bit",         "NOCALC_PRESET bit",
          "WIN_PRESET bit",     "LOS_PRESET bit",       "RET_PRESET bit",          "DAY_PRESET integer",
          "BEGIN_PRESET date",  "END_PRESET date",      "KMIN_PRESET double",      "KMAX_PRESET double",
          "PMIN_PRESET double", "PMAX_PRESET double",   "PROFILE_PRESET text",     "SPORT_PRESET text",
          "BOOKIE_PRESET text", "LIVE_PRESET smallint", "EXCHANGE_PRESET smallint"}},
        {QStringLiteral("version"), {"ver integer", "cur integer"}},
        // The closing odds of a bet's row (a single, or one leg), typed or imported, with where
        // they came from and the day they were recorded.
        {QStringLiteral("closings"),
         {"id_bet_closing integer", "param3_closing integer", "odds_closing double", "source_closing text",
          "date_closing date"}},
    };
    return defs;
}

QStringList columnNames(const QString& table)
{
    for (const TableDef& t : tables()) {
        // The table name matches in any case, so "BETS" finds bets; the first match wins.
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            QStringList names;
            for (const QString& c : t.columns) {
                // Keeps the text before the first space, so "ODINAR_PRESET bit" gives
                // "ODINAR_PRESET", with its case as written.
                names << c.section(QLatin1Char(' '), 0, 0);
            }
            return names;
        }
    }
    // An unknown table gives an empty list rather than an error.
    return {};
}

const QList<SeedCurrency>& seedCurrencies()
{
    // Ids must stay 1 to 18 in list order, because the version-4 step finds a seed with
    // seeds.at(id - 1). The list is built once and shared by every caller.
    static const QList<SeedCurrency> list = {
        {1, "US Dollar", "USD", 27.6009, 24.5462},
        {2, "Euro", "EUR", 37.8188, 35.9332},
        {3, "Pound sterling", "GBP", 42.1383, 49.0114},
        {4, "Russian ruble", "RUB", 1, 1},
        {5, "Hryvnia", "UAH", 3.51604, 4.82357},
        {6, "Australian dollar", "AUD", 18.4898, 21.5246},
        {7, "Belarussian ruble", "BYR", 0.0125402, 0.0113897},
        {8, "Danish krone", "DKK", 5.07379, 4.8471},
        {9, "Icelandic krona", "ISK", 0.240856, 0.392865},
        {10, "Tenge", "KZT", 0.228626, 0.203492},
        {11, "Canadian dollar", "CAD", 22.4015, 25.0038},
        {12, "Yuan", "CNY", 4.03186, 3.36038},
        {13, "Norwegian krone", "NOK", 4.00576, 4.53971},
        {14, "Singapore dollar", "SGD", 18.7366, 16.9694},
        {15, "New Turkish Lira", "TRY", 17.597, 20.9367},
        {16, "Swedish krona", "SEK", 3.45807, 3.83379},
        {17, "Swiss franc", "CHF", 23.8886, 21.7879},
        {18, "Yen", "JPY", 0.305844, 0.218441},
    };
    return list;
}

namespace
{
QString createStatement(const TableDef& t)
{
    // For example, the version table becomes "create table version (ver integer, cur integer)".
    // The name goes in unquoted.
    return QStringLiteral("create table %1 (%2)").arg(t.name, t.columns.join(QStringLiteral(", ")));
}

// Each entry must begin with exactly "create index " in lower case, because ensureIndexes turns
// that prefix into "create index if not exists ". Names must be unique across the list, since an
// index name is shared by every table of the file.
const char* const indexStatements[] = {
    "create index ix_bets_id on bets (id_bet, param3_bet)",
    "create index ix_bets_outcome on bets (outcome_bet)",
    "create index ix_bets_account on bets (id_account_bet)",
    // The settlement pass walks only the unbooked rows, in bet and leg order.
    "create index ix_bets_unbooked on bets (id_bet, param3_bet) where calc_bet=0",
    // The bets a settlement pass can book: a decided row not booked yet. Pending bets wait
    // unbooked for weeks, so the pass finds its work here and never reads them all.
    "create index ix_bets_decided on bets (id_bet) where calc_bet=0 and outcome_bet<>-1",
    // The open rows of one event, found by its first team when an outcome is set from the list.
    "create index ix_bets_open_team on bets (id_team1_bet) where calc_bet=0",
    // The money summary's pending stakes: every column it reads, in bet and leg order.
    "create index ix_bets_pending on bets (id_bet, param3_bet, id_type_bet, stake_bet, id_account_bet, "
    "outcome_bet) where outcome_bet=-1",
    "create index ix_combo_id on combo (id_combo)",
    "create index ix_sports_id on sports (id_sport)",
    "create index ix_champs_id on champs (id_champ)",
    "create index ix_champs_sport on champs (id_sport_champ)",
    "create index ix_tours_id on tours (id_tour)",
    "create index ix_tours_champ on tours (id_champ_tour)",
    "create index ix_teams_id on teams (id_team)",
    "create index ix_teams_sport on teams (id_sport_team)",
    // A team is found by its name within its sport for every leg saved; without this index each
    // lookup read every team of the sport, and a long imported express took quadratic time.
    "create index ix_teams_name on teams (id_sport_team, name_team)",
    "create index ix_bases_id on bases (id_base)",
    "create index ix_bases_sport on bases (id_sport_base)",
    "create index ix_profiles_id on profiles (id_profile)",
    "create index ix_bookies_id on bookies (id_bookie)",
    "create index ix_accounts_id on accounts (id_account)",
    "create index ix_purses_id on purses (id_purse)",
    "create index ix_moneys_id on moneys (id_money)",
    "create index ix_currencies_id on currencies (id_currency)",
    "create index ix_kurs_date on kurs (DATE_RATES, ID_CURRENCY)",
    "create index ix_presets_name on presets (name_preset)",
    "create index ix_closings_bet on closings (id_bet_closing, param3_closing)",
};
} // namespace

void createFresh(Database& db)
{
    // Everything up to tx.commit() is committed together; an exception before it skips the commit
    // and leaves the file without a half-built schema.
    Transaction tx = db.transaction();
    for (const TableDef& t : tables()) {
        // Tables come first because every index below names a table and its columns.
        db.exec(createStatement(t));
    }
    for (const char* sql : indexStatements) {
        db.exec(QString::fromLatin1(sql));
    }
    // "Default" shows everything: every type, settled and pending, every outcome, all days.
    db.exec(QStringLiteral("insert into presets values "
                           "(:1,1,1,1,1,1,1,1,1,1,1,100000,:2,:3,1,1000000,0,100,'','','',0,0)"),
            {QStringLiteral("Default"), QDate(2008, 1, 1), QDate::currentDate()});
    // The version row holds CurrentVersion in ver and 1 in cur, the same cur the version-4 step
    // writes. Because storedSchemaVersion reads ver, UpgradeSchema finds no step to run on a fresh
    // file.
    db.exec(QStringLiteral("insert into version values (:1,1)"), {CurrentVersion});
    // The same day the version-4 step gives to every seeded rate, so fresh and upgraded files hold
    // the same kurs rows.
    const QDate firstDay(2008, 1, 1);
    for (const SeedCurrency& c : seedCurrencies()) {
        // Row 9 gets the name, symbol and rate that the step from version 5 writes over it in an
        // upgraded file.
        const bool kgs = c.id == 9;
        db.exec(QStringLiteral("insert into currencies values (:1,:2,:3,:4)"),
                {c.id, kgs ? QStringLiteral("Kyrgyzstan som") : QString::fromUtf8(c.name),
                 kgs ? QStringLiteral("KGS") : QString::fromLatin1(c.symbol), kgs ? 0.700172 : c.rate});
        // The dated rate comes from rate2008 for every id, 9 included, exactly as the version-4
        // step inserts it.
        db.exec(QStringLiteral("insert into kurs values (1,:1,:2,:3)"), {firstDay, c.id, c.rate2008});
    }
    // Without this call nothing above would be kept.
    tx.commit();
}

void ensureIndexes(Database& db)
{
    for (const char* sql : indexStatements) {
        QString statement = QString::fromLatin1(sql);
        // For example, "create index ix_sports_id on sports (id_sport)" becomes "create index if
        // not exists ix_sports_id on sports (id_sport)", so indexes the file already has are kept
        // as they are.
        statement.replace(QLatin1String("create index "), QLatin1String("create index if not exists "));
        try {
            // Each index runs on its own, so one that fails does not stop the ones after it.
            db.exec(statement);
        } catch (const DbError&) {
            // Indexes only speed things up: a file from elsewhere that lacks a table or column
            // simply goes without that one.
        }
    }
}

bool probe(Database& db, QString* error)
{
    try {
        // Any DbError from this select, such as a missing presets table or a file that is not a
        // database, turns into false rather than an exception.
        db.exec(QStringLiteral("select * from presets"));
        return true;
    } catch (const DbError& e) {
        // The message is written only when the caller asked for it; a null error pointer just gets
        // false.
        if (error) {
            *error = e.message();
        }
        return false;
    }
}

} // namespace Schema
