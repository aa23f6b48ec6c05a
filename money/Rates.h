#pragma once

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Database;
class RawQuery;

// The currency index (1..18) of a symbol with dated rates: an exact, case-sensitive match,
// -1 for any other symbol.
int CurrencyIndex(const QString& symbol);

// The first day any rates exist for; the block search never goes earlier.
QDate FirstRatesDate();

// One dated block of rates: roubles per unit for each currency index.
struct RateBlock {
    // A row as stored, with its currency's name and symbol (RatesCursor::rowsOf).
    struct Row {
        int index = 0;
        QString name;
        QString symbol;
        double rate = 0;
    };
    QDate date;

    // The rate of a currency index; index -1 reads the block's first row. Empty when the
    // block holds no such row.
    std::optional<double> rate(int index) const;

private:
    friend class RatesCursor;
    std::array<double, 19> byIndex{}; // 0 = missing
    double firstRate = 0;
    qint32 firstRow = 0; // in the cursor's rows
    qint32 rowCount = 0;
};

// The dated rates held in memory: every block of `kurs` joined with `currencies`, newest last.
// Reloaded at start, after the options dialog, and whenever a rates grid is filled.
class RatesCursor
{
public:
    void reload(Database& db);
    bool isEmpty() const { return m_blocks.empty(); }
    int blockCount() const { return static_cast<int>(m_blocks.size()); }

    // The block in force on a date: that day's, else the latest earlier one, never searching
    // before 1 January 2008 (an earlier date uses that day's block). Null when none exists.
    const RateBlock* blockFor(const QDate& date) const;

    // The rows of a block of this cursor, in index order as stored, with their names.
    QVector<RateBlock::Row> rowsOf(const RateBlock& block) const;

    // An amount in the currency `symbol` on `date` in the currency `mainCurrency`, unrounded.
    // Empty when no rates are available for that date.
    std::optional<double> convert(const QString& symbol, const QDate& date, double amount,
                                  const QString& mainCurrency) const;

private:
    // A currency row of `currencies`: the names a rate of its id is shown with.
    struct Currency {
        int index = 0;
        QString name;
        QString symbol;
    };
    // A stored rate: which currency row names it, and the rate.
    struct StoredRate {
        qint32 currency = 0; // in m_currencies
        double rate = 0;
    };
    // Whether the block being read already holds this very row.
    static bool isRepeated(const RateBlock& block, const std::vector<StoredRate>& rows,
                           const std::vector<Currency>& currencies, const StoredRate& row);
    // The rows of `q` (date, currency id, rate) made into blocks. With `mustBeOrdered`, false as
    // soon as a row that counts comes before the one read ahead of it by date text and currency.
    static bool readRows(RawQuery& q, const std::vector<Currency>& currencies,
                         const QHash<int, QVector<qint32>>& byId, bool mustBeOrdered,
                         std::vector<RateBlock>& blocks, std::vector<StoredRate>& rows);

    std::vector<RateBlock> m_blocks; // ascending by date
    std::vector<StoredRate> m_rows;  // the blocks' rows one after another
    std::vector<Currency> m_currencies;
};

// Why rates were not stored.
enum class RatesRefusal { None, InvalidDate, InvalidRate };

// Runs `write` (statements that change `kurs`) in one transaction and then reloads the cursor,
// so no conversion runs on the rates of before the change. The cursor is reloaded after a
// failure too (the rolled-back rates are read back as they were); the DbError is passed on.
void WriteRates(Database& db, RatesCursor& cursor, const std::function<void(Database&)>& write);

// Stores the rates of one day, roubles per unit by currency index 1..18, replacing that day's
// rows of those currencies, through WriteRates. A day that is not valid, an index outside 1..18
// or a rate outside what IsValidRate allows is refused and nothing is written.
RatesRefusal StoreRates(Database& db, RatesCursor& cursor, const QDate& day, const QMap<int, double>& rates);
