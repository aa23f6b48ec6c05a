#include "money/Rates.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"
#include "db/RawQuery.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace
{
const char* const Symbols[18] = {"USD", "EUR", "GBP", "RUB", "UAH", "AUD", "BYR", "DKK", "KGS",
                                 "KZT", "CAD", "CNY", "NOK", "SGD", "TRY", "SEK", "CHF", "JPY"};
}

int CurrencyIndex(const QString& symbol)
{
    for (int i = 0; i < 18; ++i) {
        if (symbol == QLatin1String(Symbols[i])) {
            return i + 1;
        }
    }
    return -1;
}

QDate FirstRatesDate()
{
    return QDate(2008, 1, 1);
}

std::optional<double> RateBlock::rate(int index) const
{
    if (index == -1) {
        if (rowCount == 0) {
            return std::nullopt;
        }
        return firstRate;
    }
    if (index < 1 || index > 18 || byIndex[static_cast<size_t>(index)] == 0) {
        return std::nullopt;
    }
    return byIndex[static_cast<size_t>(index)];
}

// The rows come ordered by currency, so only the block's last rows of the same currency need
// a look.
bool RatesCursor::isRepeated(const RateBlock& block, const std::vector<StoredRate>& rows,
                             const std::vector<Currency>& currencies, const StoredRate& row)
{
    const Currency& c = currencies[static_cast<size_t>(row.currency)];
    for (qint32 k = block.firstRow + block.rowCount - 1; k >= block.firstRow; --k) {
        const StoredRate& held = rows[static_cast<size_t>(k)];
        const Currency& h = currencies[static_cast<size_t>(held.currency)];
        if (h.index != c.index) {
            break;
        }
        if (held.rate == row.rate && h.name == c.name && h.symbol == c.symbol) {
            return true;
        }
    }
    return false;
}

bool RatesCursor::readRows(RawQuery& q, const std::vector<Currency>& currencies,
                           const QHash<int, QVector<qint32>>& byId, bool mustBeOrdered,
                           std::vector<RateBlock>& blocks, std::vector<StoredRate>& rows)
{
    QByteArray lastDateText;
    int lastId = 0;
    QDate date;
    while (q.next()) {
        // Asked before the values are read, which may convert them.
        const bool plainKeys = q.isText(0) && q.isInteger(1);
        const int id = q.integer(1);
        const auto currency = byId.constFind(id);
        if (currency == byId.constEnd()) {
            continue;
        }
        const QByteArray dateText = q.bytes(0);
        const bool newDate = dateText != lastDateText;
        const QDate rowDate = newDate ? q.date(0) : date;
        if (!rowDate.isValid()) {
            continue;
        }
        // The order of the index on the date and the currency: date texts byte by byte, then
        // the currency's number; rows of equal keys in the order they were written.
        if (mustBeOrdered &&
            (!plainKeys || (!blocks.empty() && (newDate ? dateText < lastDateText : id < lastId)))) {
            return false;
        }
        if (newDate) {
            lastDateText = QByteArray(dateText.constData(), dateText.size());
            date = rowDate;
        }
        lastId = id;
        if (blocks.empty() || blocks.back().date != date) {
            blocks.emplace_back();
            blocks.back().date = date;
            blocks.back().firstRow = static_cast<qint32>(rows.size());
        }
        RateBlock& b = blocks.back();
        const double rate = q.real(2);
        const int index = currency.key();
        for (const qint32 at : *currency) {
            const StoredRate row{at, rate};
            if (isRepeated(b, rows, currencies, row)) {
                continue;
            }
            if (index >= 1 && index <= 18 && rate > 0) {
                b.byIndex[static_cast<size_t>(index)] = rate;
            }
            if (b.rowCount == 0) {
                b.firstRate = rate;
            }
            rows.push_back(row);
            ++b.rowCount;
        }
    }
    return true;
}

