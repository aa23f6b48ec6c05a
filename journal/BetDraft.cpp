#include "journal/BetDraft.h"

#include "journal/ClosingOdds.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "core/TypedNames.h"
#include "db/Database.h"
#include "journal/AccountLookup.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "journal/ClosingOdds.h"
#include "journal/ComboLegs.h"
#include "journal/Combinations.h"
#include "journal/RefLookup.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

struct DraftLookups::Cache {
    QHash<QString, std::optional<BookieInfo>> bookiesByName;
    QHash<QString, std::optional<int>> accounts; // "bookie|account id|name"
    QHash<QString, std::optional<int>> profiles;
    QHash<QString, RefRow> refs; // "kind|parent|name"
};

DraftLookups::DraftLookups() : m_cache(std::make_unique<Cache>()) {}
DraftLookups::~DraftLookups() = default;

namespace
{
using Cache = DraftLookups::Cache;

// Each look-up below reads the journal, or, with a cache, reads once and remembers.
std::optional<BookieInfo> bookieByName(Database& db, const QString& name, Cache* cache)
{
    if (!cache) {
        return FindBookie(db, name);
    }
    const auto it = cache->bookiesByName.constFind(name);
    if (it != cache->bookiesByName.cend()) {
        return *it;
    }
    return *cache->bookiesByName.insert(name, FindBookie(db, name));
}

std::optional<int> accountOfBookie(Database& db, int bookieId, int accountId, const QString& name,
                                   Cache* cache)
{
    if (!cache) {
        return FindAccountOfBookie(db, bookieId, accountId, name);
    }
    const QString key = QStringLiteral("%1|%2|%3").arg(bookieId).arg(accountId).arg(name);
    const auto it = cache->accounts.constFind(key);
    if (it != cache->accounts.cend()) {
        return *it;
    }
    return *cache->accounts.insert(key, FindAccountOfBookie(db, bookieId, accountId, name));
}

std::optional<int> profileByName(Database& db, const QString& name, Cache* cache)
{
    if (!cache) {
        return FindProfileId(db, name);
    }
    const auto it = cache->profiles.constFind(name);
    if (it != cache->profiles.cend()) {
        return *it;
    }
    return *cache->profiles.insert(name, FindProfileId(db, name));
}

RefRow lookupOrCreate(Database& db, RefKind kind, const QString& name, int parentId, Cache* cache)
{
    if (!cache) {
        return LookupOrCreate(db, kind, name, parentId);
    }
    const QString key = QStringLiteral("%1|%2|%3").arg(int(kind)).arg(parentId).arg(name);
    const auto it = cache->refs.constFind(key);
    if (it != cache->refs.cend()) {
        return *it;
    }
    return *cache->refs.insert(key, LookupOrCreate(db, kind, name, parentId));
}

// The money of a bet or leg once checked: where it is staked, and how.
struct CheckedMoney {
    int bookieId = 0;
    int accountId = 0;
    double stake = 0; // as typed (stored, for a leg taken over as stored)
    int side = SideNone;
    double commission = 0;
};

// A leg once checked: its money and its stored odds, stake and outcome.
struct CheckedLeg {
    CheckedMoney money;
    double odds = 1;
    double stake = 0; // a lay bet's liability
    double outcome = OutcomePending;
    std::optional<double> closing;
};

// A draft once checked, ready to write.
struct CheckedDraft {
    int profileId = 0;
    CheckedMoney money;
    QList<CheckedLeg> legs;
};

DraftResult refused(DraftRefusal why, int leg = -1)
{
    DraftResult r;
    r.refusal = why;
    r.leg = leg;
    return r;
}

bool isCombination(int type)
{
    return type == BetExpress || type == BetSystem || type == BetSurebet;
}

// The decimal odds the draft's odds stand for; none when they are no number.
std::optional<double> decimalOdds(const DraftOdds& odds)
{
    const QString typed = odds.typed.trimmed();
    if (typed.isEmpty()) {
        return odds.decimal;
    }
    try {
        const double value = ParseOdds(NormalizeNumberText(typed), odds.format);
        if (value == -1) {
            return std::nullopt;
        }
        return value;
    } catch (const OddsError&) {
        return std::nullopt;
    }
}

// Odds a bet may be stored with: a finite number above 1 and at most MaxOdds.
DraftRefusal checkOdds(double odds)
{
    if (!std::isfinite(odds) || odds > MaxOdds) {
        return DraftRefusal::OddsOutOfRange;
    }
    if (odds <= 1) {
        return DraftRefusal::OddsNotAboveOne;
    }
    return DraftRefusal::None;
}

// The bookmaker, account, stake, side and commission; the side counts only at an exchange and
// only where the bet type takes one, and there it must be given.
DraftRefusal checkMoney(Database& db, const DraftMoney& m, bool sideApplies, CheckedMoney* out, Cache* cache)
{
    std::optional<BookieInfo> bookie;
    if (m.bookie.id != 0) {
        bookie = FindBookieById(db, m.bookie.id);
    } else if (!m.bookie.isEmpty()) {
        bookie = bookieByName(db, m.bookie.name.trimmed(), cache);
    }
    if (!bookie) {
        return DraftRefusal::MissingBookie;
    }
    const std::optional<int> account =
        m.account.isEmpty() ? std::nullopt
                            : accountOfBookie(db, bookie->id, m.account.id, m.account.name.trimmed(), cache);
    if (!account) {
        return DraftRefusal::MissingAccount;
    }
    out->bookieId = bookie->id;
    out->accountId = *account;
    out->stake = m.stake;
    out->commission = m.commission.value_or(bookie->commission);
    out->side = SideNone;
    if (sideApplies && bookie->exchange) {
        if (m.side != SideBack && m.side != SideLay) {
            return DraftRefusal::MissingExchangeSide;
        }
        out->side = m.side;
    }
    return IsValidStake(m.stake) ? DraftRefusal::None : DraftRefusal::StakeOutOfRange;
}

// A surebet leg taken over as stored: its ids, stake and side as they are.
DraftRefusal checkStoredMoney(Database& db, const DraftMoney& m, CheckedMoney* out)
{
    if (!FindBookieById(db, m.bookie.id)) {
        return DraftRefusal::MissingBookie;
    }
    if (!FindAccountOfBookie(db, m.bookie.id, m.account.id, QString())) {
        return DraftRefusal::MissingAccount;
    }
    *out = {m.bookie.id, m.account.id, m.stake, m.side, m.commission.value_or(0)};
    if (m.side == SideLay ? !IsValidLiability(m.stake) : !IsValidStake(m.stake)) {
        return m.side == SideLay ? DraftRefusal::LiabilityOutOfRange : DraftRefusal::StakeOutOfRange;
    }
    return DraftRefusal::None;
}

// One reference of an event: present (unless optional) and, when given by id, stored.
DraftRefusal checkRef(Database& db, RefKind kind, const DraftRef& ref, DraftRefusal missing)
{
    if (ref.isEmpty()) {
        return missing;
    }
    if (ref.id == 0) {
        switch (CheckTypedName(ref.name)) {
        case NameRefusal::ControlCharacter:
            return DraftRefusal::NameRefused;
        case NameRefusal::LegSeparator:
            return DraftRefusal::NameWithLegSeparator;
        case NameRefusal::None:
            break;
        }
    }
    if (ref.id != 0 && !FindRefById(db, kind, ref.id)) {
        return DraftRefusal::UnknownEventId;
    }
    return DraftRefusal::None;
}

// The event's required names in the order the bet dialog asks for them, then the optional ones.
DraftRefusal checkEvent(Database& db, const DraftEvent& e)
{
    const struct {
        RefKind kind;
        const DraftRef& ref;
        DraftRefusal missing;
    } parts[] = {
        {RefKind::Sport, e.sport, DraftRefusal::MissingSport},
        {RefKind::Team, e.team1, DraftRefusal::MissingTeam1},
        {RefKind::Champ, e.champ, DraftRefusal::MissingChamp},
        {RefKind::Base, e.base, DraftRefusal::MissingBase},
        {RefKind::Tour, e.tour, DraftRefusal::None},
        {RefKind::Team, e.team2, DraftRefusal::None},
    };
    for (const auto& part : parts) {
        const DraftRefusal why = checkRef(db, part.kind, part.ref, part.missing);
        if (why != DraftRefusal::None) {
            return why;
        }
    }
    return DraftRefusal::None;
}

// Odds and stake brought back exactly as they were shown keep their stored values.
void keepShownValues(const DraftLeg& leg, const CheckedMoney& money,
                     const std::optional<StoredOddsStake>& shown, OddsStake* folded)
{
    const QString typed = leg.odds.typed.trimmed();
    if (!shown || typed.isEmpty() || shown->side != money.side || shown->commission != money.commission) {
        return;
    }
    if (NormalizeNumberText(typed) !=
        TypedOddsText(shown->odds, shown->side, shown->commission, leg.odds.format)) {
        return;
    }
    folded->odds = shown->odds;
    // A lay's stake is shown as the liability over the odds, to 3 decimals.
    if (money.side == SideLay &&
        money.stake == UnfoldCommission(SideLay, shown->odds, shown->stake, shown->commission).stake) {
        folded->stake = shown->stake;
    }
}

// Checks one leg and computes what it stores. `betMoney` is the money of the bet for a single
// or bonus; a surebet leg brings its own; an express or system leg has none.
DraftRefusal checkLeg(Database& db, int type, const DraftLeg& leg, const CheckedMoney& betMoney,
                      CheckedLeg* out, const std::optional<StoredOddsStake>& shownFrom, Cache* cache)
{
    const bool surebet = type == BetSurebet;
    if (surebet && (leg.money.bookie.isEmpty() || leg.money.account.isEmpty() || leg.money.stake == 0)) {
        return DraftRefusal::SurebetLegWithoutMoney;
    }
    DraftRefusal why = DraftRefusal::None;
    if (leg.asStored) {
        if (surebet) {
            why = checkStoredMoney(db, leg.money, &out->money);
        }
        if (why == DraftRefusal::None) {
            why = checkOdds(leg.odds.decimal);
        }
        if (why == DraftRefusal::None && surebet) {
            // What the leg may pay, from the stake and odds it was typed with.
            const OddsStake typed =
                UnfoldCommission(out->money.side, leg.odds.decimal, out->money.stake, out->money.commission);
            if (!IsValidPayment(typed.stake, typed.odds)) {
                why = DraftRefusal::PaymentOutOfRange;
            }
        }
        if (why != DraftRefusal::None) {
            return why;
        }
        out->odds = leg.odds.decimal;
        out->stake = out->money.stake;
        out->outcome = leg.storedOutcome;
        return checkEvent(db, leg.event);
    }
    if (surebet) {
        why = checkMoney(db, leg.money, true, &out->money, cache);
        if (why != DraftRefusal::None) {
            return why;
        }
    } else if (type == BetSingle || type == BetBonus) {
        out->money = betMoney;
    }
    const std::optional<double> odds = decimalOdds(leg.odds);
    if (type == BetBonus) {
        // A credit has no price: its odds are kept as given (1 when none are), within range.
        double kept = 1;
        if (!leg.odds.typed.trimmed().isEmpty() || leg.odds.decimal != 0) {
            if (!odds) {
                return DraftRefusal::OddsNotNumber;
            }
            kept = *odds;
        }
        if (!std::isfinite(kept) || kept > MaxOdds) {
            return DraftRefusal::OddsOutOfRange;
        }
        out->odds = kept;
        out->stake = out->money.stake;
        out->outcome = 1;
        return checkEvent(db, leg.event);
    }
    if (!odds) {
        return DraftRefusal::OddsNotNumber;
    }
    why = checkOdds(*odds);
    if (why != DraftRefusal::None) {
        return why;
    }
    // A single or surebet leg pays at most its stake times the odds as typed (a lay's backer
    // stake at the lay odds bounds its liability plus its win).
    if ((type == BetSingle || surebet) && !IsValidPayment(out->money.stake, *odds)) {
        return DraftRefusal::PaymentOutOfRange;
    }
    OddsStake folded = FoldCommission(out->money.side, *odds, out->money.stake, out->money.commission);
    // A commission far off the usual range can push the stored odds out of range too.
    why = checkOdds(folded.odds);
    if (why != DraftRefusal::None) {
        return why;
    }
    if (out->money.side == SideLay && !IsValidLiability(folded.stake)) {
        return DraftRefusal::LiabilityOutOfRange;
    }
    keepShownValues(leg, out->money, shownFrom, &folded);
    out->odds = folded.odds;
    out->stake = folded.stake;
    out->outcome = OutcomeValue(leg.outcomeChoice, folded.odds);
    return checkEvent(db, leg.event);
}

// The odds of an express or system as a whole and what it may pay, within the money limits.
DraftRefusal checkCombined(const BetDraft& d, const CheckedDraft& c)
{
    if (d.type != BetExpress && d.type != BetSystem) {
        return DraftRefusal::None;
    }
    QList<double> odds;
    for (const CheckedLeg& leg : c.legs) {
        odds << leg.odds;
    }
    const double combined = CombinedOdds(odds, d.type == BetSystem ? d.systemK : 0);
    if (!IsValidCombinedOdds(combined)) {
        return DraftRefusal::CombinedOddsOutOfRange;
    }
    return IsValidPayment(c.money.stake, combined) ? DraftRefusal::None : DraftRefusal::PaymentOutOfRange;
}

// The stored odds, stake, side and commission of an edited single, as its dialog showed them.
std::optional<StoredOddsStake> storedSingle(Database& db, int betId)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select odds_bet, stake_bet, param2_bet, comm_bookie_bet, id_type_bet "
                               "from bets where id_bet=:1 order by param3_bet limit 1"),
                {betId});
    std::optional<StoredOddsStake> stored;
    if (q.next() && toInt(q.value(4)) == BetSingle) {
        stored = StoredOddsStake{toDouble(q.value(0)), toDouble(q.value(1)), toInt(q.value(2)),
                                 toDouble(q.value(3))};
    }
    Database::checkFinished(q);
    return stored;
}

