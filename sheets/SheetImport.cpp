/*
 * Classifies each sheet bet as refused, duplicate or ready to import, then saves the ready ones. A
 * single counts as a duplicate when its key matches one built from the singles already stored
 * (storedSingles, draftKey). Names collects the sport, championship, team and market names the
 * imported legs would add, with the closest stored names. PlanSheetImport does this as a dry run.
 * ImportSheetBets does it inside one transaction: it records the chosen aliases, optionally
 * snapshots account balances after a settlement pass, saves each bet, settles again and sets
 * changed balances back before committing. Each run shares one per-name bookmaker cache across its
 * draftKey calls.
 */
#include "sheets/SheetImport.h"

#include "core/StoredCodes.h"
#include "core/TypedNames.h"
#include "db/Database.h"
#include "db/RawQuery.h"
#include "journal/BetCodes.h"
#include "journal/BetSaver.h"
#include "journal/Settlement.h"
#include "money/AccountBalance.h"
#include "journal/AccountLookup.h"
#include "refdata/RefEntries.h"
#include "refdata/RefMerge.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace
{
QString folded(const QString& s)
{
    // Trims and case-folds, so names that differ only in surrounding spaces or letter case give
    // the same key part.
    return s.trimmed().toCaseFolded();
}

// What makes two singles the same bet: day, teams, market, odds and stake as stored.
QString betKey(const QDate& date, const QString& team1, const QString& team2, const QString& market,
               double odds, double stake)
{
    // Odds are fixed to four decimals and stake to two, so odds 1.95 with stake 10 become "1.9500"
    // and "10.00" in both stored and drafted keys.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(date.toString(Qt::ISODate), folded(team1), folded(team2), folded(market),
             QString::number(odds, 'f', 4), QString::number(stake, 'f', 2));
}

QSet<QString> storedSingles(Database& db)
{
    QSet<QString> keys;
    // The left joins keep a single whose team or market id has no matching row.
    RawQuery q(
        db,
        QStringLiteral("select b.date_bet, t1.name_team, t2.name_team, s.name_base, b.odds_bet, b.stake_bet "
                       "from bets b left join teams t1 on t1.id_team = b.id_team1_bet "
                       "left join teams t2 on t2.id_team = b.id_team2_bet "
                       "left join bases s on s.id_base = b.id_base_bet where b.id_type_bet = :1"),
        {int(BetSingle)});
    while (q.next()) {
        keys.insert(betKey(q.date(0), q.text(1), q.text(2), q.text(3), q.real(4), q.real(5)));
    }
    return keys;
}

// The key of a single as it would be stored: an exchange bet's odds and stake folded with its
// commission.
QString draftKey(Database& db, const BetDraft& d, QHash<QString, std::optional<BookieInfo>>* bookies)
{
    // Needs at least one leg. ImportSheetBets checks the legs are not empty first, and
    // PlanSheetImport calls this only after CheckBetDraft accepted the draft.
    const DraftLeg& leg = d.legs.first();
    double odds = leg.odds.decimal;
    double stake = d.money.stake;
    // Only a bet with a side can fold commission. Each bookmaker name is looked up once per run,
    // and a name not found is cached as empty so it is not queried again.
    if (d.money.side != SideNone) {
        const QString name = d.money.bookie.name;
        if (!bookies->contains(name)) {
            bookies->insert(name, FindBookie(db, name));
        }
        const std::optional<BookieInfo> b = bookies->value(name);
        // The row's own commission wins over the bookmaker's stored rate. Folding makes the key
        // match how an exchange single is stored, so a re-imported exchange row is found as a
        // duplicate.
        if (b && b->exchange) {
            const OddsStake f =
                FoldCommission(d.money.side, odds, stake, d.money.commission.value_or(b->commission));
            odds = f.odds;
            stake = f.stake;
        }
    }
    return betKey(d.date, leg.event.team1.name, leg.event.team2.name, leg.event.base.name, odds, stake);
}

// The stored names of each vocabulary, by sport, read once.
class Names
{
public:
    explicit Names(Database& db)
    {
        // Sports are read first, giving the name-to-id map that groups every other vocabulary's
        // names by sport id.
        RawQuery sports(db, QStringLiteral("select id_sport, name_sport from sports"), {});
        while (sports.next()) {
            m_sportIds.insert(sports.text(1), sports.integer(0));
            m_sports.add(sports.text(1));
        }
        read(db, QStringLiteral("select id_sport_champ, name_champ from champs"), &m_champs);
        read(db, QStringLiteral("select id_sport_team, name_team from teams"), &m_teams);
        read(db, QStringLiteral("select id_sport_base, name_base from bases"), &m_bases);
    }

