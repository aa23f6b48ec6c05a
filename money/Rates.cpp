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
        if (rows.isEmpty()) {
            return std::nullopt;
        }
        return rows.first().rate;
    }
    if (index < 1 || index > 18 || byIndex[static_cast<size_t>(index)] == 0) {
        return std::nullopt;
    }
    return byIndex[static_cast<size_t>(index)];
}

namespace
{

// Whether the block already holds this very row. The rows come ordered by currency, so only
// the block's last rows of the same currency need a look.
bool isRepeated(const RateBlock& block, const RateBlock::Row& row)
{
    for (auto it = block.rows.crbegin(); it != block.rows.crend() && it->index == row.index; ++it) {
        if (it->rate == row.rate && it->name == row.name && it->symbol == row.symbol) {
            return true;
        }
    }
    return false;
}

} // namespace

void RatesCursor::reload(Database& db)
{
    // The program and every command-line run start with this, and a journal holds tens of
    // thousands of rate rows: they are read straight from SQLite, and the join with the few
    // currencies and the dropping of repeated rows happen here, which costs a fraction of
    // letting the statement do them.
    QHash<int, QVector<std::pair<QString, QString>>> currencies;
    RawQuery names(db, QStringLiteral("select id_currency, name_currency, symbol_currency from currencies"),
                   {});
    while (names.next()) {
        if (!names.isNull(0)) {
            currencies[names.integer(0)].append({names.text(1), names.text(2)});
        }
    }
    std::vector<RateBlock> blocks;
    RawQuery q(db,
               QStringLiteral("select DATE_RATES, ID_CURRENCY, RATE_CURRENCY from kurs "
                              "where ID_CURRENCY is not null order by DATE_RATES, ID_CURRENCY"),
               {});
    QByteArray lastDateText;
    QDate date;
    while (q.next()) {
        const auto currency = currencies.constFind(q.integer(1));
        if (currency == currencies.constEnd()) {
            continue;
        }
        const QByteArray dateText = q.bytes(0);
        if (dateText != lastDateText) {
            lastDateText = QByteArray(dateText.constData(), dateText.size());
            date = q.date(0);
        }
        if (!date.isValid()) {
            continue;
        }
        if (blocks.empty() || blocks.back().date != date) {
            blocks.emplace_back();
            blocks.back().date = date;
        }
        RateBlock& b = blocks.back();
        for (const auto& [name, symbol] : *currency) {
            RateBlock::Row row;
            row.index = currency.key();
            row.rate = q.real(2);
            row.name = name;
            row.symbol = symbol;
            if (isRepeated(b, row)) {
                continue;
            }
            if (row.index >= 1 && row.index <= 18 && row.rate > 0) {
                b.byIndex[static_cast<size_t>(row.index)] = row.rate;
            }
            b.rows.append(row);
        }
    }
    m_blocks = std::move(blocks);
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
