/*
 * Plans and then records an import of closing odds. PlanClosingImport only reads: it loads the
 * stored teams with their aliases, indexes the file's rows by date and by the pair of team ids
 * they name, then walks the stored bet rows from the day before the file's first date to the day
 * after its last. Each bet row is matched to one file row of its own day or a neighbouring day,
 * and to the outcome its market's name stands for. ApplyClosingImport then writes the plan's
 * matches through SetClosingOdds in one transaction, so the plan must come from the same journal
 * shortly before.
 */
#include "journal/ClosingImport.h"

#include "db/Database.h"
#include "core/TypedNames.h"
#include "db/RawQuery.h"
#include "journal/ClosingOdds.h"

#include <QSet>
#include <algorithm>

namespace
{
// Trimmed and case-folded, so " Home Win" and "home win" give one key; both the team index and the
// market table compare names this way.
QString Folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// The stored teams by folded name: each name stands for the team an alias points to.
struct Teams {
    // A set, because several stored teams can fold to one name; each entry is the id the team's
    // alias points to when it has one, else the team's own id, so an alias and its target resolve
    // to the same id.
    QHash<QString, QSet<int>> byName;
    // The stored spellings, unfolded, from which the closest names to an unknown team are
    // suggested.
    QStringList names;

    explicit Teams(Database& db)
    {
        RawQuery q(db, QStringLiteral("select id_team, name_team, id_subst_team from teams"), {});
        while (q.next()) {
            // A null or zero alias means the team stands for itself.
            const int alias = q.isNull(2) ? 0 : q.integer(2);
            const QString name = q.text(1);
            byName[Folded(name)].insert(alias > 0 ? alias : q.integer(0));
            names.append(name);
        }
    }

    QStringList closest(const QString& name) const { return ClosestNames(name, names); }
};

// One stored bet row (a bet and its leg) with the name of its market, as read for matching.
struct StoredRow {
    int betId = 0;
    int leg = 0;
    QDate date;
    int team1 = 0;
    int team2 = 0;
    QString market;
};

// Packs an ordered pair of ids into 64 bits, first id high: (3, 7) gives 3·2^32 + 7 = 12884901895,
// which differs from (7, 3), so home and away must match the stored team order. Each id goes
// through quint32 first so that a negative id cannot spread its sign bits over the high half.
quint64 PairKey(int team1, int team2)
{
    return (quint64(quint32(team1)) << 32) | quint32(team2);
}
} // namespace

// Decoded as UTF-8 because some of the names are Cyrillic; the list keeps the table's order.
QList<QPair<QString, ClosingOutcome>> DefaultMarketNames()
{
    const struct {
        const char* name;
        ClosingOutcome outcome;
    } names[] = {
        {"1", ClosingOutcome::Home},
        {"home", ClosingOutcome::Home},
        {"home win", ClosingOutcome::Home},
        {"п1", ClosingOutcome::Home},
        {"победа 1", ClosingOutcome::Home},
        {"x", ClosingOutcome::Draw},
        {"draw", ClosingOutcome::Draw},
        {"х", ClosingOutcome::Draw},
        {"ничья", ClosingOutcome::Draw},
        {"2", ClosingOutcome::Away},
        {"away", ClosingOutcome::Away},
        {"away win", ClosingOutcome::Away},
        {"п2", ClosingOutcome::Away},
        {"победа 2", ClosingOutcome::Away},
        {"over 2.5", ClosingOutcome::Over25},
        {"total over 2.5", ClosingOutcome::Over25},
        {"тб 2.5", ClosingOutcome::Over25},
        {"тотал больше 2.5", ClosingOutcome::Over25},
        {"больше 2.5", ClosingOutcome::Over25},
        {"under 2.5", ClosingOutcome::Under25},
        {"total under 2.5", ClosingOutcome::Under25},
        {"тм 2.5", ClosingOutcome::Under25},
        {"тотал меньше 2.5", ClosingOutcome::Under25},
        {"меньше 2.5", ClosingOutcome::Under25},
    };
    QList<QPair<QString, ClosingOutcome>> list;
    for (const auto& n : names) {
        list.append({QString::fromUtf8(n.name), n.outcome});
    }
    return list;
}

MarketOutcomes MarketOutcomes::defaults()
{
    MarketOutcomes m;
    for (const auto& [name, outcome] : DefaultMarketNames()) {
        m.set(name, outcome);
    }
    return m;
}

// A second name that folds to the same key replaces the outcome stored before.
void MarketOutcomes::set(const QString& market, ClosingOutcome outcome)
{
    m_outcomes.insert(Folded(market), outcome);
}

std::optional<ClosingOutcome> MarketOutcomes::outcomeOf(const QString& market) const
{
    const auto it = m_outcomes.constFind(Folded(market));
    return it == m_outcomes.cend() ? std::nullopt : std::optional<ClosingOutcome>(*it);
}