    // Appends to out each name of the event not yet stored, at most once per run. An event with no
    // sport reports nothing.
    void note(const DraftEvent& e, QList<SheetNewName>* out)
    {
        const QString sport = e.sport.name.trimmed();
        if (sport.isEmpty()) {
            return;
        }
        const int sportId = m_sportIds.value(sport, 0);
        // A sport not stored has id 0, so its other names are looked up in the group for 0, which
        // operator[] creates empty when absent.
        if (sportId == 0) {
            add(SheetNewName::Sport, sport, QString(), m_sports, out);
        }
        add(SheetNewName::Championship, e.champ.name.trimmed(), sport, m_champs[sportId], out);
        add(SheetNewName::Team, e.team1.name.trimmed(), sport, m_teams[sportId], out);
        add(SheetNewName::Team, e.team2.name.trimmed(), sport, m_teams[sportId], out);
        add(SheetNewName::Market, e.base.name.trimmed(), sport, m_bases[sportId], out);
    }

private:
    // One vocabulary's names under one sport: a list for the closest-name search, a set for
    // the look-up every imported leg makes.
    struct Stored {
        QStringList list;
        QSet<QString> set;
        void add(const QString& name)
        {
            list << name;
            set.insert(name);
        }
    };

    static void read(Database& db, const QString& sql, QHash<int, Stored>* into)
    {
        RawQuery q(db, sql, {});
        while (q.next()) {
            (*into)[q.integer(0)].add(q.text(1));
        }
    }

    void add(SheetNewName::Kind kind, const QString& name, const QString& sport, const Stored& stored,
             QList<SheetNewName>* out)
    {
        // The trimmed name is compared exactly with the stored text, so a stored name differing
        // only in case is still reported as new.
        if (name.isEmpty() || stored.set.contains(name)) {
            return;
        }
        // The key of kind, sport and name reports each new name once, so a team named on ten rows
        // appears once.
        QString key = QString::number(int(kind));
        key += QLatin1Char('|') + sport + QLatin1Char('|') + name;
        if (m_reported.contains(key)) {
            return;
        }
        m_reported.insert(key);
        // The closest-name search only looks at the same vocabulary under the same sport.
        out->append({kind, name, sport, ClosestNames(name, stored.list)});
    }

    QHash<QString, int> m_sportIds;
    Stored m_sports;
    QHash<int, Stored> m_champs, m_teams, m_bases;
    QSet<QString> m_reported;
};

QList<int> accountIds(Database& db)
{
    QList<int> ids;
    RawQuery q(db, QStringLiteral("select id_account from accounts"), {});
    while (q.next()) {
        ids << q.integer(0);
    }
    return ids;
}

// Adds the name under its sport and merges it into the stored target, so that looking the name
// up finds the target.
void recordAlias(Database& db, const SheetAlias& alias)
{
    int sportId = 0;
    // A sport alias is looked up under sport id 0. Any other kind is looked up under its sport,
    // following that sport's alias to the entry it stands for. A sport that is not found drops the
    // alias.
    if (alias.kind != SheetNewName::Sport) {
        const std::optional<RefEntry> sport = FindEntry(db, Vocabulary::Sports, 0, alias.sport.trimmed());
        if (!sport) {
            return;
        }
        sportId = sport->aliasOf != 0 ? sport->aliasOf : sport->id;
    }
    const Vocabulary vocabulary = VocabularyOf(alias.kind);
    const std::optional<RefEntry> target = FindEntry(db, vocabulary, sportId, alias.target.trimmed());
    // Nothing is done if the target is missing or the name already exists, so recording the same
    // alias twice adds nothing.
    if (!target || FindEntry(db, vocabulary, sportId, alias.name.trimmed())) {
        return;
    }
    const AddResult added = AddEntry(db, vocabulary, sportId, alias.name.trimmed());
    if (added.refusal == NameChangeRefusal::None) {
        // When the target is itself an alias, the new entry is merged into the entry it stands
        // for.
        MergeEntry(db, vocabulary, added.id, target->aliasOf != 0 ? target->aliasOf : target->id);
    }
}

double storedBalance(Database& db, int accountId)
{
    RawQuery q(db, QStringLiteral("select money_account from accounts where id_account = :1"), {accountId});
    // An account with no row reads as zero.
    return q.next() ? q.real(0) : 0.0;
}
} // namespace

int SheetPlan::count(SheetBetState state) const
{
    return int(std::count_if(bets.cbegin(), bets.cend(),
                             [state](const SheetPlanBet& b) { return b.state == state; }));
}

SheetPlan PlanSheetImport(Database& db, const QList<SheetBet>& bets)
{
    SheetPlan plan;
    plan.bets.reserve(bets.size());
    const QSet<QString> stored = storedSingles(db);
    QHash<QString, std::optional<BookieInfo>> bookies;
    Names names(db);
    DraftLookups lookups;
    // Unlike the import, every bet that was not already refused is checked here, so check refusals
    // show in the dry run. Names are noted only for bets that would import.
    for (const SheetBet& bet : bets) {
        SheetPlanBet p;
        p.bet = bet;
        if (bet.refused()) {
            p.state = SheetBetState::Refused;
        } else {
            const DraftResult checked = CheckBetDraft(db, bet.draft, &lookups);
            if (!checked.saved()) {
                p.state = SheetBetState::Refused;
                p.bet.refusal = SheetRowRefusal::Checks;
                p.bet.draftRefusal = checked.refusal;
            } else if (bet.draft.type == BetSingle && stored.contains(draftKey(db, bet.draft, &bookies))) {
                p.state = SheetBetState::Duplicate;
            } else {
                for (const DraftLeg& leg : bet.draft.legs) {
                    names.note(leg.event, &plan.newNames);
                }
            }
        }
        plan.bets << p;
    }
    return plan;
}

