/*
 * Fills an open database with a reproducible sample world. One Generator first inserts sports with
 * their championships, rounds, teams and markets, plus profiles, then bookmakers with their
 * accounts, then daily currency rates, and last the bets. Every bet draws its references from the
 * ids kept in its World. All randomness comes from one mt19937 seeded from the options, so the
 * same seed, options and starting database give the same rows. Decided rows get their payment from
 * SettleRow, SettleExpress or SettleSystem. GenerateDatabase wraps all of this around a newly
 * created file and removes the file again on a database error.
 */
#include "tools/GenerateBets.h"

#include "db/Database.h"
#include "db/Placeholders.h"
#include "db/Schema.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "journal/Settlement.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{

// Ids inserted for one sport. tours[i] holds the four rounds of champs[i], so a leg's round always
// belongs to its championship.
struct Sport {
    int id = 0;
    std::vector<int> champs;
    std::vector<std::vector<int>> tours; // per championship
    std::vector<int> teams;
    std::vector<int> bases;
};

// An account with its bookmaker's id, exchange flag and commission, copied so that bets need no
// lookups.
struct Account {
    int id = 0;
    int bookie = 0;
    bool exchange = false;
    double commission = 0;
};

// Everything later steps pick from. It is filled by makeReferences and makeMoney and not changed
// afterwards, so references into its vectors stay valid.
struct World {
    std::vector<Sport> sports;
    std::vector<int> profiles;
    std::vector<Account> accounts;
};

// Holds the database, a copy of the options, the random engine and the World. run must be called
// once, in its own order.
class Generator
{
public:
    Generator(Database& db, const GenerateOptions& options)
        : m_db(db), m_options(options), m_rng(options.seed)
    {
    }

    // makeBets needs the sports, profiles and accounts already in m_world, so the reference and
    // money steps must come first.
    void run()
    {
        makeReferences();
        makeMoney();
        makeRates();
        makeBets();
    }

private:
    // n must be at least 1. The result lies in 0 … n-1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
    bool chance(double p) { return uniform(0, 1) < p; }
    // The vector must not be empty.
    template <typename T> const T& any(const std::vector<T>& v)
    {
        return v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
    }

    // The new id goes first and the values follow in the table's column order, because the insert
    // names no columns. For sports, {name, 0} becomes (id, name, 0) with three placeholders.
    int insertNamed(const QString& table, const QString& key, const QVariantList& values)
    {
        const int id = m_db.nextId(table, key);
        QVariantList all{id};
        all += values;
        m_db.exec(QStringLiteral("insert into %1 values (%2)")
                      .arg(table, PlaceholderList(1, static_cast<int>(all.size()))),
                  all);
        return id;
    }

    void makeReferences()
    {
        const QStringList sportNames = {QStringLiteral("Football"),   QStringLiteral("Tennis"),
                                        QStringLiteral("Basketball"), QStringLiteral("Ice hockey"),
                                        QStringLiteral("Volleyball"), QStringLiteral("Handball"),
                                        QStringLiteral("Baseball"),   QStringLiteral("Снукер")};
        const QStringList marketNames = {QStringLiteral("1X2"),      QStringLiteral("Total over 2.5"),
                                         QStringLiteral("Handicap"), QStringLiteral("Both to score"),
                                         QStringLiteral("Winner"),   QStringLiteral("Total under 2.5")};
        // 8 sports, each with 10 championships of 4 rounds (40 rounds), 40 teams and 6 markets.
        for (const QString& name : sportNames) {
            Sport s;
            s.id = insertNamed(QStringLiteral("sports"), QStringLiteral("id_sport"), {name, 0});
            for (int c = 1; c <= 10; ++c) {
                const int champ = insertNamed(QStringLiteral("champs"), QStringLiteral("id_champ"),
                                              {s.id, QStringLiteral("%1 league %2").arg(name).arg(c), 0});
                s.champs.push_back(champ);
                std::vector<int> tours;
                for (int t = 1; t <= 4; ++t) {
                    tours.push_back(insertNamed(QStringLiteral("tours"), QStringLiteral("id_tour"),
                                                {champ, QStringLiteral("Round %1").arg(t), 0}));
                }
                s.tours.push_back(tours);
            }
            // Team names use the sport's first four letters, e.g. "Foot team 7".
            for (int t = 1; t <= 40; ++t) {
                s.teams.push_back(
                    insertNamed(QStringLiteral("teams"), QStringLiteral("id_team"),
                                {s.id, QStringLiteral("%1 team %2").arg(name.left(4)).arg(t), 0}));
            }
            for (const QString& market : marketNames) {
                s.bases.push_back(
                    insertNamed(QStringLiteral("bases"), QStringLiteral("id_base"), {s.id, market, 0}));
            }
            m_world.sports.push_back(s);
        }
        // Three profiles, one of which each bet picks at random.
        for (const QString& name :
             {QStringLiteral("Main"), QStringLiteral("Value"), QStringLiteral("Tipster")}) {
            m_world.profiles.push_back(
                insertNamed(QStringLiteral("profiles"), QStringLiteral("id_profile"), {name, 0}));
        }
    }

