/*
 * Asks for a corrected balance in two prompts. A figure that cannot be parsed or is beyond the
 * limits is rejected with an error message, and a declined prompt returns nothing.
 */
#include "money/AskCorrectedBalance.h"

#include "shell/AppContext.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "core/Prompter.h"

std::optional<CorrectedBalance> AskCorrectedBalance(AppContext& ctx, const QString& current)
{
    if (!ctx.prompter->ask(ctx.lang[780])) {
        return std::nullopt;
    }
    const QString typed = ctx.prompter->input(ctx.lang[4], ctx.lang[779], current);
    // An empty answer or exactly "-1" counts as no answer, with no message.
    if (typed.isEmpty() || typed == QLatin1String("-1")) {
        return std::nullopt;
    }
    double balance = 0;
    if (!ParseTypedNumber(typed, &balance)) {
        ctx.prompter->error(ctx.lang[736]);
        return std::nullopt;
    }
    if (!IsValidBalance(balance)) {
        ctx.prompter->error(ctx.lang[892]);
        return std::nullopt;
    }
    return CorrectedBalance{balance, typed};
}
