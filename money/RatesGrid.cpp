/*
 * Builds the rates grid for a day. It reloads the cursor, takes the block in force on that date
 * and divides each row's rate by the main currency's rate in that same block.
 */
#include "money/RatesGrid.h"

#include "core/Numbers.h"
#include "money/Rates.h"

RatesGrid FillRatesGrid(Database& db, RatesCursor& rates, const QString& mainCurrency, const QDate& date)
{
    rates.reload(db);
    RatesGrid grid;
    const RateBlock* block = rates.blockFor(date);
    if (!block) {
        return grid;
    }
    grid.date = block->date;
    const std::optional<double> mainRate = block->rate(CurrencyIndex(mainCurrency));
    for (const RateBlock::Row& row : rates.rowsOf(*block)) {
        RatesGridRow line;
        line.name = row.name;
        line.symbol = row.symbol;
        if (mainRate) {
            // For example, a row rate of 90 over a main rate of 100 gives 0.9, which is one unit
            // of the row's currency in the main one.
            line.rateText = FormatNumber(row.rate / *mainRate, QStringLiteral("####0.#####"));
        }
        grid.rows.append(line);
    }
    return grid;
}