    void makeMoney()
    {
        struct Book {
            const char* name;
            bool exchange;
            double commission;
            const char* currency;
        };
        const Book books[] = {{"Alpha Bet", false, 0, "USD"},   {"Bravo", false, 0, "EUR"},
                              {"Citybet", false, 0, "GBP"},     {"Delta", false, 0, "RUB"},
                              {"Echo Sports", false, 0, "USD"}, {"Foxtrot", false, 0, "EUR"},
                              {"Exchange One", true, 5, "GBP"}, {"Exchange Two", true, 2, "USD"}};
        // Each of the 8 bookmakers gets two accounts, giving 16 in all. Four of them are exchange
        // accounts with 5 or 2 commission. The currency id comes from the seeded currencies by
        // symbol.
        for (const Book& b : books) {
            const int bookie =
                insertNamed(QStringLiteral("bookies"), QStringLiteral("id_bookie"),
                            {QString::fromLatin1(b.name), QStringLiteral("https://example.com"), b.commission,
                             b.exchange ? 1 : 0});
            const int currency = toInt(
                m_db.scalar(QStringLiteral("select id_currency from currencies where symbol_currency=:1"),
                            {QString::fromLatin1(b.currency)}));
            for (int n = 1; n <= 2; ++n) {
                Account a;
                a.bookie = bookie;
                a.exchange = b.exchange;
                a.commission = b.commission;
                a.id = insertNamed(QStringLiteral("accounts"), QStringLiteral("id_account"),
                                   {QStringLiteral("%1 #%2").arg(QString::fromLatin1(b.name)).arg(n), bookie,
                                    currency, QString(), 1000.0, 1});
                m_world.accounts.push_back(a);
            }
        }
    }

    void makeRates()
    {
        // A random walk of every currency's rouble rate, one block per day over the period.
        std::vector<double> rates;
        // Currency ids are written as position in seedCurrencies plus one, and each walk starts
        // from the seeded rate. Every day of the period gets one row per currency.
        for (const Schema::SeedCurrency& c : Schema::seedCurrencies()) {
            rates.push_back(c.rate);
        }
        const QDate first = firstDay();
        for (QDate day = first; day <= m_options.lastDay; day = day.addDays(1)) {
            for (size_t i = 0; i < rates.size(); ++i) {
                if (i != 3) { // the rouble stays 1
                    rates[i] *= 1.0 + uniform(-0.004, 0.004);
                }
                m_db.exec(QStringLiteral("insert into kurs values (1,:1,:2,:3)"),
                          {day, static_cast<int>(i + 1), rates[i]});
            }
        }
    }

    // The period ends on lastDay and spans `years` whole years. For lastDay 2024-03-01 and 5 years
    // it starts on 2019-03-02.
    QDate firstDay() const { return m_options.lastDay.addYears(-m_options.years).addDays(1); }

    // A settled outcome at the given odds: mostly wins and losses, some returns and halves.
    double settledOutcome(double odds)
    {
        const double r = uniform(0, 1);
        // At odds 2.0 the win chance is 0.475. r below 0.475 gives code 1, up to 0.515 code 3, up
        // to 0.535 code 4, up to 0.555 code 5, and anything higher code 2.
        const double winChance = 0.95 / odds;
        if (r < winChance) {
            return OutcomeValue(1, odds);
        }
        if (r < winChance + 0.04) {
            return OutcomeValue(3, odds);
        }
        if (r < winChance + 0.06) {
            return OutcomeValue(4, odds);
        }
        if (r < winChance + 0.08) {
            return OutcomeValue(5, odds);
        }
        return OutcomeValue(2, odds);
    }

    // The payment the settlement pass books for a decided row (single, surebet leg).
    static double rowPayment(const BetRecord& b)
    {
        // The profit SettleRow computes from stake, outcome, odds, side and commission. Callers
        // use it only for rows that are not pending.
        return SettleRow(SettledRow{b.stake, b.outcome, b.odds, b.side, b.commission})->profit;
    }

