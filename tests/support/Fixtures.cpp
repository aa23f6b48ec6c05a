/*
 * Builders that put rows into a test Database and return their ids. Most of them take the next id
 * for their table from nextId, insert one row with positional placeholders and return that id.
 * BetWorld::make calls them in the order the references need: the sport comes first because the
 * championship, teams and base take its id, and the bookmaker comes before its account. Bet
 * builders fill BetRecords through BetWorld::bet and store them with InsertBetRecord. Account,
 * purse and transfer builders resolve a currency symbol to its id first, so that currency must
 * already be in the database.
 */
#include "support/Fixtures.h"

#include "db/Database.h"
#include "db/Schema.h"

int makeSport(Database& db, const QString& name)
{
    // The values bind to the table's columns by position, because the insert names no columns; the
    // insert breaks if the sports table gains or reorders columns.
    const int id = db.nextId(QStringLiteral("sports"), QStringLiteral("id_sport"));
    db.exec(QStringLiteral("insert into sports values (:1,:2,0)"), {id, name});
    return id;
}

int makeChamp(Database& db, int sportId, const QString& name)
{
    const int id = db.nextId(QStringLiteral("champs"), QStringLiteral("id_champ"));
    db.exec(QStringLiteral("insert into champs values (:1,:2,:3,0)"), {id, sportId, name});
    return id;
}

int makeTeam(Database& db, int sportId, const QString& name)
{
    const int id = db.nextId(QStringLiteral("teams"), QStringLiteral("id_team"));
    db.exec(QStringLiteral("insert into teams values (:1,:2,:3,0)"), {id, sportId, name});
    return id;
}

int makeBase(Database& db, int sportId, const QString& name)
{
    const int id = db.nextId(QStringLiteral("bases"), QStringLiteral("id_base"));
    db.exec(QStringLiteral("insert into bases values (:1,:2,:3,0)"), {id, sportId, name});
    return id;
}

int makeProfile(Database& db, const QString& name)
{
    const int id = db.nextId(QStringLiteral("profiles"), QStringLiteral("id_profile"));
    db.exec(QStringLiteral("insert into profiles values (:1,:2,NULL)"), {id, name});
    return id;
}

int makeBookmaker(Database& db, const QString& name, bool exchange, double commission)
{
    const int id = db.nextId(QStringLiteral("bookies"), QStringLiteral("id_bookie"));
    db.exec(QStringLiteral("insert into bookies values (:1,:2,:3,:4,:5)"),
            {id, name, QStringLiteral("https://example.com"), commission, exchange ? 1 : 0});
    return id;
}

int makeAccount(Database& db, int bookieId, const QString& currency, double balance, const QString& name)
{
    // Accounts refer to their currency by id, so the symbol is resolved with a query before the
    // insert.
    const int currencyId = toInt(
        db.scalar(QStringLiteral("select id_currency from currencies where symbol_currency=:1"), {currency}));
    const int id = db.nextId(QStringLiteral("accounts"), QStringLiteral("id_account"));
    db.exec(QStringLiteral("insert into accounts values (:1,:2,:3,:4,:5,:6,1)"),
            {id, name, bookieId, currencyId, QString(), balance});
    return id;
}

double accountBalance(Database& db, int accountId)
{
    return toDouble(
        db.scalar(QStringLiteral("select money_account from accounts where id_account=:1"), {accountId}));
}

BetWorld BetWorld::make(Database& db, const QString& currency, double balance)
{
    BetWorld w;
    // Order matters: champ, teams and base need the sport's id, and the account needs the
    // bookmaker's id.
    w.sport = makeSport(db);
    w.champ = makeChamp(db, w.sport);
    w.team1 = makeTeam(db, w.sport, QStringLiteral("Arsenal"));
    w.team2 = makeTeam(db, w.sport, QStringLiteral("Chelsea"));
    w.base = makeBase(db, w.sport);
    w.profile = makeProfile(db);
    w.bookie = makeBookmaker(db);
    w.account = makeAccount(db, w.bookie, currency, balance);
    return w;
}

BetRecord BetWorld::bet(int id, int type, double odds, double stake, double outcome) const
{
    BetRecord b;
    b.id = id;
    b.sportId = sport;
    // Every bet from the same world gets the same fixed date, so tests that sort or filter by date
    // see identical days unless they change it.
    b.date = QDate(2024, 3, 1);
    b.team1Id = team1;
    b.team2Id = team2;
    b.champId = champ;
    b.baseId = base;
    b.type = type;
    b.bookieId = bookie;
    b.accountId = account;
    b.odds = odds;
    b.stake = stake;
    b.outcome = outcome;
    b.profileId = profile;
    return b;
}

