#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One leg of a comma-separated express or system, as texts for the leg fields of the bet
// dialog. The dialog adds it with its own save routine (import flag on), the imported date and
// the outcome currently chosen in the dialog.
struct ImportedLeg {
    QString sport;
    QString team1;
    QString team2;
    QString championship;
    QString round;
    QString market;
    QString odds;
    QString result;
};

// Why a line of the text, or the part of it named here, was not taken.
enum class ImportSkipReason {
    // The date lies outside ImportDateRange: the dialog keeps the date it has.
    DateOutOfRange,
    // A system of fewer than two events per combination: no entry of the system list is chosen.
    SystemBelowTwo,
    // A system of as many events per combination as it has legs or more: no entry is chosen.
    SystemNotBelowLegs,
};

// Why an imported bet cannot be taken at all.
enum class ImportRefusal {
    None,
    SystemTooLarge,         // a system of more than MaxSystemLegs legs
    StakeOutOfRange,        // outside the stakes MoneyLimits allows
    OddsOutOfRange,         // odds (of the bet or a leg) beyond MoneyLimits
    CombinedOddsOutOfRange, // an express or system whose combined odds are beyond MoneyLimits
    PaymentOutOfRange,      // a stake times its (combined) odds above what one bet may pay
};

// One line that was not (wholly) taken, 0-based, and why.
struct ImportSkip {
    int line = 0;
    ImportSkipReason reason = ImportSkipReason::DateOutOfRange;
};

// The dates an imported bet may have: from 1 January 1980 to ten years after today.
QDate FirstImportDate();
QDate LastImportDate(const QDate& today);

// What ImportBetText recognised in a text, for the bet dialog to fill its fields with. Nothing
// here touches the database; every value is the text the boxes take.
//
// How the dialog fills itself from it:
// - `layout` None: do nothing.
// - `type` not 0: choose that bet type (and apply its layout); `clearLegs`: empty the leg list.
// - the date picker gets `date`.
// - express or system: the stake box gets `stake`; a system with `systemIndex` selects that
//   entry of the system list (k - 2). Then each of `legs` is added as a leg. `refusal` not None:
//   no legs, and the dialog says why.
// - any other type: result, sport (then the sport change), championship (then the
//   championship change), round, team 1, team 2, market, stake and odds boxes get their texts
//   and the outcome list gets `outcomeChoice`.
// - `live`, when set, checks or unchecks the live box.
// - each of `skipped` is said after filling, with its line.
// - `error` not empty: the parse stopped there; what was recognised before stays usable, and
//   the dialog shows the error after filling.
struct ImportedBet {
    enum Layout { None, Csv, SlipA, SlipB };
    Layout layout = None;

    int type = 0; // BetType code; 0 leaves the dialog's type as it is
    QDate date;   // starts as today
    QString sport;
    QString championship;
    QString round;
    QString team1;
    QString team2;
    QString market;
    QString stake;
    QString odds;
    QString result;
    QString payout;                 // what the slip says is paid out; decides outcomeChoice
    QString k;                      // legs per combination of a system
    std::optional<int> systemIndex; // entry of the system list: k - 2
    std::optional<bool> live;
    bool clearLegs = false;
    QList<ImportedLeg> legs;
    int outcomeChoice = 0; // position in the outcome list (0 pending, 1 win, 2 loss, 3 return)

    // Why the bet cannot be taken; the legs of an express or system are then left out and the
    // dialog says why.
    ImportRefusal refusal = ImportRefusal::None;
    QString error;      // empty when the whole text was read
    int errorLine = -1; // 0-based line of the error, -1 when none
    // Lines read but not (wholly) taken, in line order; the dialog says why for each.
    QList<ImportSkip> skipped;

    bool ok() const { return error.isEmpty(); }
};

// Recognises a comma-separated text marked "*CSV*" or one of the two bet-slip layouts and
// returns the fields found. `today` is the date the result starts with; odds are read in
// `oddsFormat` (OddsFormat) for the range check.
ImportedBet ImportBetText(const QString& text, const QDate& today = QDate::currentDate(), int oddsFormat = 0);

// The outcome-list position a slip's payout text selects for the stake text: "0.00" or "0"
// a loss, the stake (or the stake followed by "0") a return, another text longer than three
// characters a win, anything else pending.
int OutcomeChoiceFromPayout(const QString& payout, const QString& stake);