// The shape of the draft: type, date, leg count, outcome choices, a system's k.
DraftRefusal checkShape(const BetDraft& d)
{
    if (d.type < BetSingle || d.type > BetBonus || !d.date.isValid()) {
        return DraftRefusal::InvalidShape;
    }
    for (const DraftLeg& leg : d.legs) {
        if (!leg.asStored && (leg.outcomeChoice < 0 || leg.outcomeChoice > 5)) {
            return DraftRefusal::InvalidShape;
        }
    }
    const int n = d.legs.size();
    if (!isCombination(d.type)) {
        return n == 1 ? DraftRefusal::None : DraftRefusal::InvalidShape;
    }
    if ((d.type == BetExpress || d.type == BetSurebet) && n < 2) {
        return DraftRefusal::TooFewLegs;
    }
    if (d.type == BetSystem && n < 3) {
        return DraftRefusal::SystemTooFewLegs;
    }
    if (d.type == BetSystem && n > MaxSystemLegs) {
        return DraftRefusal::SystemTooManyLegs;
    }
    if (d.type == BetSystem && (d.systemK < 2 || d.systemK > n - 1)) {
        return DraftRefusal::SystemWithoutK;
    }
    return DraftRefusal::None;
}

DraftResult checkDraft(Database& db, const BetDraft& d, CheckedDraft* out, Cache* cache)
{
    if (const DraftRefusal why = checkShape(d); why != DraftRefusal::None) {
        return refused(why);
    }
    if (d.editedId != -1 && !db.exists(QStringLiteral("select 1 from bets where id_bet=:1"), {d.editedId})) {
        return refused(DraftRefusal::BetNotFound);
    }
    std::optional<int> profile;
    if (d.profile.id != 0) {
        if (db.exists(QStringLiteral("select 1 from profiles where id_profile=:1"), {d.profile.id})) {
            profile = d.profile.id;
        }
    } else if (!d.profile.isEmpty()) {
        profile = profileByName(db, d.profile.name.trimmed(), cache);
    }
    if (!profile) {
        return refused(DraftRefusal::MissingProfile);
    }
    out->profileId = *profile;
    if (d.type != BetSurebet) {
        const DraftRefusal why = checkMoney(db, d.money, d.type == BetSingle, &out->money, cache);
        if (why != DraftRefusal::None) {
            return refused(why);
        }
    }
    for (int i = 0; i < d.legs.size(); ++i) {
        const DraftLeg& draftLeg = d.legs.at(i);
        std::optional<StoredOddsStake> shown = draftLeg.shownFrom;
        if (!shown && d.type == BetSingle && d.editedId != -1) {
            shown = storedSingle(db, d.editedId);
        }
        CheckedLeg leg;
        const DraftRefusal why = checkLeg(db, d.type, draftLeg, out->money, &leg, shown, cache);
        if (why != DraftRefusal::None) {
            return refused(why, i);
        }
        if (!draftLeg.closing.typed.trimmed().isEmpty() || draftLeg.closing.decimal != 0) {
            const std::optional<double> closing = decimalOdds(draftLeg.closing);
            if (!closing || !IsValidOdds(*closing)) {
                return refused(DraftRefusal::ClosingOddsInvalid, i);
            }
            leg.closing = closing;
        }
        out->legs << leg;
    }
    if (const DraftRefusal why = checkCombined(d, *out); why != DraftRefusal::None) {
        return refused(why);
    }
    return {};
}

