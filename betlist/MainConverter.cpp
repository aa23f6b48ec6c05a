/*
 * Converts amounts into the main currency by dated rate blocks. Each currency's rate index is
 * resolved once, and the block of the last date asked for is kept, so consecutive calls for one
 * date look it up only once.
 */
#include "betlist/MainConverter.h"

#include "betlist/RefNames.h"
#include "money/Rates.h"

MainConverter::MainConverter(const RatesCursor& rates, const QString& mainCurrency,
                             const RefTable& currencies)
    : m_rates(rates), m_mainIndex(CurrencyIndex(mainCurrency))
{
    // Builds two tables in the same order as the currencies table: each position's rate index, and
    // whether its symbol is the main currency's.
    for (int i = 0; i < currencies.size(); ++i) {
        m_index.push_back(CurrencyIndex(currencies.name(i)));
        m_isMain.push_back(currencies.name(i) == mainCurrency);
    }
}

double MainConverter::convert(int currency, const QDate& date, double amount)
{
    // m_lastDate starts invalid. The isValid test means an invalid date never counts as cached and
    // is looked up on every call.
    if (date != m_lastDate || !m_lastDate.isValid()) {
        m_lastDate = date;
        m_lastBlock = m_rates.blockFor(date);
    }
    const bool known = currency >= 0 && currency < static_cast<int>(m_index.size());
    if (m_lastBlock && known) {
        const std::optional<double> from = m_lastBlock->rate(m_index[static_cast<size_t>(currency)]);
        const std::optional<double> to = m_lastBlock->rate(m_mainIndex);
        if (from && to) {
            // Cross rate through the block: 100 at a rate of 2, with a main rate of 4, gives 100 ×
            // 2 / 4 = 50.
            return amount * *from / *to;
        }
    }
    // Reached when there is no block, no rate, or an unknown position. Only the main currency
    // itself still converts, unchanged.
    if (known && m_isMain[static_cast<size_t>(currency)]) {
        return amount;
    }
    // Only non-zero amounts count as missing, because a zero converts to zero anyway.
    if (amount != 0) {
        ++m_missing;
    }
    return 0;
}
