/*
 * Maps the read-only reason to its language text and shows it once with the journal's path. It
 * also stores the same words as the database's refusal message.
 */
#include "app/ReadOnlyNotice.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "db/OpenJournal.h"

#include <QDir>

bool noticeReadOnly(AppContext& ctx, ReadOnlyReason reason)
{
    int notice = 0;
    switch (reason) {
    case ReadOnlyReason::None:
        return true;
    case ReadOnlyReason::NewerVersion:
        notice = 900;
        break;
    case ReadOnlyReason::UnknownVersion:
        notice = 901;
        break;
    case ReadOnlyReason::NotWritable:
        notice = 902;
        break;
    }
    // For NotWritable this is that reason's text, a space, then the path with native separators.
    const QString said = ctx.lang[notice] + QLatin1Char(' ') + QDir::toNativeSeparators(ctx.db.path());
    ctx.prompter->inform(said, ctx.lang[0]);
    ctx.db.setReadOnlyMessage(said);
    return true;
}
