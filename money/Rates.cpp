#include "money/Rates.h"

#include "core/MoneyLimits.h"
#include "db/Database.h"

#include <QHash>
#include <QSqlQuery>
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

void RatesCursor::reload(Database& db)
{
    std::vector<RateBlock> blocks;
    QSqlQuery q = db.exec(QStringLiteral(
        "select distinct kurs.DATE_RATES, kurs.ID_CURRENCY, kurs.RATE_CURRENCY, currencies.name_currency, "
        "currencies.symbol_currency from kurs, currencies where kurs.id_currency=currencies.id_currency "
        "order by kurs.DATE_RATES, kurs.ID_CURRENCY"));
    // Every block repeats the same few currencies: their names are read once and shared.
    QHash<int, std::pair<QString, QString>> names;
    QString lastDateText;
    QDate date;
    while (q.next()) {
        const QString dateText = q.value(0).toString();
        if (dateText != lastDateText) {
            lastDateText = dateText;
            date = QDate::fromString(dateText.left(10), Qt::ISODate);
        }
        if (!date.isValid()) {
            continue;
        }
        if (blocks.empty() || blocks.back().date != date) {
            blocks.emplace_back();
            blocks.back().date = date;
        }
        RateBlock& b = blocks.back();
        RateBlock::Row row;
        row.index = toInt(q.value(1));
        row.rate = toDouble(q.value(2));
        auto known = names.find(row.index);
        if (known == names.end()) {
            known = names.insert(row.index, {q.value(3).toString(), q.value(4).toString()});
        }
        row.name = known->first;
        row.symbol = known->second;
        if (row.index >= 1 && row.index <= 18 && row.rate > 0) {
            b.byIndex[static_cast<size_t>(row.index)] = row.rate;
        }
        b.rows.append(row);
    }
    Database::checkFinished(q);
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
