#include "betlist/SelectionLabels.h"

#include "betlist/ListSource.h"
#include "core/LangTexts.h"
#include "core/Settings.h"
#include "money/Rates.h"
#include "core/Numbers.h"
#include "betlist/BetRows.h"

#include <QDate>
#include <QLocale>

namespace
{

// An amount in the bet's currency on its date in the main currency; empty without rates.
std::optional<double> ToMain(const ListSource& ctx, const QString& symbol, const QDate& date, double amount)
{
    if (symbol == ctx.settings.MainCurrency) {
        return amount;
    }
    return ctx.rates.convert(symbol, date, amount, ctx.settings.MainCurrency);
}

// Rounded with the precision; a rounded zero shows as "0", never "-0".
QString MoneyText(double amount, int precision)
{
    const double rounded = RoundToPrecision(amount, precision);
    return rounded == 0 ? QStringLiteral("0") : ShortestText(rounded);
}

QString MainText(const ListSource& ctx, const std::optional<double>& amount)
{
    return amount ? MoneyText(*amount, ctx.settings.Precision) : QStringLiteral("?");
}

} // namespace

QDate ListedBetDate(const QString& text)
{
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        date = QLocale().toDate(text, QLocale::ShortFormat);
    }
    if (!date.isValid()) {
        date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    }
    return date;
}

SelectionLabels SelectedBetLabels(const ListSource& ctx, const BetRows& rows, int row)
{
    SelectionLabels labels;
    if (row < 0 || row >= rows.count()) {
        return labels;
    }
    const QString type = rows.text(row, BetCol::Type);
    const QString stakeText = SplitLegs(rows.text(row, BetCol::Stake), 0);
    if (stakeText.isEmpty() || type == QLatin1String("4") || type == QLatin1String("5")) {
        return labels;
    }
    const QString currency = SplitLegs(rows.text(row, BetCol::Currency), 0);
    const QDate date = ListedBetDate(rows.text(row, BetCol::Date));
    const int precision = ctx.settings.Precision;
    const QString& main = ctx.settings.MainCurrency;
    double stake = 0;
    if (!ParseTypedNumber(stakeText, &stake)) {
        return labels;
    }
    labels.stakeInMain = ctx.lang[786] + QLatin1Char(' ') +
                         MainText(ctx, ToMain(ctx, currency, date, stake)) + QLatin1Char(' ') + main;
    const QString paymentText = SplitLegs(rows.text(row, BetCol::Payment), 0);
    double payment = 0;
    if (paymentText.isEmpty() || !ParseTypedNumber(paymentText, &payment)) {
        return labels;
    }
    const double returned = RoundToPrecision(stake + payment, precision);
    labels.returned =
        ctx.lang[795] + QLatin1Char(' ') + MoneyText(returned, precision) + QLatin1Char(' ') + currency;
    if (currency != main && returned != 0) {
        labels.returned += QStringLiteral("  (") + MainText(ctx, ToMain(ctx, currency, date, returned)) +
                           QLatin1Char(' ') + main + QLatin1Char(')');
    }
    return labels;
}
