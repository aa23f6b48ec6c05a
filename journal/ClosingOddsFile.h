#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The outcomes a closing-odds file prices: the match result and over/under 2.5 goals.
enum class ClosingOutcome { Home, Draw, Away, Over25, Under25 };
constexpr int ClosingOutcomeCount = 5;

// Which closing prices count as "the close" in the football results files: one sharp
// bookmaker's, the market average or the best available.
enum class ClosingPick { Sharp, Average, Best };

// Where a file keeps what the import reads: the header names of the date, the optional kick-off
// time, the two teams and one closing-odds column per outcome (empty where the file has none).
struct ClosingColumns {
    QStringList date, time, home, away; // each the names the column may go by
    std::array<QString, ClosingOutcomeCount> odds;
    // Every column named must be in the header (a mapping the user wrote), not only one of the
    // odds columns (the results files, whose columns vary by season).
    bool everyNamed = false;
};

// The columns of the football results files for the chosen close.
ClosingColumns FootballResultsColumns(ClosingPick pick);

// Why a typed column mapping was refused.
enum class ColumnMappingRefusal {
    None,
    NotKeyValue, // a part that is not key=Column
    UnknownKey,  // a key other than date, time, home, away, 1, X, 2, over, under
    Repeated,    // a key given twice
    Missing,     // date, home or away not given, or no odds column at all
};

// A typed column mapping read, or why not with the part at fault (or the key missing).
struct ColumnMapping {
    ColumnMappingRefusal refusal = ColumnMappingRefusal::None;
    QString part;
    ClosingColumns columns;
};

// Reads "date=Col,home=Col,away=Col,1=Col,X=Col,2=Col[,over=Col,under=Col][,time=Col]": the
// header names of the file's columns for each field (keys without regard to case, names as
// written). Date, home and away are needed, and one odds column at least.
ColumnMapping ReadColumnMapping(const QString& text);

// One match of the file: its line (1-based), day, kick-off ("" when absent), teams and closing
// odds per outcome (0 where the file gives none).
struct ClosingRow {
    int line = 0;
    QDate date;
    QString time;
    QString home, away;
    std::array<double, ClosingOutcomeCount> odds{};
};

enum class ClosingFileRefusal {
    None,
    NotUtf8,       // bytes that are not UTF-8: never read as guessed letters
    MissingColumn, // the header lacks a column the mapping needs (`column` names it)
    BadDate,       // a date that is no day in dd/mm/yy or dd/mm/yyyy, or outside the journal's days
    BadOdds,       // odds that are no number, or not within the odds a bet may have
    NoTeams,       // a match row without one of its teams
    NoMatches,     // no row with a closing price
};

// A file read whole, or its first refusal with its line and column.
struct ClosingFile {
    ClosingFileRefusal refusal = ClosingFileRefusal::None;
    int line = 0;
    QString column;
    QList<ClosingRow> rows;
};

// Reads a comma-separated file of matches and their closing odds. Rows with no closing price
// are left out; a row whose date, teams or odds are unreadable refuses the whole file. `today`
// bounds the dates as a journal's days are bounded.
ClosingFile ReadClosingOddsFile(const QByteArray& bytes, const ClosingColumns& columns, const QDate& today);
