/*
 * The window-side journal commands: each wraps a journal logic call in a try block, turns a
 * DbError into error boxes through ctx.prompter and announces the changed bets on ctx.events only
 * after the database work has succeeded. Settlement takes the set of bets announced changed since
 * the last pass and empties it, so a failed pass must ask for a full pass next time. The list
 * commands ask for confirmation before they write anything, and each names the bet to select when
 * it announces.
 */
#include "journal/BetCommands.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "journal/BetBookkeeping.h"
#include "journal/BetCodes.h"
#include "journal/ClosingOdds.h"

#include <algorithm>

namespace
{

// The error box of a failed change, then the database's own message.
void showFailure(AppContext& ctx, const DbError& e)
{
    // The first box shows the generic failure text ctx.lang[1] as both message and title, and the
    // second carries the database's own text.
    ctx.prompter->error(ctx.lang[1], ctx.lang[1]);
    ctx.prompter->error(e.message(), ctx.lang[1]);
}

} // namespace

SettlementResult SettleBets(AppContext& ctx)
{
    SettlementResult result;
    // Only the bets announced changed since the last pass can have something to book; a pass
    // over every bet after a failure books what the failed one left.
    const JournalEvents::Unsettled scope = ctx.events.takeUnsettled();
    try {
        // Beyond a few hundred bets (an import) one pass over every unbooked bet is cheaper.
        constexpr int MaxBetsSettledById = 500;
        // For example, 600 changed ids exceed the limit, so the overload that goes over the whole
        // journal runs instead of the one that looks at ids.
        result = scope.all || scope.ids.size() > MaxBetsSettledById ? SettleBets(ctx.db)
                                                                    : SettleBets(ctx.db, scope.ids);
    } catch (const DbError& e) {
        // takeUnsettled has already emptied the set, so without this the ids of a failed pass
        // would never be booked.
        ctx.events.settleAllNext();
        ctx.prompter->error(e.message(), ctx.lang[1]);
        // A failure returns the default SettlementResult, because the assignment never happened.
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
    // What this pass booked may be left over from an earlier pass that failed: whoever shows
    // the bets follows the ids, not whether the last dialog saved anything.
    if (!result.bookedBets.isEmpty()) {
        // The second argument 0 selects no bet.
        Q_EMIT ctx.events.betsChanged(result.bookedBets, 0);
    }
    return result;
}

bool ApplyEventOutcome(AppContext& ctx, int betId, int leg, const QString& note, const QString& result,
                       int choice)
{
    try {
        QList<int> written;
        // `written` collects every row the logic wrote, which may include other bets of the same
        // event.
        switch (ApplyEventOutcome(ctx.db, betId, leg, note, result, choice, &written)) {
        case EventOutcomeResult::Written:
            Q_EMIT ctx.events.betsChanged(written, 0);
            return true;
        case EventOutcomeResult::BetNotFound:
            ctx.prompter->error(ctx.lang[5], ctx.lang[1]);
            return false;
        case EventOutcomeResult::NothingWritten:
            // Nothing written ends quietly, without a message.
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
        // This is checked before the question, so the user is never asked about a bet that cannot
        // go back.
        if (!CanPutBackToPending(ctx.db, betId)) {
            return false;
        }
        if (!ctx.prompter->ask(ctx.lang[85] + QStringLiteral("?"), ctx.lang[3])) {
            return false;
        }
        if (!PutBetBackToPending(ctx.db, betId, leg)) {
            return false;
        }
    } catch (const DbError& e) {
        showFailure(ctx, e);
        return false;
    }
    // This is reached only when every step succeeded; betId is both the changed bet and the one to
    // select.
    Q_EMIT ctx.events.betsChanged({betId}, betId);
    return true;
}

bool AskClosingOdds(AppContext& ctx, int betId, int leg, const QString& event)
{
    try {
        const std::optional<ClosingOdds> recorded = ClosingOddsOf(ctx.db, betId, leg);
        // The recorded close is shown as plain odds with no commission, so saving it unchanged
        // stores the same value.
        QString typed =
            recorded ? TypedOddsText(recorded->odds, SideNone, 0, ctx.settings.OddsType) : QString();
        // The loop asks again, with the last answer filled in, until valid odds, an empty answer
        // or "-1" ends it.
        for (;;) {
            typed = ctx.prompter->input(ctx.lang[1343], ctx.lang[1345].arg(event), typed);
            if (typed == QLatin1String("-1")) {
                return false;
            }
            if (typed.trimmed().isEmpty()) {
                // Emptying a field that had no recorded close changes and announces nothing.
                if (!recorded) {
                    return false;
                }
                ClearClosingOdds(ctx.db, betId, leg);
                break;
            }
            if (const std::optional<double> odds = TypedClosingOdds(typed, ctx.settings.OddsType)) {
                // A typed close is recorded with no source and today's date.
                if (SetClosingOdds(ctx.db, {betId, leg, *odds, QString(), QDate::currentDate()}) !=
                    ClosingOddsRefusal::None) {
                    ctx.prompter->error(ctx.lang[5], ctx.lang[1]);
                    return false;
                }
                break;
            }
            ctx.prompter->error(ctx.lang[1342], ctx.lang[1]);
        }
    } catch (const DbError& e) {
        showFailure(ctx, e);
        return false;
    }
    Q_EMIT ctx.events.betsChanged({betId}, betId);
    return true;
}

bool DeleteBet(AppContext& ctx, int betId, int nextBetId)
{
    // Ids of 0 or less are refused before any question is asked.
    if (betId <= 0) {
        return false;
    }
    if (!ctx.prompter->ask(ctx.lang[84] + QStringLiteral("?"), ctx.lang[3])) {
        return false;
    }
    try {
        if (!DeleteSelectedBet(ctx.db, betId)) {
            return false;
        }
    } catch (const DbError& e) {
        showFailure(ctx, e);
        return false;
    }
    // A negative nextBetId becomes 0, which means no bet is selected.
    Q_EMIT ctx.events.betsChanged({betId}, std::max(nextBetId, 0));
    return true;
}
