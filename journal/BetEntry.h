#pragma once

#include "journal/AccountLookup.h"
#include "journal/BetDraft.h"
#include "journal/BetEntryCheck.h"
#include "journal/BetImport.h"
#include "journal/BetTextImport.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class Database;

// The settings the entry of a bet follows.
struct EntrySettings {
    int oddsFormat = 0;        // OddsFormat odds are typed in
    bool teamsByChamp = false; // teams are offered by championship (who played in it), not by sport
};

// What the leg fields hold besides the event, odds and result when imported legs are added:
// they come with every leg as they stand.
struct ImportedLegExtras {
    QDate date;
    int outcomeChoice = 0;
    double prob = 0;
    QString note;
    bool live = false;
};

// A text read for the bet dialog: what it recognised, and for the legs of an express or system
// the checks each fails as a typed leg would (a refusal, or a question for the user).
struct EntryImport {
    ImportedBet bet;
    QList<QList<EntryCheck>> legChecks; // one list per leg of `bet.legs`
};

// The entry of one bet, as the bet dialog offers it and without any window: the lists it picks
// from (sport, then championship, round and teams; bookmaker, then its accounts; profiles), the
// checks of typed values, the draft and its save, and the import of dropped or pasted text.
// Reads and writes through the database handle; never asks and never shows.
class BetEntry
{
public:
    BetEntry(Database& db, EntrySettings settings);

    const EntrySettings& settings() const { return m_settings; }

    // Every sport name in order.
    QStringList sports() const;
    // The championships of a stored sport; none when no sport (or several) carries that name.
    std::optional<QStringList> champsOfSport(const QString& sport) const;
    // The markets of a stored sport; none as for the championships.
    std::optional<QStringList> marketsOfSport(const QString& sport) const;
    // The teams of a stored sport; none as for the championships, and none when teams are
    // offered by championship.
    std::optional<QStringList> teamsOfSport(const QString& sport) const;
    // The rounds of a stored championship of a stored sport; none when either is not found.
    std::optional<QStringList> roundsOfChamp(const QString& sport, const QString& champ) const;
    // The teams that played in a stored championship, when teams are offered by championship;
    // none otherwise or when the championship is not found.
    std::optional<QStringList> teamsOfChamp(const QString& sport, const QString& champ) const;
    // Every bookmaker name in order, and one bookmaker by its exact name.
    QStringList bookies() const;
    std::optional<BookieInfo> bookie(const QString& name) const;
    // The active accounts of the named bookmaker, plus keepName (an edited bet's own account).
    QList<AccountChoice> accounts(const QString& bookie, const QString& keepName = QString()) const;
    // Every profile name in order.
    QStringList profiles() const;

    // The bet being entered; front ends fill it and save it.
    BetDraft& draft() { return m_draft; }
    const BetDraft& draft() const { return m_draft; }
    // Every check the typed values fail, in the order the dialog asks them.
    QList<EntryCheck> checkTyped(const TypedEntry& typed) const;
    // Checks the draft without writing, or checks and saves it in one transaction.
    DraftResult checkDraft() const;
    DraftResult saveDraft();
    // Checks a leg of the combination under entry (the draft's type and date) and writes it to
    // the scratch legs, in place of the leg under edit when that is not -1; betId is the leg's.
    DraftResult addLeg(const DraftLeg& leg, int legUnderEdit = -1);
    // Saves the combination composed in the scratch legs as the draft says (type, date, profile,
    // money, k; its own legs are not read) and empties the scratch legs.
    DraftResult saveCombination();

    // Reads a dropped or pasted text for the dialog: the fields it found and, for the legs of a
    // comma-separated express or system, the checks each leg fails with the given outcome choice.
    // Nothing is written.
    EntryImport readImport(const QString& text, int outcomeChoice,
                           const QDate& today = QDate::currentDate()) const;
    // Adds the legs of a read text that `take` marks (all when `take` is shorter) to the scratch
    // legs of the combination under entry, in one transaction. Returns each added leg's result
    // (refused by the draft checks or added), in leg order; legs not taken are left out.
    QList<DraftResult> addImportedLegs(const EntryImport& import, const QList<bool>& take,
                                       const ImportedLegExtras& extras);
    // Imports every bet of a text at once (see ImportBetsText): all saved or, when one line is
    // refused, none.
    BetTextResult importText(const QString& text, const ImportTarget& target,
                             ImportMode mode = ImportMode::Save);

private:
    std::optional<int> sportId(const QString& sport) const;
    std::optional<int> champId(const QString& sport, const QString& champ) const;

    Database& m_db;
    EntrySettings m_settings;
    BetDraft m_draft;
};