// A reference by id (its stored name) or by name, found or created under its parent; an empty
// optional reference stays 0.
RefRow resolveRef(Database& db, RefKind kind, const DraftRef& ref, int parentId, Cache* cache)
{
    if (ref.id != 0) {
        return FindRefById(db, kind, ref.id).value_or(RefRow{ref.id, QString()});
    }
    if (ref.isEmpty()) {
        return {};
    }
    return lookupOrCreate(db, kind, ref.name.trimmed(), parentId, cache);
}

EventRefs resolveEvent(Database& db, const DraftEvent& e, Cache* cache = nullptr)
{
    EventRefs refs;
    refs.sport = resolveRef(db, RefKind::Sport, e.sport, 0, cache);
    refs.champ = resolveRef(db, RefKind::Champ, e.champ, refs.sport.id, cache);
    refs.tour = resolveRef(db, RefKind::Tour, e.tour, refs.champ.id, cache);
    refs.base = resolveRef(db, RefKind::Base, e.base, refs.sport.id, cache);
    refs.team1 = resolveRef(db, RefKind::Team, e.team1, refs.sport.id, cache);
    refs.team2 = resolveRef(db, RefKind::Team, e.team2, refs.sport.id, cache);
    return refs;
}

BetRecord recordOf(const BetDraft& d, const DraftLeg& leg, const CheckedDraft& c, const CheckedLeg& l,
                   const EventRefs& refs)
{
    const bool surebet = d.type == BetSurebet;
    const CheckedMoney& money = surebet ? l.money : c.money;
    BetRecord b;
    b.sportId = refs.sport.id;
    b.date = d.date;
    b.team1Id = refs.team1.id;
    b.team2Id = refs.team2.id;
    b.champId = refs.champ.id;
    b.tourId = refs.tour.id;
    b.baseId = refs.base.id;
    b.type = d.type;
    b.bookieId = money.bookieId;
    b.accountId = money.accountId;
    b.prob = surebet ? 0 : leg.prob;
    b.odds = l.odds;
    // An express or system stakes the bet's amount on every row; the others their own.
    b.stake = isCombination(d.type) && !surebet ? money.stake : l.stake;
    b.outcome = l.outcome;
    b.result = leg.result.trimmed();
    b.live = leg.live;
    b.note = leg.note;
    b.systemK = d.type == BetSystem ? d.systemK : 0;
    b.side = (d.type == BetSingle || surebet) ? l.money.side : SideNone;
    b.commission = (d.type == BetSingle || surebet) ? l.money.commission : 0;
    if (d.type == BetBonus) {
        b.commission = money.commission;
    }
    b.profileId = c.profileId;
    return b;
}

