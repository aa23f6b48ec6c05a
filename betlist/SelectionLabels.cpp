/*
 * Builds the two lines that describe the selected bet, using only the first leg of the row's
 * record. The first line is the stake converted into the main currency. When the leg has a
 * payment, the second line is stake plus payment in the bet's own currency, with its main-currency
 * value added in brackets. Each conversion uses the rates for the bet's date, and "?" replaces the
 * figure when no rate is found.
 */
#include "betlist/SelectionLabels.h"

#include "betlist/ListSource.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "money/Rates.h"
#include "core/Numbers.h"
#include "betlist/BetRows.h"

#include <QDate>

namespace
{

// An amount in the bet's currency on its date in the main currency; empty without rates.
std::optional<double> ToMain(const ListSource& ctx, const QString& symbol, const QDate& date, double amount)
{
    // When the bet is already in the main currency the amount passes through unchanged, so no rate
    // lookup is needed.
    if (symbol == ctx.settings.MainCurrency) {
        return amount;
    }
    return ctx.rates.convert(symbol, date, amount, ctx.settings.MainCurrency);
}

// Rounded with the precision; a rounded zero shows as "0", never "-0".
QString MoneyText(double amount, int precision)
{
    const double rounded = RoundToPrecision(amount, precision);
    // The comparison is also true for -0.0, so an amount that rounds to nothing prints as a bare
    // "0" with no sign.
    return rounded == 0 ? QStringLiteral("0") : ShortestText(rounded);
}

QString MainText(const ListSource& ctx, const std::optional<double>& amount)
{
    // An empty optional means the conversion found no rate, and the figure shows as "?".
    return amount ? MoneyText(*amount, ctx.settings.Precision) : QStringLiteral("?");
}

} // namespace

SelectionLabels SelectedBetLabels(const ListSource& ctx, const BetRows& rows, int row)
{
    SelectionLabels labels;
    // An out-of-range row leaves both labels empty.
    if (row < 0 || row >= rows.count()) {
        return labels;
    }
    const ListedBetRecord bet = rows.record(row);
    if (bet.legs.empty() || bet.type == BetSurebet || bet.type == BetBonus) {
        return labels;
    }
    // The currency, stake and payment come from the front leg alone; any later legs do not affect
    // these labels.
    const LegRecord& money = bet.legs.front();
    const QString& currency = money.currency;
    const int precision = ctx.settings.Precision;
    const QString& main = ctx.settings.MainCurrency;
    labels.stakeInMain = ctx.lang[786] + QLatin1Char(' ') +
                         MainText(ctx, ToMain(ctx, currency, bet.date, money.stake)) + QLatin1Char(' ') +
                         main;
    // Without a payment only the stake line is filled, and the returned line stays empty.
    if (!money.payment) {
        return labels;
    }
    // The sum is rounded before the zero test, so a stake of 10 with a payment of -10 gives 0,
    // prints "0", and skips the bracketed conversion.
    const double returned = RoundToPrecision(money.stake + *money.payment, precision);
    labels.returned =
        ctx.lang[795] + QLatin1Char(' ') + MoneyText(returned, precision) + QLatin1Char(' ') + currency;
    if (currency != main && returned != 0) {
        labels.returned += QStringLiteral("  (") + MainText(ctx, ToMain(ctx, currency, bet.date, returned)) +
                           QLatin1Char(' ') + main + QLatin1Char(')');
    }
    return labels;
}