    BetRecord legOn(const Sport& s, int id, int type, const QDate& date)
    {
        BetRecord b;
        b.id = id;
        b.type = type;
        b.date = date;
        b.sportId = s.id;
        // The championship's index is kept so that the optional round (30 % of legs, else 0) comes
        // from that championship's rounds.
        const int c = pick(static_cast<int>(s.champs.size()));
        b.champId = s.champs[static_cast<size_t>(c)];
        b.tourId = chance(0.3) ? any(s.tours[static_cast<size_t>(c)]) : 0;
        b.team1Id = any(s.teams);
        // Redrawn until it differs from team1. In 5 % of draws the second team is 0.
        do {
            b.team2Id = chance(0.05) ? 0 : any(s.teams);
        } while (b.team2Id == b.team1Id);
        b.baseId = any(s.bases);
        b.prob = chance(0.3) ? std::round(uniform(20, 80)) : 0;
        // Odds fall in 1.2 … 4.5, rounded to cents, so 2.3456 becomes 2.35. The probability is set
        // on 30 % of legs, as a whole number in 20 … 80, and is otherwise 0.
        b.odds = std::round(uniform(1.2, 4.5) * 100) / 100;
        b.live = chance(0.2);
        b.profileId = any(m_world.profiles);
        return b;
    }

    void settle(BetRecord& b, bool pending)
    {
        b.outcome = pending ? OutcomePending : settledOutcome(b.odds);
        if (!pending) {
            // Only decided legs get a score, each side 0 … 4.
            b.result = QStringLiteral("%1:%2").arg(pick(5)).arg(pick(5));
        }
    }

    void makeBets()
    {
        const int days = static_cast<int>(firstDay().daysTo(m_options.lastDay)) + 1;
        // One day offset per bet, drawn uniformly over the period and sorted, so bet ids rise with
        // the date. With bets = 0 nothing is made.
        std::vector<int> offsets(static_cast<size_t>(m_options.bets));
        for (int& o : offsets) {
            o = pick(days);
        }
        std::sort(offsets.begin(), offsets.end());
        const QDate first = firstDay();
        int id = m_db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        for (int n = 0; n < m_options.bets; ++n, ++id) {
            const QDate date = first.addDays(offsets[static_cast<size_t>(n)]);
            // Recent means fewer than 10 days before lastDay, i.e. lastDay itself and the 9 days
            // before it.
            const bool recent = date.daysTo(m_options.lastDay) < 10;
            const bool pending = chance(m_options.pendingShare >= 0 ? m_options.pendingShare
                                        : recent                    ? 0.5
                                                                    : 0.01);
            // The mix is 55 % ordinary singles, 7 % exchange singles, 16 % expresses, 8 % systems,
            // 10 % surebets and 4 % bonuses. Every row of one bet shares its id.
            const double r = uniform(0, 1);
            if (r < 0.55) {
                makeSingle(id, date, pending, false);
            } else if (r < 0.62) {
                makeSingle(id, date, pending, true);
            } else if (r < 0.78) {
                makeCombination(id, BetExpress, date, pending);
            } else if (r < 0.86) {
                makeCombination(id, BetSystem, date, pending);
            } else if (r < 0.96) {
                makeSurebet(id, date, pending);
            } else {
                makeBonus(id, date);
            }
        }
    }

    // Redraws until it hits one of the 12 non-exchange accounts. The reference points into m_world
    // and stays valid.
    const Account& ordinaryAccount()
    {
        const Account* a = nullptr;
        do {
            a = &any(m_world.accounts);
        } while (a->exchange);
        return *a;
    }

    void makeSingle(int id, const QDate& date, bool pending, bool exchange)
    {
        BetRecord b = legOn(any(m_world.sports), id, BetSingle, date);
        const Account* a = exchange ? nullptr : &ordinaryAccount();
        // For exchange singles, accounts are drawn until one of the four exchange accounts comes
        // up.
        while (exchange && !a) {
            const Account& candidate = any(m_world.accounts);
            a = candidate.exchange ? &candidate : nullptr;
        }
        b.bookieId = a->bookie;
        b.accountId = a->id;
        b.stake = std::round(uniform(5, 200));
        if (exchange) {
            b.side = chance(0.5) ? SideBack : SideLay;
            b.commission = a->commission;
            // The stored odds and stake are those FoldCommission returns for the side and the
            // account's commission, so the row is settled at those figures.
            const OddsStake folded = FoldCommission(b.side, b.odds, b.stake, b.commission);
            b.odds = folded.odds;
            b.stake = folded.stake;
        }
        settle(b, pending);
        b.calc = !pending;
        b.payment = pending ? 0.0 : rowPayment(b);
        InsertBetRecord(m_db, b);
    }

