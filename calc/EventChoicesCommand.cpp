/*
 * Writes the choices through the database overload and on a DbError shows its message and stops.
 * Otherwise it warns once when rows were not found, then announces each changed or closed bet
 * exactly once.
 */
#include "calc/EventChoicesCommand.h"

#include "core/Prompter.h"
#include "shell/AppContext.h"

bool ApplyEventChoices(AppContext& ctx, const QList<EventChoice>& choices)
{
    EventChoicesResult done;
    try {
        done = ApplyEventChoices(ctx.db, choices);
    } catch (const DbError& e) {
        ctx.prompter->error(e.message(), ctx.lang[1]);
        return false;
    }
    if (!done.notFound.isEmpty()) {
        ctx.prompter->error(ctx.lang[5], ctx.lang[1]);
    }
    QList<int> changed = done.changed;
    for (const int betId : done.closed) {
        if (!changed.contains(betId)) {
            changed << betId;
        }
    }
    if (!changed.isEmpty()) {
        Q_EMIT ctx.events.betsChanged(changed, 0);
    }
    return true;
}