SheetImportResult ImportSheetBets(Database& db, const QList<SheetBet>& bets,
                                  const SheetImportOptions& options)
{
    SheetImportResult result;
    SheetPlan& plan = result.plan;
    // What is stored before the import: the singles the rows are compared with, and the names
    // the new ones are reported against.
    const QSet<QString> stored = storedSingles(db);
    QHash<QString, std::optional<BookieInfo>> bookies;
    Names names(db);
    int total = 0;
    plan.bets.reserve(bets.size());
    for (const SheetBet& bet : bets) {
        SheetPlanBet p;
        p.bet = bet;
        if (bet.refused()) {
            p.state = SheetBetState::Refused;
        } else if (bet.draft.type == BetSingle && !bet.draft.legs.isEmpty() &&
                   stored.contains(draftKey(db, bet.draft, &bookies))) {
            p.state = SheetBetState::Duplicate;
        } else {
            // total is fixed before saving and is the figure progress reports. A bet later refused
            // by its save still counts in it.
            ++total;
        }
        plan.bets << p;
    }
    // Aliases, saves, settlement and balance resets all run in this transaction, and it is
    // committed only at the end.
    Transaction tx = db.transaction();
    for (const SheetAlias& alias : options.aliases) {
        // Aliases are recorded before any save, so bets naming them are saved under their targets.
        recordAlias(db, alias);
    }
    QHash<int, double> before;
    if (options.keepBalances) {
        // The bets already due are booked first, as any save would book them, so that only
        // what the imported bets move is set back.
        SettleBets(db);
        for (int id : accountIds(db)) {
            before.insert(id, storedBalance(db, id));
        }
    }
    // Each bet is checked once, by its save (a refused save writes nothing); once a refusal
    // dooms the import, the rest are only checked, for the report.
    DraftLookups lookups;
    // A row refused while reading already dooms the import unless skipRefused is set. In that case
    // every later bet is only checked.
    bool refused = plan.count(SheetBetState::Refused) > 0;
    int done = 0;
    for (SheetPlanBet& p : plan.bets) {
        if (p.state != SheetBetState::Import) {
            continue;
        }
        // Re-evaluated for each bet: once a save is refused without skipRefused, the bets after it
        // are only checked.
        const bool saving = !refused || options.skipRefused;
        const DraftResult r =
            saving ? SaveBetDraft(db, p.bet.draft, &lookups) : CheckBetDraft(db, p.bet.draft, &lookups);
        if (!r.saved()) {
            p.state = SheetBetState::Refused;
            p.bet.refusal = SheetRowRefusal::Checks;
            p.bet.draftRefusal = r.refusal;
            refused = true;
            continue;
        }
        // Read only: the legs stay shared with the caller's bets, not copied for each one.
        for (const DraftLeg& leg : std::as_const(p.bet.draft.legs)) {
            names.note(leg.event, &plan.newNames);
        }
        if (!saving) {
            continue;
        }
        p.betId = r.betId;
        ++done;
        // On cancel every betId is cleared, so the result shows no saved bet, and the function
        // returns before the commit.
        if (options.progress && !options.progress(done, total)) {
            for (SheetPlanBet& other : plan.bets) {
                other.betId = 0;
            }
            result.status = SheetImportStatus::Cancelled;
            return result;
        }
    }
    if (refused && !options.skipRefused) {
        for (SheetPlanBet& other : plan.bets) {
            other.betId = 0;
        }
        result.status = SheetImportStatus::Refused;
        return result;
    }
    // No bet was saved: the status stays Nothing and the function returns before the commit.
    if (done == 0) {
        return result;
    }
    // This settlement pass books the outcomes of the new bets, and its booking count is reported.
    result.booked = SettleBets(db).booked;
    // before is filled only with keepBalances. Only an account whose balance moved is corrected:
    // 100 before and 90 after a stake of 10 is set back to 100.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (storedBalance(db, it.key()) != it.value()) {
            CorrectAccountBalance(db, it.key(), it.value());
        }
    }
    tx.commit();
    result.saved = done;
    result.status = SheetImportStatus::Saved;
    return result;
}

Vocabulary VocabularyOf(SheetNewName::Kind kind)
{
    // Market and any value outside the enum both fall through to Markets after the switch.
    switch (kind) {
    case SheetNewName::Sport:
        return Vocabulary::Sports;
    case SheetNewName::Championship:
        return Vocabulary::Championships;
    case SheetNewName::Team:
        return Vocabulary::Teams;
    case SheetNewName::Market:
        break;
    }
    return Vocabulary::Markets;
}
