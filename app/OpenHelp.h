#pragma once

#include <QString>

// The first help page, help/index.html in the program's folder.
QString HelpIndexPath(const QString& programDir);
// Opens the first help page in the user's browser; false when it is missing or cannot be opened.
bool OpenHelp(const QString& programDir);
