#pragma once

#include "journal/PendingEvents.h"

#include <QList>

struct AppContext;

// Writes the event calculator's decided rows in one go; rows no longer found show LangText[5]
// once, a database failure its message and writes none. False only on a database failure.
bool ApplyEventChoices(AppContext& ctx, const QList<EventChoice>& choices);
