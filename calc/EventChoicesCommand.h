#pragma once

#include "journal/PendingEvents.h"

#include <QList>

struct AppContext;

// Writes the event calculator's decided rows in one go; rows no longer found show LangText[5]
// once, a database failure its message and writes none. False only on a database failure. The
// bets of the decided rows that were found are announced.
bool ApplyEventChoices(AppContext& ctx, const QList<EventChoice>& choices);