// A scratch leg as a draft leg taken over unchanged.
DraftLeg storedLeg(const ComboLeg& l)
{
    DraftLeg leg;
    leg.event = {DraftRef::byId(l.sportId), DraftRef::byId(l.champId), DraftRef::byId(l.tourId),
                 DraftRef::byId(l.baseId),  DraftRef::byId(l.team1Id), DraftRef::byId(l.team2Id)};
    leg.odds = DraftOdds::value(l.odds);
    leg.result = l.result;
    leg.prob = l.prob;
    leg.note = l.note;
    leg.live = l.live;
    leg.money = {DraftRef::byId(l.bookieId), DraftRef::byId(l.accountId), l.stake, l.side, l.commission};
    leg.asStored = true;
    leg.storedOutcome = l.outcome;
    return leg;
}

// The closes typed with the legs go with the bet. A single's field shows its close, so an edit
// that empties it forgets the close; a combination's closes are set on its legs after saving, so
// an edit keeps those of the legs it still has (`before`: the edited bet's closes).
void saveClosings(Database& db, int betId, const BetDraft& draft, const CheckedDraft& checked,
                  const QList<ClosingOdds>& before)
{
    if (isCombination(draft.type)) {
        for (ClosingOdds kept : before) {
            if (kept.leg < checked.legs.size()) {
                kept.betId = betId;
                SetClosingOdds(db, kept);
            }
        }
    }
    for (int i = 0; i < checked.legs.size(); ++i) {
        if (const std::optional<double> closing = checked.legs.at(i).closing) {
            // A close shown and saved again unchanged keeps where and when it was recorded.
            ClosingOdds typed{betId, i, *closing, QString(), QDate::currentDate()};
            for (const ClosingOdds& old : before) {
                if (old.leg == i && old.odds == *closing) {
                    typed = {betId, i, *closing, old.source, old.date};
                }
            }
            SetClosingOdds(db, typed);
        } else if (draft.editedId != -1 && !isCombination(draft.type)) {
            ClearClosingOdds(db, betId, i);
        }
    }
}
} // namespace

