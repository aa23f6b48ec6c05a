#pragma once

#include "core/StoredCodes.h"
#include "journal/BetSaver.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Database;

// A bet as any front end can hand it in: plain values, names or ids, odds as typed. The draft
// calls check it, create the new names, fold the exchange commission, write the rows and move
// the money in one transaction; a refused or failed save leaves the database as it was.

// A reference given by its id (when not 0) or else by its exact name.
struct DraftRef {
    int id = 0;
    QString name;

    static DraftRef byId(int id) { return {id, QString()}; }
    static DraftRef byName(const QString& name) { return {0, name}; }
    bool isEmpty() const { return id == 0 && name.trimmed().isEmpty(); }
};

// The event of a bet or leg. Names that do not exist yet are created with the bet, under their
// sport (rounds under their championship); round and second team may be left empty.
struct DraftEvent {
    DraftRef sport, champ, tour, base, team1, team2;
};

// Odds as typed in an odds format (when `typed` is not empty), else as decimal odds.
struct DraftOdds {
    QString typed;
    int format = 0; // OddsFormat: 0 decimal, 1 American, 2 fractional
    double decimal = 0;

    static DraftOdds text(const QString& typed, int format) { return {typed, format, 0}; }
    static DraftOdds value(double decimal) { return {QString(), 0, decimal}; }
};

// Where a stake comes from and how it is placed: the bet's own for a single, bonus, express or
// system, each leg's own for a surebet.
struct DraftMoney {
    DraftRef bookie;
    DraftRef account;                 // an account of that bookmaker (by name: among its accounts)
    double stake = 0;                 // as typed: for a lay bet the backer's stake, not the liability
    int side = SideNone;              // back or lay at an exchange; ignored at any other bookmaker
    std::optional<double> commission; // percent; none takes the bookmaker's commission
};

// The stored odds and stake a bet or leg under edit was shown from, and the side and commission
// they were folded with. A save that brings back the same odds text, stake, side and commission
// keeps them bit for bit: odds shown in American or fractional form (1.015 as -6666.666667) and
// a lay's stake shown to 3 decimals would not convert back to them exactly.
struct StoredOddsStake {
    double odds = 1;
    double stake = 0;
    int side = SideNone;
    double commission = 0;
};

// One event of a bet: the only one of a single or bonus, one leg of a combination.
struct DraftLeg {
    DraftEvent event;
    DraftOdds odds;
    int outcomeChoice = 0; // 0 pending, 1 win, 2 loss, 3 return, 4 half win, 5 half loss
    QString result;
    double prob = 0; // probability in percent, 0 when not given
    QString note;
    bool live = false;
    DraftMoney money; // surebet legs only
    // The market's closing odds, when known (a single's; empty for none): recorded with the bet,
    // and on an edited single an empty field forgets the close recorded before.
    DraftOdds closing;

    // Set for a leg taken over as the scratch legs keep it: the event by ids, and odds
    // (decimal), stake and outcome are stored values with the commission already folded in.
    bool asStored = false;
    double storedOutcome = OutcomePending;

    // What the leg under edit was shown from; an edited single without it is compared with
    // its own stored row.
    std::optional<StoredOddsStake> shownFrom;
};

// A whole bet: type, date, profile, the money of the bet and its legs.
struct BetDraft {
    int type = BetSingle;
    int editedId = -1; // the stored bet this one replaces (keeping its id); -1 for a new bet
    QDate date;
    DraftRef profile;
    DraftMoney money;     // single, bonus, express and system
    int systemK = 0;      // a system: legs per combination, 2 .. legs - 1
    QList<DraftLeg> legs; // exactly one for a single or bonus
};

// Why a draft was not saved. Nothing is written when a draft is refused.
enum class DraftRefusal {
    None,
    InvalidShape,           // unknown type, no valid date, an outcome choice out of range, or
                            // not exactly one leg for a single or bonus
    BetNotFound,            // the edited bet is not stored
    MissingProfile,         // no profile, or none of that id or name
    MissingBookie,          // no bookmaker, or none of that id or exactly that name
    MissingAccount,         // no account, or none of that id or name at the bookmaker
    MissingExchangeSide,    // a single or surebet leg at an exchange without back or lay
    StakeOutOfRange,        // a stake or bonus amount below one cent, not finite or above MaxStake
    LiabilityOutOfRange,    // a lay bet whose liability is above MaxStake
    PaymentOutOfRange,      // a stake times its (combined) odds above MaxPayment
    CombinedOddsOutOfRange, // an express or system whose combined odds are above MaxCombinedOdds
    OddsNotNumber,          // odds that do not read as a number (or a fraction)
    OddsNotAboveOne,        // odds of 1 or less
    OddsOutOfRange,         // odds not finite or above MaxOdds
    MissingSport,
    MissingTeam1,
    MissingChamp,
    MissingBase,
    UnknownEventId,         // an event reference given by an id that is not stored
    NameRefused,            // an event name CheckTypedName refuses (a control character)
    NameWithLegSeparator,   // an event name holding the list's leg mark "|=|"
    TooFewLegs,             // an express or surebet of fewer than 2 legs
    SystemTooFewLegs,       // a system of fewer than 3 legs
    SystemTooManyLegs,      // a system of more than MaxSystemLegs legs
    SystemWithoutK,         // a system whose k is not within 2 .. legs - 1
    SurebetLegWithoutMoney, // a surebet leg without bookmaker, account or stake
    ClosingOddsInvalid,     // closing odds given that are no odds a bet may carry
};

// The outcome of a draft save: the bet id, or the refusal and the leg it concerns (-1 for the
// bet as a whole). `event` holds the names of the first leg's event as stored.
struct DraftResult {
    int betId = 0;
    DraftRefusal refusal = DraftRefusal::None;
    int leg = -1;
    EventRefs event;

    bool saved() const { return refusal == DraftRefusal::None; }
};

// What a run of many drafts checked and saved in one transaction (an import) looks up again
// and again: each bookmaker, account, profile and event name is read, or created, once and
// remembered. Valid only while nothing but those saves writes the journal; dropped with it.
class DraftLookups
{
public:
    DraftLookups();
    ~DraftLookups();
    DraftLookups(const DraftLookups&) = delete;
    DraftLookups& operator=(const DraftLookups&) = delete;

    struct Cache;
    Cache& cache() { return *m_cache; }

private:
    std::unique_ptr<Cache> m_cache;
};

// Checks and saves the draft in one transaction: names created, odds read and folded with the
// commission, rows written (a single or bonus under the highest bet id + 2, a combination under
// the highest + 1, an edited bet under its own id after its old version and money were taken
// back), stakes taken from their accounts and a bonus credited and booked. Raises DbError after
// rolling everything back.
DraftResult SaveBetDraft(Database& db, const BetDraft& draft, DraftLookups* lookups = nullptr);

// Checks the draft as SaveBetDraft would, reading but writing nothing.
DraftResult CheckBetDraft(Database& db, const BetDraft& draft, DraftLookups* lookups = nullptr);

// Checks one leg of a combination of the given type and writes it, dated `date`, to the scratch
// legs (a leg under edit returns under its old id), creating its new names in the same
// transaction. The result's betId is the leg's id. Raises DbError after rolling back.
DraftResult AddDraftLeg(Database& db, int type, const QDate& date, const DraftLeg& leg, int legUnderEdit);

// Saves the combination composed in the scratch legs as a draft of the given type (its legs
// are taken over as stored) and empties the scratch legs, all in one transaction; refused or
// failed, the scratch legs stay for another try.
DraftResult SaveScratchCombination(Database& db, BetDraft draft);
