#pragma once

#include "journal/BetRecord.h"

#include <QMap>
#include <QString>

class Database;

// Small builders that put reference data, money and bets into a test database.
// Each returns the new row's id.
int makeSport(Database& db, const QString& name = QStringLiteral("Football"));
int makeChamp(Database& db, int sportId, const QString& name = QStringLiteral("Premier League"));
int makeTeam(Database& db, int sportId, const QString& name);
int makeBase(Database& db, int sportId, const QString& name = QStringLiteral("1X2"));
int makeProfile(Database& db, const QString& name = QStringLiteral("Main"));
int makeBookmaker(Database& db, const QString& name = QStringLiteral("Bookie"), bool exchange = false,
                  double commission = 0);
// An account of the bookmaker in the currency with the given symbol, with a balance.
int makeAccount(Database& db, int bookieId, const QString& currency = QStringLiteral("USD"),
                double balance = 1000, const QString& name = QStringLiteral("Main account"));
double accountBalance(Database& db, int accountId);

// The references a bet needs, made once per test database.
struct BetWorld {
    int sport = 0, champ = 0, team1 = 0, team2 = 0, base = 0, profile = 0, bookie = 0, account = 0;
    static BetWorld make(Database& db, const QString& currency = QStringLiteral("USD"),
                         double balance = 1000);
    // A bet row filled with this world's references, dated 2024-03-01.
    BetRecord bet(int id, int type, double odds, double stake, double outcome = OutcomePending) const;
};

// Inserts a single bet (one row) and returns its id.
int makeSingle(Database& db, const BetWorld& w, double odds, double stake, double outcome = OutcomePending,
               int id = 0);
// Inserts an express (type 2) or system (type 3, k = systemK) of the given legs' odds and outcomes.
int makeMultiLeg(Database& db, const BetWorld& w, int type, const QList<double>& odds,
                 const QList<double>& outcomes, double stake, int systemK = 0, int id = 0);

// A combination leg (one `combo` row) placed at the bookmaker from the account.
int makeComboLeg(Database& db, int bookieId, int accountId, double odds = 2, double stake = 10);
// A transfer row between two parties (kinds: 1 outside world, 2 purse, 3 account); no balance moves.
int makeTransfer(Database& db, int fromKind, int fromId, int toKind, int toId, double amount = 100,
                 const QString& currency = QStringLiteral("USD"));

// One leg of a surebet: where its stake was taken from, its odds, stake and outcome.
struct SurebetLeg {
    int bookie = 0;
    int account = 0;
    double odds = 1;
    double stake = 0;
    double outcome = OutcomePending;
};
// Inserts a surebet (type 4), one row per leg at the leg's own bookmaker and account.
int makeSurebet(Database& db, const BetWorld& w, const QList<SurebetLeg>& legs, int id = 0);
// Inserts a bonus credit (type 5) of the amount, booked as it is saved: outcome 1, payment =
// amount. The account is credited too, as saving the bonus does.
int makeBonus(Database& db, const BetWorld& w, double amount, int id = 0);
// A purse in the currency with the given symbol, with a balance.
int makePurse(Database& db, const QString& currency = QStringLiteral("USD"), double balance = 0,
              const QString& name = QStringLiteral("Wallet"));
// A complete block of dated rates on `day`: roubles per unit for the currency indexes 1..18;
// indexes missing from `rates` get the delivered rate of 1 January 2008.
void makeRateBlock(Database& db, const QDate& day, const QMap<int, double>& rates = {});
// The bet row as the settlement pass leaves it: booked with the given payment.
BetRecord booked(BetRecord bet, double payment);
