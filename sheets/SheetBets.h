#pragma once

#include "journal/BetDraft.h"
#include "sheets/SheetMapping.h"
#include "sheets/SheetTable.h"

#include <optional>

class Database;

// Where the bets of a sheet go when its columns do not say: bookmaker, account and profile.
struct SheetTarget {
    DraftRef bookie;
    DraftRef account;
    DraftRef profile;
};

// Why a row of a sheet cannot become a bet, before the bet's own checks.
enum class SheetRowRefusal {
    None,
    DateUnreadable, // no date, or one that reads in none of the known forms
    DateOutOfRange, // before 1980 or more than ten years ahead
    TimeUnreadable,
    OddsUnreadable,
    StakeUnreadable,
    ResultUnknown, // a result word the mapping does not know
    ProfitUnreadable,
    ProfitMismatch, // the profit column disagrees with odds, stake and result
    CommissionUnreadable,
    SideUnknown,     // neither back nor lay
    BetTypeUnknown,  // neither single nor express (systems are not read from sheets)
    LegsUnreadable,  // a leg of the legs cell without "@ odds", or an express without legs' odds
    AccountNotFound, // no account of the bookmaker in the currency the row names
    Checks,          // the bet fails a check a typed bet fails too; `draft` says which
};

// One bet read from a sheet: from one row, or from the rows of one bet id.
struct SheetBet {
    int line = 0; // the 1-based line (CSV) or row (xlsx) of its first row
    BetDraft draft;
    SheetRowRefusal refusal = SheetRowRefusal::None;
    DraftRefusal draftRefusal = DraftRefusal::None;
    QString detail;               // the cell that was refused, or what the profit should be
    std::optional<double> profit; // as the sheet says

    bool refused() const { return refusal != SheetRowRefusal::None; }
};

// Reads every bet of the sheet through the mapping; the rows that cannot be read carry their
// refusal. Columns the mapping does not name are ignored. Reads the database only for the
// account of a currency column.
QList<SheetBet> ReadSheetBets(Database& db, const SheetTable& table, const SheetMapping& mapping,
                              const SheetTarget& target, const QDate& today = QDate::currentDate());

// The profit a single or express of these odds, stake and outcome choices (one per leg) makes,
// seen from its side; none while a leg is pending.
std::optional<double> ExpectedSheetProfit(int side, double stake, const QList<double>& odds,
                                          const QList<int>& choices);
