/*
 * Recomputes the money summary at today's date with the app's rates and main currency, then
 * formats it at the configured precision.
 */
#include "money/MoneySummaryCommand.h"

#include "money/MoneySummary.h"
#include "shell/AppContext.h"

MoneySummaryTexts UpdateMoneySummary(AppContext& ctx)
{
    const MoneySummary summary =
        ComputeMoneySummary(ctx.db, ctx.rates, ctx.settings.MainCurrency, QDate::currentDate());
    return FormatMoneySummary(summary, ctx.settings.Precision, ctx.settings.MainCurrency);
}