DraftResult CheckBetDraft(Database& db, const BetDraft& draft, DraftLookups* lookups)
{
    CheckedDraft checked;
    return checkDraft(db, draft, &checked, lookups ? &lookups->cache() : nullptr);
}

DraftResult SaveBetDraft(Database& db, const BetDraft& draft, DraftLookups* lookups)
{
    Cache* cache = lookups ? &lookups->cache() : nullptr;
    // Every check reads before anything is written, so a refusal leaves no trace, not even in
    // a transaction the caller holds open.
    CheckedDraft checked;
    DraftResult result = checkDraft(db, draft, &checked, cache);
    if (!result.saved()) {
        return result;
    }
    // New names, the rows and the money are one unit: a failure on the way takes the new
    // names back with everything else.
    Transaction tx = db.transaction();
    const QList<ClosingOdds> closesBefore =
        draft.editedId != -1 ? ClosingOddsOfBet(db, draft.editedId) : QList<ClosingOdds>();
    QList<BetRecord> rows;
    for (int i = 0; i < draft.legs.size(); ++i) {
        const EventRefs refs = resolveEvent(db, draft.legs.at(i).event, cache);
        if (i == 0) {
            result.event = refs;
        }
        rows << recordOf(draft, draft.legs.at(i), checked, checked.legs.at(i), refs);
    }
    result.betId = isCombination(draft.type) ? SaveCombinationRows(db, rows, draft.editedId)
                                             : SaveSingleBet(db, rows.first(), draft.editedId);
    saveClosings(db, result.betId, draft, checked, closesBefore);
    tx.commit();
    return result;
}

