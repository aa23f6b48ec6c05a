/*
 * Generates a reproducible set of decided bets for the settlement benchmark. BetGenerator writes
 * its reference rows in its constructor: one sport, championship, base and profile, 40 teams,
 * three bookmakers and four accounts. Then insert draws a kind for each bet id and writes one
 * BetRecord per leg, with all legs sharing the id. The same seed yields the same rows, and
 * InsertDecidedBets wraps the whole fill in one transaction.
 */
#include "SettleData.h"

#include "db/Database.h"
#include "journal/BetRecord.h"

#include <QDate>
#include <QVector>
#include <cmath>
#include <random>

namespace
{

class BetGenerator
{
public:
    BetGenerator(Database& db, unsigned seed) : m_db(db), m_random(seed) { makeReferences(); }

    void insert(int count)
    {
        for (int id = 1; id <= count; ++id) {
            // The draw splits the bets into shares: below 0.55 a single, then 0.20 expresses, 0.10
            // systems and 0.15 surebets.
            const double kind = uniform(0, 1);
            if (kind < 0.55) {
                single(id);
            } else if (kind < 0.75) {
                // The truncated draw from [2, 5) gives 2 to 4 legs.
                multiLeg(id, BetExpress, int(uniform(2, 5)), 0);
            } else if (kind < 0.85) {
                const int legs = int(uniform(3, 6));
                // k is drawn below the leg count: with 4 legs it is 2 or 3.
                multiLeg(id, BetSystem, legs, int(uniform(2, legs)));
            } else {
                surebet(id, int(uniform(2, 4)));
            }
        }
    }

private:
    struct Account {
        int bookie;
        int id;
    };

    double uniform(double from, double to)
    {
        return std::uniform_real_distribution<double>(from, to)(m_random);
    }
    // Rounds to two decimals, so 1.236 becomes 1.24.
    double cents(double v) { return std::round(v * 100) / 100; }

    int insertRef(const QString& sql, const QVariantList& values)
    {
        m_db.exec(sql, values);
        // Ids are bound explicitly as the first value, so that value is returned as the row's id.
        return values.first().toInt();
    }

    void makeReferences()
    {
        m_sport =
            insertRef(QStringLiteral("insert into sports values (:1,:2,0)"), {1, QStringLiteral("Football")});
        m_champ = insertRef(QStringLiteral("insert into champs values (:1,:2,:3,0)"),
                            {1, m_sport, QStringLiteral("League")});
        m_base = insertRef(QStringLiteral("insert into bases values (:1,:2,:3,0)"),
                           {1, m_sport, QStringLiteral("1X2")});
        m_profile = insertRef(QStringLiteral("insert into profiles values (:1,:2,NULL)"),
                              {1, QStringLiteral("Main")});
        for (int t = 1; t <= 40; ++t) {
            insertRef(QStringLiteral("insert into teams values (:1,:2,:3,0)"),
                      {t, m_sport, QStringLiteral("Team %1").arg(t)});
        }
        const QStringList bookies = {QStringLiteral("Bookie A"), QStringLiteral("Bookie B"),
                                     QStringLiteral("Exchange")};
        for (int b = 1; b <= bookies.size(); ++b) {
            insertRef(QStringLiteral("insert into bookies values (:1,:2,:3,:4,:5)"),
                      {b, bookies.at(b - 1), QStringLiteral("https://example.com"), b == 3 ? 5 : 0,
                       b == 3 ? 1 : 0});
        }
        // Two accounts at the first bookmaker, one at each of the others.
        const Account accounts[] = {{1, 1}, {1, 2}, {2, 3}, {3, 4}};
        for (const Account& a : accounts) {
            insertRef(QStringLiteral("insert into accounts values (:1,:2,:3,:4,:5,:6,1)"),
                      {a.id, QStringLiteral("Account %1").arg(a.id), a.bookie, 1, QString(), 100000.0});
            m_accounts << a;
        }
    }

    BetRecord row(int id, int type, const Account& account, double stake)
    {
        BetRecord b;
        b.id = id;
        b.sportId = m_sport;
        b.date = QDate(2020, 1, 1).addDays(id % 1800);
        b.team1Id = 1 + int(uniform(0, 20));
        // Home teams come from 1-20 and away teams from 21-40, so no event pits a team against
        // itself.
        b.team2Id = 21 + int(uniform(0, 20));
        b.champId = m_champ;
        b.baseId = m_base;
        b.type = type;
        b.bookieId = account.bookie;
        b.accountId = account.id;
        b.odds = cents(uniform(1.2, 4.0));
        b.stake = stake;
        b.profileId = m_profile;
        return b;
    }

    // Mostly wins and losses, now and then a return or a half result.
    double outcome(double odds)
    {
        const double r = uniform(0, 1);
        if (r < 0.45) {
            return odds;
        }
        if (r < 0.85) {
            return 0;
        }
        if (r < 0.92) {
            return 1;
        }
        // The returned value becomes the bet's outcome: 45% the odds, 40% zero, 7% one, 4% a half
        // win and 4% 0.5. With odds 2.4, a half win gives (2.4 - 1) * 0.5 + 1 = 1.7.
        return r < 0.96 ? (odds - 1) * 0.5 + 1 : 0.5;
    }

    // The truncated draw from [0, 4) picks any of the four accounts.
    const Account& anyAccount() { return m_accounts.at(int(uniform(0, m_accounts.size()))); }

    void single(int id)
    {
        const Account& account = anyAccount();
        BetRecord b = row(id, BetSingle, account, cents(uniform(10, 200)));
        // Only singles on the third bookmaker get a side (back 70%, lay 30%) and a commission of
        // 5.
        if (account.bookie == 3) {
            b.side = uniform(0, 1) < 0.7 ? SideBack : SideLay;
            b.commission = 5;
        }
        b.outcome = outcome(b.odds);
        InsertBetRecord(m_db, b);
    }

    void multiLeg(int id, int type, int legs, int k)
    {
        // Picks only from the first three accounts, which belong to bookmakers 1 and 2.
        const Account& account = m_accounts.at(int(uniform(0, 3)));
        const double stake = cents(uniform(10, 100));
        for (int leg = 0; leg < legs; ++leg) {
            BetRecord b = row(id, type, account, stake);
            b.odds = cents(uniform(1.2, 2.5));
            // Legs of an accumulator win more often than single bets.
            b.outcome = uniform(0, 1) < 0.75 ? b.odds : outcome(b.odds);
            b.systemK = k;
            b.leg = leg;
            InsertBetRecord(m_db, b);
        }
    }

    void surebet(int id, int legs)
    {
        // Exactly one leg of each surebet wins, and the others get zero.
        const int winner = int(uniform(0, legs));
        for (int leg = 0; leg < legs; ++leg) {
            BetRecord b =
                row(id, BetSurebet, m_accounts.at((id + leg) % m_accounts.size()), cents(uniform(50, 150)));
            b.outcome = leg == winner ? b.odds : 0;
            b.leg = leg;
            InsertBetRecord(m_db, b);
        }
    }

    Database& m_db;
    std::mt19937 m_random;
    int m_sport = 0, m_champ = 0, m_base = 0, m_profile = 0;
    QVector<Account> m_accounts;
};

} // namespace

void InsertDecidedBets(Database& db, int count, unsigned seed)
{
    Transaction tx = db.transaction();
    BetGenerator(db, seed).insert(count);
    tx.commit();
}
