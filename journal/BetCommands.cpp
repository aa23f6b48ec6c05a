#include "journal/BetCommands.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "journal/BetBookkeeping.h"

namespace
{

// The error box of a failed change, then the database's own message.
void showFailure(AppContext& ctx, const DbError& e)
{
    ctx.prompter->error(ctx.lang[1], ctx.lang[1]);
    ctx.prompter->error(e.message(), ctx.lang[1]);
}

} // namespace

SettlementResult SettleBets(AppContext& ctx)
{
    SettlementResult result;
    try {
        result = SettleBets(ctx.db);
    } catch (const DbError& e) {
        ctx.prompter->error(e.message(), ctx.lang[1]);
        return result;
    }
    if (!result.oversizedSystemBets.isEmpty()) {
        QStringList ids;
        for (int id : result.oversizedSystemBets) {
            ids << QString::number(id);
        }
        ctx.prompter->error(ctx.lang[886] + QLatin1Char(' ') + ids.join(QStringLiteral(", ")), ctx.lang[1]);
    }
    if (result.invalidSystemBet != 0) {
        ctx.prompter->error(ctx.lang[88], ctx.lang[1]);
    }
    return result;
}

bool ApplyEventOutcome(AppContext& ctx, int betId, int leg, const QString& note, const QString& result,
                       int choice)
{
    try {
        switch (ApplyEventOutcome(ctx.db, betId, leg, note, result, choice)) {
        case EventOutcomeResult::Written:
            return true;
        case EventOutcomeResult::BetNotFound:
            ctx.prompter->error(ctx.lang[5], ctx.lang[1]);
            return false;
        case EventOutcomeResult::NothingWritten:
            return false;
        }
    } catch (const DbError& e) {
        ctx.prompter->error(e.message(), ctx.lang[1]);
    }
    return false;
}

bool ToPendingBet(AppContext& ctx, int betId, int leg)
{
    try {
        if (!CanPutBackToPending(ctx.db, betId)) {
            return false;
        }
        if (!ctx.prompter->ask(ctx.lang[85] + QStringLiteral("?"), ctx.lang[3])) {
            return false;
        }
        ctx.SelectBetId = betId;
        return PutBetBackToPending(ctx.db, betId, leg);
    } catch (const DbError& e) {
        showFailure(ctx, e);
        return false;
    }
}

bool DeleteBet(AppContext& ctx, int betId, int nextBetId)
{
    if (betId <= 0) {
        return false;
    }
    if (!ctx.prompter->ask(ctx.lang[84] + QStringLiteral("?"), ctx.lang[3])) {
        return false;
    }
    if (nextBetId > 0) {
        ctx.SelectBetId = nextBetId;
    }
    try {
        return DeleteSelectedBet(ctx.db, betId);
    } catch (const DbError& e) {
        showFailure(ctx, e);
        return false;
    }
}