DraftResult AddDraftLeg(Database& db, int type, const QDate& date, const DraftLeg& leg, int legUnderEdit)
{
    if (!isCombination(type) || !date.isValid() || leg.outcomeChoice < 0 || leg.outcomeChoice > 5) {
        return refused(DraftRefusal::InvalidShape, 0);
    }
    CheckedLeg checked;
    if (const DraftRefusal why = checkLeg(db, type, leg, CheckedMoney(), &checked, leg.shownFrom, nullptr);
        why != DraftRefusal::None) {
        return refused(why, 0);
    }
    Transaction tx = db.transaction();
    DraftResult result;
    result.event = resolveEvent(db, leg.event);
    const bool surebet = type == BetSurebet;
    ComboLeg l;
    l.sportId = result.event.sport.id;
    l.date = date;
    l.team1Id = result.event.team1.id;
    l.team2Id = result.event.team2.id;
    l.champId = result.event.champ.id;
    l.tourId = result.event.tour.id;
    l.baseId = result.event.base.id;
    l.odds = checked.odds;
    l.prob = leg.prob;
    l.note = leg.note;
    if (surebet) {
        l.bookieId = checked.money.bookieId;
        l.accountId = checked.money.accountId;
        l.stake = checked.stake;
        l.side = checked.money.side;
        l.commission = checked.money.commission;
    }
    l.type = type;
    l.live = leg.live;
    l.result = leg.result.trimmed();
    l.outcome = checked.outcome;
    result.betId = AddComboLeg(db, l, legUnderEdit);
    tx.commit();
    return result;
}

DraftResult SaveScratchCombination(Database& db, BetDraft draft)
{
    // The legs are read, the bet written and the scratch legs emptied as one unit.
    Transaction tx = db.transaction();
    draft.legs.clear();
    for (const ComboLeg& l : ReadComboRows(db)) {
        draft.legs << storedLeg(l);
    }
    const DraftResult result = SaveBetDraft(db, draft);
    if (result.saved()) {
        ClearCombo(db);
    }
    // A refusal wrote nothing; committing keeps a transaction the caller holds usable.
    tx.commit();
    return result;
}
