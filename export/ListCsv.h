#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class BetListStore;

// The listed bets as CSV, one line per bet: the command line's `list` and the main window's
// export write it with these functions, so both give the same bytes whatever the locale.

// A number with a point and at most `decimals` decimals, trailing zeros dropped ("0" for a
// value that is not finite).
QString PlainNumber(double value, int decimals = 2);
// One CSV field: quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
QString CsvLine(const QStringList& fields);

// The column names of the header line.
const QStringList& ListCsvColumns();
// The columns that are numbers (id, legs, stake, odds, stake_main, profit_main).
const QList<int>& ListCsvNumericColumns();
// One bet's fields in the order of the columns; the legs of a combination joined by " | ".
QStringList ListCsvFields(const BetListStore& rows, int row);

// Writes the header and every bet of the list to the file, UTF-8 with "\n" line ends, whole or
// not at all. False with the reason when it could not be written.
bool WriteListCsv(const BetListStore& rows, const QString& path, QString* error);
