#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// How the cells of one column are read: numbers with a decimal comma or point, dates in the
// order the column shows, odds in the format the column shows.

// A number with "." or "," as decimal separator and spaces (also no-break) between thousands;
// when both marks stand in it, the last one is the decimal separator ("1.234,5", "1,234.5").
std::optional<double> ParseSheetNumber(const QString& text);

// The order of day and month in a column's slashed dates: day first unless a month-first
// reading is the only one that fits (a value whose second part is above 12, none whose first is).
enum class DayOrder { DayFirst, MonthFirst };
DayOrder DetectDayOrder(const QStringList& cells);

// A date with an optional time after it (" hh:mm" or " hh:mm:ss", or "T" between): yyyy-mm-dd,
// dd.mm.yyyy, dd/mm/yyyy or mm/dd/yyyy (two-digit years in this century), or a spreadsheet's
// serial number (days from 1899-12-30, the time as its fraction). None when it does not read.
std::optional<QDate> ParseSheetDate(const QString& text, DayOrder order);

// A time of day "hh:mm" or "hh:mm:ss", or a fraction of a day as a spreadsheet stores it.
bool IsSheetTime(const QString& text);

// The odds format a column's cells are in (OddsFormat): fractional when one holds "/",
// American when one carries a sign (decimal odds never do), else decimal.
int DetectOddsFormat(const QStringList& cells);

// Odds of that format as decimal odds; none when the text does not read.
std::optional<double> ParseSheetOdds(const QString& text, int oddsFormat);

// The two teams of an event text: "A – B", "A — B", "A vs B", "A vs. B", "A v B", "A - B"; a
// text without such a mark is the first team alone.
QPair<QString, QString> SplitEventText(const QString& text);
