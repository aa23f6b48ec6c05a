#pragma once

#include <QString>

// The first help page, help/index.html in the program's folder.
QString HelpIndexPath(const QString& programDir);
// Opens the first help page in the user's browser; false when it is missing or cannot be opened.
bool OpenHelp(const QString& programDir);
// Opens one page of the help (a file name in help/); false when it is missing or cannot be opened.
bool OpenHelpPage(const QString& programDir, const QString& page);
