#pragma once

#include "refdata/RefVocabulary.h"
#include "sheets/SheetBets.h"

#include <functional>

class Database;

// What becomes of one bet of the sheet.
enum class SheetBetState {
    Import,    // checked and ready to save
    Refused,   // its row cannot be read or the bet fails a check; `refusal` says why
    Duplicate, // a stored single of the same date, teams, market, odds and stake: skipped
};

struct SheetPlanBet {
    SheetBet bet;
    SheetBetState state = SheetBetState::Import;
    int betId = 0; // the saved bet, after an import
};

// A name the import would create, with the stored names closest to it (a likely misspelling).
struct SheetNewName {
    enum Kind { Sport, Championship, Team, Market };
    Kind kind = Sport;
    QString name;
    QString sport; // the sport it is created under (empty for a sport)
    QStringList closest;
};

// The vocabulary of the reference editor a new name of that kind goes to.
Vocabulary VocabularyOf(SheetNewName::Kind kind);

// What an import of the sheet would do (the dry run), or did.
struct SheetPlan {
    QList<SheetPlanBet> bets;
    QList<SheetNewName> newNames;

    int count(SheetBetState state) const;
};

// Checks every bet as a typed bet is checked, finds the rows already stored and the names
// that would be created, writing nothing.
SheetPlan PlanSheetImport(Database& db, const QList<SheetBet>& bets);

// A name the import would create, recorded instead as another name (an alias) of a stored one
// of its kind and sport: bets naming it are then saved under the stored one.
struct SheetAlias {
    SheetNewName::Kind kind = SheetNewName::Team;
    QString name;
    QString sport; // the sport both are under (empty for a sport)
    QString target;
};

// How the import treats refused rows and the accounts.
struct SheetImportOptions {
    // Refused rows are left out and the rest saved; otherwise one refused row refuses all.
    bool skipRefused = false;
    // History only: every account keeps the balance it has now. The bets are saved and booked
    // as any bet is (so the stored payments and the later bookkeeping of each bet stay true),
    // then each account's balance is set back to its figure before the import, in the same
    // transaction. Without it the stakes leave the accounts and the settlement pass books the
    // results, as after the bet dialog.
    bool keepBalances = false;
    // Names recorded as aliases of stored ones before the bets are saved, in the same
    // transaction (through the reference editor's merge); one whose target is gone is left out.
    QList<SheetAlias> aliases;
    // Called after each saved bet with the bets done and the total; false cancels the import,
    // which then changes nothing.
    std::function<bool(int done, int total)> progress;
};

enum class SheetImportStatus {
    Saved,     // every bet to import was saved, in one transaction
    Refused,   // a row was refused (and not skipped): nothing was saved
    Cancelled, // the progress callback said stop: nothing was saved
    Nothing,   // no bet to import (every row a duplicate, or skipped)
};

struct SheetImportResult {
    SheetImportStatus status = SheetImportStatus::Nothing;
    SheetPlan plan;
    int saved = 0;
    int booked = 0; // bookings of the settlement pass
};

// Plans and, unless refused, saves all bets in one transaction: names created, stakes taken,
// outcomes booked by the settlement pass. Raises DbError after rolling everything back.
SheetImportResult ImportSheetBets(Database& db, const QList<SheetBet>& bets,
                                  const SheetImportOptions& options);
