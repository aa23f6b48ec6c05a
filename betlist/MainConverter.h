#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct RateBlock;
class RatesCursor;
class RefTable;

// Converts the list's amounts into the main currency by the dated rates, like
// AppContext::toMainCurrency, but with each currency's index worked out once and the rate
// block of the last date kept, because the list converts several amounts per bet.
// An amount already in the main currency converts to itself even when no rates exist; any
// other amount without a rate counts as 0 and is counted in missing().
class MainConverter
{
public:
    MainConverter(const RatesCursor& rates, const QString& mainCurrency, const RefTable& currencies);

    // `amount` in the currency at position `currency` of the currencies table, on `date`.
    double convert(int currency, const QDate& date, double amount);
    // How many conversions found no rate.
    int missing() const { return m_missing; }

private:
    const RatesCursor& m_rates;
    std::vector<int> m_index;   // currency position -> currency index of the rates
    std::vector<bool> m_isMain; // currency position -> the main currency's own symbol
    int m_mainIndex;
    QDate m_lastDate;
    const RateBlock* m_lastBlock = nullptr;
    int m_missing = 0;
};