ClosingImportPlan PlanClosingImport(Database& db, const QList<ClosingRow>& rows,
                                    const MarketOutcomes& markets)
{
    ClosingImportPlan plan;
    // Returns before reading the teams, and before rows.first() below, which needs at least one
    // row.
    if (rows.isEmpty()) {
        return plan;
    }
    const Teams teams(db);
    // The file's rows by day and by the pair of stored teams they name.
    QHash<QDate, QHash<quint64, QList<int>>> byDay;
    QSet<QString> reported;
    // The file's earliest and latest dates, which bound the bets read below.
    QDate first = rows.first().date, last = first;
    for (int r = 0; r < rows.size(); ++r) {
        const ClosingRow& row = rows[r];
        first = std::min(first, row.date);
        last = std::max(last, row.date);
        // A name no stored team bears gives an empty set, so that row is indexed under no pair and
        // can match no bet.
        const QSet<int> homes = teams.byName.value(Folded(row.home));
        const QSet<int> aways = teams.byName.value(Folded(row.away));
        // Each unknown name is reported once, at the first row naming it, however many rows name
        // it.
        for (const QString& name : {row.home, row.away}) {
            if (!teams.byName.contains(Folded(name)) && !reported.contains(Folded(name))) {
                reported.insert(Folded(name));
                plan.unknownTeams.append({name, row.line, teams.closest(name)});
            }
        }
        // A row whose names resolve to several ids is indexed under every pair: home ids {4, 9}
        // and away id {12} file it under (4, 12) and (9, 12) on its date.
        for (const int home : homes) {
            for (const int away : aways) {
                byDay[row.date][PairKey(home, away)].append(r);
            }
        }
    }
    // Keyed by the row's index in `rows`; the value counts the bet rows that took that row's
    // close.
    QHash<int, int> givenTo; // row → bet rows it gave its close to
    // The range runs from the day before the file's first date up to, but not including, two days
    // after its last, so every bet that a row's day-before or day-after window can reach is read;
    // results come in bet and leg order, the order the matches take.
    RawQuery q(
        db,
        QStringLiteral("select id_bet, param3_bet, date_bet, id_team1_bet, id_team2_bet, name_base "
                       "from bets left join bases on bases.id_base=bets.id_base_bet "
                       "where date_bet>=:1 and date_bet<:2 and id_type_bet<>5 order by id_bet, param3_bet"),
        {first.addDays(-1).toString(Qt::ISODate), last.addDays(2).toString(Qt::ISODate)});
    while (q.next()) {
        const StoredRow bet{q.integer(0), q.integer(1), q.date(2), q.integer(3), q.integer(4), q.text(5)};
        QList<int> candidates;
        // Gathers the rows of the bet's own date and of the dates one day either side that name
        // its two teams in its order.
        for (int shift = -1; shift <= 1; ++shift) {
            candidates += byDay.value(bet.date.addDays(shift)).value(PairKey(bet.team1, bet.team2));
        }
        UnmatchedBet unmatched{bet.betId, bet.leg, UnmatchedBet::Why::NoMatch};
        const std::optional<ClosingOutcome> outcome = markets.outcomeOf(bet.market);
        // Bets read only because of the extra day at either end, and bets whose market stands for
        // no outcome, are left out of the list when nothing matched them.
        if (candidates.isEmpty()) {
            // Only the bets of the file's own days and markets are worth naming.
            if (outcome && bet.date >= first && bet.date <= last) {
                plan.unmatched.append(unmatched);
            }
            continue;
        }
        // Ambiguity is checked before the market, so a bet with two candidate rows is reported as
        // SeveralRows even when its market stands for no outcome.
        if (candidates.size() > 1) {
            unmatched.why = UnmatchedBet::Why::SeveralRows;
        } else if (!outcome) {
            unmatched.why = UnmatchedBet::Why::NoOutcome;
        } else if (rows[candidates.first()].odds[size_t(*outcome)] <= 0) {
            unmatched.why = UnmatchedBet::Why::NoPrice;
        } else {
            const ClosingRow& row = rows[candidates.first()];
            plan.matches.append({bet.betId, bet.leg, row.line, row.odds[size_t(*outcome)]});
            ++givenTo[candidates.first()];
            continue;
        }
        plan.unmatched.append(unmatched);
    }
    // QHash gives no order, hence the sort that follows, which puts the lines in file order.
    for (auto it = givenTo.cbegin(); it != givenTo.cend(); ++it) {
        if (it.value() > 1) {
            plan.rowsMatchingSeveral.append(rows[it.key()].line);
        }
    }
    std::sort(plan.rowsMatchingSeveral.begin(), plan.rowsMatchingSeveral.end());
    return plan;
}

std::optional<int> ApplyClosingImport(Database& db, const ClosingImportPlan& plan, const QString& source,
                                      const QDate& today, const ClosingImportProgress& progress)
{
    const int total = int(plan.matches.size());
    // Asked once before anything is written; declining here returns before a transaction is
    // opened.
    if (progress && !progress(0, total)) {
        return std::nullopt;
    }
    Transaction tx = db.transaction();
    int recorded = 0;
    for (const ClosingMatch& m : plan.matches) {
        // SetClosingOdds refuses both odds out of range and a row that is gone; either refusal
        // becomes a DbError naming the bet and leg, and the guard rolls back.
        if (SetClosingOdds(db, {m.betId, m.leg, m.odds, source, today}) != ClosingOddsRefusal::None) {
            // The plan was made from this journal a moment ago; a row gone since fails the whole.
            throw DbError(QStringLiteral("bets.id_bet = %1, param3_bet = %2").arg(m.betId).arg(m.leg));
        }
        ++recorded;
        // Left without commit, the guard takes back every close recorded so far.
        if (progress && !progress(recorded, total)) {
            return std::nullopt;
        }
    }
    // Reached only when every match was recorded and the progress never declined.
    tx.commit();
    return recorded;
}
