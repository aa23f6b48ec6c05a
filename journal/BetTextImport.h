#pragma once

#include "journal/BetDraft.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
struct ImportedLeg;

// Where the bets of an imported text are placed: the texts name events, stakes and odds, but
// no bookmaker, account or profile.
struct ImportTarget {
    DraftRef bookie;
    DraftRef account;
    DraftRef profile;
    int side = SideNone; // back or lay, for singles at an exchange
    int oddsFormat = 0;  // OddsFormat the odds of the text are read in
    QDate today;         // the date a bet without one takes, and the end of the dates taken
};

// Why a line of an imported text is refused.
enum class BetLineRefusal {
    None,
    NotABet,         // a line outside every bet: before the first "*CSV*" mark, or after a single's line
    Unreadable,      // the bet's text stops there: a field missing, a date or number that does not read
    DateOutOfRange,  // a date before the journal's first or more than ten years ahead
    SystemSizeUnfit, // a system's legs per combination below 2 or not below its number of legs
    StakeNotNumber,  // a stake that is missing or does not read as a number
    Checks,          // the bet fails a check a typed bet fails too; `draft` says which
};

// One bet of the text, or one refused line.
struct BetLineResult {
    int line = 0;  // 1-based: the bet's first line, or the refused line itself
    int betId = 0; // the saved bet; 0 when nothing was saved
    BetLineRefusal refusal = BetLineRefusal::None;
    DraftRefusal draft = DraftRefusal::None; // for Checks
    QString detail;                          // the reader's words for an unreadable line
    BetDraft bet;                            // the bet as read (its legs empty when unreadable)

    bool refused() const { return refusal != BetLineRefusal::None; }
};

// What an import of a text did or, checked only, would do.
struct BetTextResult {
    QList<BetLineResult> lines; // every bet and every refused line, in line order
    bool saved = false;         // the bets were written (never when a line is refused)

    int refusedCount() const;
    int betCount() const;
};

// Whether the import writes or only checks.
enum class ImportMode { Save, CheckOnly };

// Reads every bet of a text: each line holding "*CSV*" starts one (a single on its line, an
// express or system with its legs on the lines after it); a text without that mark is one bet
// slip. Every bet is checked as a typed bet is (names, dates, odds, stakes and payments within
// the money limits); when one line is refused nothing is written, otherwise (in Save mode) all
// bets are saved in one transaction. Raises DbError after rolling everything back.
BetTextResult ImportBetsText(Database& db, const QString& text, const ImportTarget& target,
                             ImportMode mode = ImportMode::Save);

// An imported leg of an express or system as a draft leg: its names, odds and result.
DraftLeg ImportedDraftLeg(const ImportedLeg& leg, int oddsFormat);
