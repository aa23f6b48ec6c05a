#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// The fields of a bet a sheet's columns may fill.
enum class SheetField {
    Date, // the date, or date and time in one cell
    Time, // the time of day, when in a column of its own
    Bookmaker,
    Account,  // the account's name at the bookmaker
    Currency, // the currency of the account, when the sheet names no account
    Sport,
    Championship,
    Team1,
    Team2,
    Event, // both teams in one text: "A – B", "A vs B", "A - B"
    Market,
    Selection, // appended to the market ("Match Odds: Arsenal")
    Odds,      // decimal, American or fractional, detected per column
    Stake,
    Result,
    Profit,     // checked against odds, stake and result
    Commission, // the exchange's commission, as an amount
    Side,       // back or lay
    BetType,    // single or express
    Legs,       // an express's legs in one cell: "A – B @ 1.8; C – D @ 2.1"
    BetId,      // rows of the same id are the legs of one express
};

// How a sheet's columns become bets: the header column of each field, the names a column
// does not give, and the words of the result column.
struct SheetMapping {
    QString name;
    QMap<SheetField, QString> columns; // a field and its header name; unmapped fields stay empty
    QStringList header;                // the header the mapping was made for (to find it again)
    QString sport;                     // taken when no column names the sport
    QString championship;              // taken when no column names the championship
    QString market;                    // taken when no column names the market
    QHash<QString, int> results;       // case-folded word -> outcome choice (0 pending … 5 half loss)

    QString columnOf(SheetField field) const { return columns.value(field); }
    bool has(SheetField field) const { return !columns.value(field).isEmpty(); }
};

// The result words every mapping knows, English and Russian: "won", "W", "выигрыш"…
QHash<QString, int> DefaultResultWords();

// The two mappings shipped with the program: "quorvex-list", the bet list exported by the
// program itself (quorvex-cli list), and "exchange", an exchange's settled-bets statement:
//   Settled date, Sport, Event, Market, Selection, Bet type, Odds, Stake, Profit/Loss, Commission
// where Bet type is Back or Lay, Stake the backer's stake, Profit/Loss the gross figure before
// commission (negative for a loss) and Commission the amount charged on a winning bet.
QList<SheetMapping> BuiltInSheetMappings();

// The folder the mappings are saved in: "mappings" beside the settings file.
QString SheetMappingFolder(const QString& iniPath);

// Writes the mapping as <folder>/<name>.ini; false with the reason when it cannot.
bool SaveSheetMapping(const QString& folder, const SheetMapping& mapping, QString* error = nullptr);

// Reads a mapping file; false when it holds no [Columns].
bool LoadSheetMapping(const QString& path, SheetMapping* mapping);

// The mapping of that name: a saved one, else a shipped one, else (for a path to an .ini file)
// that file. False when there is none.
bool FindSheetMappingByName(const QString& folder, const QString& name, SheetMapping* mapping);

// The mapping made for this header (the same column names, in any order, case folded): the
// saved ones first, then the shipped ones. False when none matches.
bool FindSheetMappingByHeader(const QString& folder, const QStringList& header, SheetMapping* mapping);

// The names of the saved mappings, then of the shipped ones not saved over, for a choice.
QStringList SheetMappingNames(const QString& folder);

// The header names the mapping uses that the sheet lacks; empty when every one is there.
QStringList MissingSheetColumns(const SheetMapping& mapping, const QStringList& header);