void RatesCursor::reload(Database& db)
{
    // The program and every command-line run start with this, and a journal holds tens of
    // thousands of rate rows: they are read straight from SQLite, and the join with the few
    // currencies and the dropping of repeated rows happen here, which costs a fraction of
    // letting the statement do them. A row keeps its currency's place, not copies of its names.
    std::vector<Currency> currencies;
    QHash<int, QVector<qint32>> byId;
    RawQuery names(db, QStringLiteral("select id_currency, name_currency, symbol_currency from currencies"),
                   {});
    while (names.next()) {
        if (!names.isNull(0)) {
            byId[names.integer(0)].append(static_cast<qint32>(currencies.size()));
            currencies.push_back({names.integer(0), names.text(1), names.text(2)});
        }
    }
    std::vector<RateBlock> blocks;
    std::vector<StoredRate> rows;
    // Sized once: a vector grown row by row or day by day would take fresh memory at every step
    // and give back the old. The count of all rows bounds both; SQLite counts it from the
    // smallest index, without decoding a row. The room no block takes is never touched.
    const auto stored = static_cast<size_t>(
        std::max<qint64>(0, db.scalar(QStringLiteral("select count(*) from kurs")).toLongLong()));
    rows.reserve(stored);
    blocks.reserve(stored);
    const QString columns = QStringLiteral("select DATE_RATES, ID_CURRENCY, RATE_CURRENCY from kurs "
                                           "where ID_CURRENCY is not null");
    // Rates are written day by day, so the table mostly holds them in date order already, and
    // reading it as it lies costs a fraction of walking the date index. Out of order, it is
    // read again through the index.
    bool ordered = false;
    {
        RawQuery asWritten(db, columns, {});
        ordered = readRows(asWritten, currencies, byId, true, blocks, rows);
    }
    if (!ordered) {
        blocks.clear();
        rows.clear();
        RawQuery byDate(db, columns + QStringLiteral(" order by DATE_RATES, ID_CURRENCY"), {});
        readRows(byDate, currencies, byId, false, blocks, rows);
    }
    // Replaced together only once all is read: a failed read leaves the rates as they were.
    m_blocks = std::move(blocks);
    m_rows = std::move(rows);
    m_currencies = std::move(currencies);
}

QVector<RateBlock::Row> RatesCursor::rowsOf(const RateBlock& block) const
{
    QVector<RateBlock::Row> shown;
    shown.reserve(block.rowCount);
    for (qint32 k = block.firstRow; k < block.firstRow + block.rowCount; ++k) {
        const StoredRate& row = m_rows[static_cast<size_t>(k)];
        const Currency& c = m_currencies[static_cast<size_t>(row.currency)];
        shown.append({c.index, c.name, c.symbol, row.rate});
    }
    return shown;
}

const RateBlock* RatesCursor::blockFor(const QDate& date) const
{
    if (m_blocks.empty() || !date.isValid()) {
        return nullptr;
    }
    auto byDate = [](const RateBlock& b, const QDate& d) { return b.date < d; };
    // That very day first, even before 2008.
    auto exact = std::lower_bound(m_blocks.begin(), m_blocks.end(), date, byDate);
    if (exact != m_blocks.end() && exact->date == date) {
        return &*exact;
    }
    const QDate target = std::max(date, FirstRatesDate());
    // The latest block on or before the target, but not before the first rates day.
    auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), target,
                                  [](const QDate& d, const RateBlock& b) { return d < b.date; });
    if (after == m_blocks.begin()) {
        return nullptr;
    }
    const RateBlock& found = *std::prev(after);
    return found.date >= FirstRatesDate() ? &found : nullptr;
}

std::optional<double> RatesCursor::convert(const QString& symbol, const QDate& date, double amount,
                                           const QString& mainCurrency) const
{
    const RateBlock* block = blockFor(date);
    if (!block) {
        return std::nullopt;
    }
    const auto from = block->rate(CurrencyIndex(symbol));
    const auto to = block->rate(CurrencyIndex(mainCurrency));
    if (!from || !to) {
        return std::nullopt;
    }
    return amount * *from / *to;
}

void WriteRates(Database& db, RatesCursor& cursor, const std::function<void(Database&)>& write)
{
    try {
        Transaction tx = db.transaction();
        write(db);
        tx.commit();
    } catch (const DbError&) {
        cursor.reload(db);
        throw;
    }
    cursor.reload(db);
}

RatesRefusal StoreRates(Database& db, RatesCursor& cursor, const QDate& day, const QMap<int, double>& rates)
{
    if (!day.isValid()) {
        return RatesRefusal::InvalidDate;
    }
    for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
        if (it.key() < 1 || it.key() > 18 || !IsValidRate(it.value())) {
            return RatesRefusal::InvalidRate;
        }
    }
    WriteRates(db, cursor, [&](Database& d) {
        for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
            d.exec(QStringLiteral("delete from kurs where DATE_RATES=:1 and ID_CURRENCY=:2"),
                   {day, it.key()});
            d.exec(QStringLiteral("insert into kurs values (1,:1,:2,:3)"), {day, it.key(), it.value()});
        }
    });
    return RatesRefusal::None;
}