    void makeCombination(int id, int type, const QDate& date, bool pending)
    {
        // Expresses have 2 … 6 legs and systems 3 … 6. For a system, k lies in 2 … legs-1, so 4
        // legs give k = 2 or 3.
        const int legs = type == BetExpress ? 2 + pick(5) : 3 + pick(4);
        const int k = type == BetSystem ? 2 + pick(legs - 2) : 0;
        const Account& a = ordinaryAccount();
        const double stake = std::round(uniform(5, 100));
        std::vector<BetRecord> rows;
        // A pending combination always has one chosen pending leg, and each other leg is pending
        // with 30 % chance. All legs share one account and one stake.
        const int pendingLeg = pending ? pick(legs) : -1;
        for (int leg = 0; leg < legs; ++leg) {
            BetRecord b = legOn(any(m_world.sports), id, type, date);
            b.leg = leg;
            b.systemK = k;
            b.bookieId = a.bookie;
            b.accountId = a.id;
            b.stake = stake;
            settle(b, leg == pendingLeg || (pending && chance(0.3)));
            rows.push_back(b);
        }
        QList<double> outcomes;
        for (const BetRecord& b : rows) {
            outcomes << b.outcome;
        }
        // Booked as the settlement pass books it.
        const std::optional<double> payment =
            type == BetExpress ? SettleExpress(stake, outcomes) : SettleSystem(stake, k, outcomes);
        // Every row carries the combination's whole payment. When the settlement gives no value,
        // the rows stay uncalculated with payment 0.
        for (BetRecord& b : rows) {
            b.calc = payment.has_value();
            b.payment = payment.value_or(0.0);
            InsertBetRecord(m_db, b);
        }
    }

    void makeSurebet(int id, const QDate& date, bool pending)
    {
        const Sport& s = any(m_world.sports);
        // All legs copy one event (date, championship, round, teams) and differ in market,
        // account, odds and stake.
        const BetRecord event = legOn(s, id, BetSurebet, date);
        const int legs = chance(0.8) ? 2 : 3;
        const int winner = pick(legs);
        int lastBookie = 0;
        for (int leg = 0; leg < legs; ++leg) {
            BetRecord b = event;
            b.leg = leg;
            b.baseId = any(s.bases);
            const Account* a = nullptr;
            // Redraws until the bookmaker differs from the previous leg's. This ends because the
            // ordinary accounts belong to six bookmakers, but in a three-leg surebet the first and
            // last legs may share one.
            do {
                a = &ordinaryAccount();
            } while (a->bookie == lastBookie);
            lastBookie = a->bookie;
            b.bookieId = a->bookie;
            b.accountId = a->id;
            b.odds = std::round(uniform(1.9, 3.2) * 100) / 100;
            b.stake = std::round(uniform(20, 300));
            const bool open = pending && leg == legs - 1;
            // Only the winning leg pays at its odds and the rest lose. When pending, only the last
            // leg stays open.
            b.outcome = open ? OutcomePending : (leg == winner ? b.odds : 0.0);
            b.result = open ? QString() : QStringLiteral("1:0");
            b.calc = !open;
            b.payment = open ? 0.0 : rowPayment(b);
            InsertBetRecord(m_db, b);
        }
    }

    void makeBonus(int id, const QDate& date)
    {
        BetRecord b = legOn(any(m_world.sports), id, BetBonus, date);
        const Account& a = ordinaryAccount();
        b.bookieId = a.bookie;
        b.accountId = a.id;
        // A bonus is always decided, whatever the pending draw: outcome 1 at odds 1, with the
        // payment equal to the stake.
        b.odds = 1;
        b.prob = 0;
        b.stake = std::round(uniform(10, 50));
        b.outcome = 1;
        b.calc = true;
        b.payment = b.stake;
        InsertBetRecord(m_db, b);
    }

    Database& m_db;
    GenerateOptions m_options;
    std::mt19937 m_rng;
    World m_world;
};

} // namespace

void GenerateBets(Database& db, const GenerateOptions& options)
{
    // The commit is reached only if every insert succeeded; an exception leaves before it.
    Transaction tx = db.transaction();
    Generator(db, options).run();
    tx.commit();
}

bool GenerateDatabase(const QString& path, const GenerateOptions& options, QString* error)
{
    // An existing file is never touched or overwritten. The error text is optional.
    if (QFileInfo::exists(path)) {
        if (error) {
            *error = QStringLiteral("The file \"%1\" exists already.").arg(path);
        }
        return false;
    }
    Database db;
    if (!db.create(path, error)) {
        return false;
    }
    try {
        Schema::createFresh(db);
        GenerateBets(db, options);
    } catch (const DbError& e) {
        // On a database error the half-filled file is closed and deleted, so only a complete
        // database is left at the path.
        db.close();
        QFile::remove(path);
        if (error) {
            *error = e.message();
        }
        return false;
    }
    return true;
}