int makeSingle(Database& db, const BetWorld& w, double odds, double stake, double outcome, int id)
{
    // An id of 0 asks for a fresh id, for example makeSingle(db, w, 2.5, 10) takes the next id; a
    // nonzero id is used as given.
    if (id == 0) {
        id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    }
    InsertBetRecord(db, w.bet(id, BetSingle, odds, stake, outcome));
    return id;
}

int makeMultiLeg(Database& db, const BetWorld& w, int type, const QList<double>& odds,
                 const QList<double>& outcomes, double stake, int systemK, int id)
{
    if (id == 0) {
        id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    }
    // Each odds entry becomes one row under the shared bet id, with leg set to its index. Outcomes
    // may be shorter than odds: with odds {1.5, 2, 3} and outcomes {1}, leg 0 gets 1 and legs 1
    // and 2 get OutcomePending.
    for (int i = 0; i < odds.size(); ++i) {
        BetRecord b = w.bet(id, type, odds.at(i), stake, outcomes.value(i, OutcomePending));
        b.systemK = systemK;
        b.leg = i;
        InsertBetRecord(db, b);
    }
    return id;
}

int makeComboLeg(Database& db, int bookieId, int accountId, double odds, double stake)
{
    const int id = db.nextId(QStringLiteral("combo"), QStringLiteral("id_combo"));
    // Only the id, date, odds, bookmaker, account and stake vary; every other column gets the
    // fixed literal written in the statement.
    db.exec(QStringLiteral("insert into combo values (:1,0,:2,0,0,0,0,0,:3,0,'',:4,:5,:6,0,0,1,0,'',-1)"),
            {id, QDate(2024, 3, 1), odds, bookieId, accountId, stake});
    return id;
}

int makeTransfer(Database& db, int fromKind, int fromId, int toKind, int toId, double amount,
                 const QString& currency)
{
    const int currencyId = toInt(
        db.scalar(QStringLiteral("select id_currency from currencies where symbol_currency=:1"), {currency}));
    const int id = db.nextId(QStringLiteral("moneys"), QStringLiteral("id_money"));
    // The two party kinds and ids are stored as given, with nothing checking that those parties
    // exist.
    db.exec(QStringLiteral("insert into moneys values (:1,:2,:3,:4,:5,:6,:7,:8,'',0,1,0,0,0)"),
            {id, QDate(2024, 3, 1), amount, currencyId, fromKind, toKind, fromId, toId});
    return id;
}

int makeSurebet(Database& db, const BetWorld& w, const QList<SurebetLeg>& legs, int id)
{
    if (id == 0) {
        id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    }
    for (int i = 0; i < legs.size(); ++i) {
        const SurebetLeg& leg = legs.at(i);
        // The world's bookmaker and account are overwritten by the leg's own, so the legs of one
        // surebet can draw on different accounts.
        BetRecord b = w.bet(id, BetSurebet, leg.odds, leg.stake, leg.outcome);
        b.bookieId = leg.bookie;
        b.accountId = leg.account;
        b.leg = i;
        InsertBetRecord(db, b);
    }
    return id;
}

int makeBonus(Database& db, const BetWorld& w, double amount, int id)
{
    if (id == 0) {
        id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
    }
    // A bonus is stored with odds 1, stake equal to the amount and outcome 1; calc and payment are
    // then set so the row reads as already booked.
    BetRecord b = w.bet(id, BetBonus, 1, amount, 1);
    b.calc = true;
    b.payment = amount;
    InsertBetRecord(db, b);
    // The balance is raised directly in SQL: with the default 1000 and a bonus of 50,
    // accountBalance then returns 1050.
    db.exec(QStringLiteral("update accounts set money_account=money_account+:1 where id_account=:2"),
            {amount, w.account});
    return id;
}

int makePurse(Database& db, const QString& currency, double balance, const QString& name)
{
    const int currencyId = toInt(
        db.scalar(QStringLiteral("select id_currency from currencies where symbol_currency=:1"), {currency}));
    const int id = db.nextId(QStringLiteral("purses"), QStringLiteral("id_purse"));
    db.exec(QStringLiteral("insert into purses values (:1,:2,:3,:4,:5,:6)"),
            {id, name, QStringLiteral("WebMoney"), balance, currencyId, QString()});
    return id;
}

void makeRateBlock(Database& db, const QDate& day, const QMap<int, double>& rates)
{
    // One row is written for each seeded currency. With rates {2: 30.5}, currency 2 gets 30.5 and
    // every other currency gets its rate2008.
    for (const Schema::SeedCurrency& c : Schema::seedCurrencies()) {
        db.exec(QStringLiteral("insert into kurs values (1,:1,:2,:3)"),
                {day, c.id, rates.value(c.id, c.rate2008)});
    }
}

// The record is taken by value, so the caller's copy stays unbooked and only the returned one has
// calc set and the payment filled.
BetRecord booked(BetRecord bet, double payment)
{
    bet.calc = true;
    bet.payment = payment;
    return bet;
}
