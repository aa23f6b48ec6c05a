#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class Database;
class RatesCursor;

// One line of the currency page's rates grid.
struct RatesGridRow {
    QString name;
    QString symbol;
    QString rateText; // one unit of the currency in the main currency, "####0.#####"
};

// The rate block in force on a day, as the rates grid shows it.
struct RatesGrid {
    QDate date;                 // the block's own date; invalid when no rates exist
    QVector<RatesGridRow> rows; // the block's rows in currency-index order
};

// Reloads the rates cursor from the database and returns the block in force on `date`
// priced in `mainCurrency`. Without any block the grid is empty; without a rate for the
// main currency the rate texts are empty.
RatesGrid FillRatesGrid(Database& db, RatesCursor& rates, const QString& mainCurrency, const QDate& date);
