#pragma once

#include <QString>

struct AppContext;

// After an export: tells the user where the file went (after `lead`, a line about what was
// written, when given) and opens the folder that holds it with the desktop when asked.
void TellFileSaved(AppContext& ctx, const QString& path, const QString& lead = QString());
