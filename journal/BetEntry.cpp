/*
 * Wraps the journal's lookups and draft functions for the bet dialog without any window. Each list
 * query first resolves the typed sport, and then the championship, to one stored id before listing
 * what hangs under it. Each draft call hands m_draft and the stored settings to the free functions
 * that check and write. Reading an import only parses and checks; adding imported legs writes the
 * marked ones to the scratch legs under one transaction held across the whole loop.
 */
#include "journal/BetEntry.h"

#include "db/Database.h"
#include "journal/BetCodes.h"
#include "journal/RefLookup.h"

BetEntry::BetEntry(Database& db, EntrySettings settings) : m_db(db), m_settings(settings) {}

std::optional<int> BetEntry::sportId(const QString& sport) const
{
    return FindUniqueRef(m_db, RefKind::Sport, sport.trimmed());
}

std::optional<int> BetEntry::champId(const QString& sport, const QString& champ) const
{
    const std::optional<int> sportRow = sportId(sport);
    // The championship is searched under the sport's id, so an unknown or ambiguous sport gives
    // none before the championship name is looked at.
    return sportRow ? FindUniqueRef(m_db, RefKind::Champ, champ.trimmed(), *sportRow) : std::nullopt;
}

QStringList BetEntry::sports() const
{
    return RefNames(m_db, RefKind::Sport);
}

std::optional<QStringList> BetEntry::champsOfSport(const QString& sport) const
{
    const std::optional<int> id = sportId(sport);
    return id ? std::optional<QStringList>(RefNames(m_db, RefKind::Champ, *id)) : std::nullopt;
}

std::optional<QStringList> BetEntry::marketsOfSport(const QString& sport) const
{
    const std::optional<int> id = sportId(sport);
    return id ? std::optional<QStringList>(RefNames(m_db, RefKind::Base, *id)) : std::nullopt;
}

std::optional<QStringList> BetEntry::teamsOfSport(const QString& sport) const
{
    // teamsOfChamp returns none in the opposite case, so for a given setting only one of the two
    // team lists ever has a value.
    if (m_settings.teamsByChamp) {
        return std::nullopt;
    }
    const std::optional<int> id = sportId(sport);
    return id ? std::optional<QStringList>(RefNames(m_db, RefKind::Team, *id)) : std::nullopt;
}

std::optional<QStringList> BetEntry::roundsOfChamp(const QString& sport, const QString& champ) const
{
    const std::optional<int> id = champId(sport, champ);
    return id ? std::optional<QStringList>(RefNames(m_db, RefKind::Tour, *id)) : std::nullopt;
}

std::optional<QStringList> BetEntry::teamsOfChamp(const QString& sport, const QString& champ) const
{
    if (!m_settings.teamsByChamp) {
        return std::nullopt;
    }
    const std::optional<int> id = champId(sport, champ);
    return id ? std::optional<QStringList>(TeamNamesOfChamp(m_db, *id)) : std::nullopt;
}

QStringList BetEntry::bookies() const
{
    return BookieNames(m_db);
}

std::optional<BookieInfo> BetEntry::bookie(const QString& name) const
{
    return FindBookie(m_db, name.trimmed());
}

QList<AccountChoice> BetEntry::accounts(const QString& bookieName, const QString& keepName) const
{
    const std::optional<BookieInfo> found = bookie(bookieName);
    // An unknown bookmaker gives an empty list, not none as the sport-based lists do.
    return found ? AccountChoices(m_db, found->id, keepName) : QList<AccountChoice>();
}

QStringList BetEntry::profiles() const
{
    return ProfileNames(m_db);
}

QList<EntryCheck> BetEntry::checkTyped(const TypedEntry& typed) const
{
    return CheckBetEntry(typed);
}

DraftResult BetEntry::checkDraft() const
{
    return CheckBetDraft(m_db, m_draft);
}

DraftResult BetEntry::saveDraft()
{
    return SaveBetDraft(m_db, m_draft);
}

DraftResult BetEntry::addLeg(const DraftLeg& leg, int legUnderEdit)
{
    // The leg takes the draft's current type and date, so both must be set before legs are added.
    return AddDraftLeg(m_db, m_draft.type, m_draft.date, leg, legUnderEdit);
}

DraftResult BetEntry::saveCombination()
{
    // m_draft's own legs are not read; the scratch legs written by addLeg or addImportedLegs make
    // up the combination.
    return SaveScratchCombination(m_db, m_draft);
}

EntryImport BetEntry::readImport(const QString& text, int outcomeChoice, const QDate& today) const
{
    EntryImport import;
    import.bet = ImportBetText(text, today, m_settings.oddsFormat);
    // Only an express or system read from CSV gets legs, and a range refusal clears them, so
    // legChecks stays empty for any other text. Because the type is express or system,
    // CheckBetEntry skips its money checks, so the fields left at their defaults here raise no
    // refusal.
    const int type = import.bet.type;
    for (const ImportedLeg& leg : import.bet.legs) {
        // A leg is checked as if typed into the leg fields, with the import's leniency: a result
        // while the outcome is pending is no question.
        TypedEntry typed;
        typed.type = type;
        typed.importing = true;
        typed.outcomeChoice = outcomeChoice;
        typed.result = leg.result.trimmed();
        typed.odds = leg.odds.trimmed();
        typed.oddsFormat = m_settings.oddsFormat;
        typed.sport = leg.sport.trimmed();
        typed.team1 = leg.team1.trimmed();
        typed.champ = leg.championship.trimmed();
        typed.base = leg.market.trimmed();
        import.legChecks << CheckBetEntry(typed);
    }
    return import;
}

QList<DraftResult> BetEntry::addImportedLegs(const EntryImport& import, const QList<bool>& take,
                                             const ImportedLegExtras& extras)
{
    QList<DraftResult> results;
    const QList<ImportedLeg>& legs = import.bet.legs;
    // One transaction for all legs: the names and legs are written with one sync to disk
    // instead of one per statement.
    Transaction tx = m_db.transaction();
    for (int i = 0; i < legs.size(); ++i) {
        // Where `take` is shorter than the legs, every leg past its end is taken: take {true,
        // false} over three legs adds legs 0 and 2.
        if (i < take.size() && !take.at(i)) {
            continue;
        }
        DraftLeg leg = ImportedDraftLeg(legs.at(i), m_settings.oddsFormat);
        leg.outcomeChoice = extras.outcomeChoice;
        leg.prob = extras.prob;
        leg.note = extras.note;
        leg.live = extras.live;
        // A refused leg still yields its result and the loop goes on, so results line up with the
        // taken legs, not with leg indices. Passing -1 adds each leg as a new scratch leg, dated
        // from the extras rather than from the draft.
        results << AddDraftLeg(m_db, import.bet.type, extras.date, leg, -1);
    }
    tx.commit();
    return results;
}

BetTextResult BetEntry::importText(const QString& text, const ImportTarget& target, ImportMode mode)
{
    return ImportBetsText(m_db, text, target, mode);
}
