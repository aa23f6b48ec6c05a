#pragma once

#include <QString>

// The first help page, help/index.html in the folder of the delivered files.
QString HelpIndexPath(const QString& dataDir);
// Opens the first help page in the user's browser; false when it is missing or cannot be opened.
bool OpenHelp(const QString& dataDir);
// Opens one page of the help (a file name in help/); false when it is missing or cannot be opened.
bool OpenHelpPage(const QString& dataDir, const QString& page);
