#pragma once

#include <QString>
#include <QStringList>

// Whether a command needs Qt Gui, the network or the spreadsheet libraries, which only
// quorvex-cli-full loads: report, rates update and import-sheet. `words` are the words after
// the command's name.
bool NeedsFullProgram(const QString& command, const QStringList& words);

// Runs this program's own arguments in quorvex-cli-full, found beside this program or in the
// installed libexec folder, and gives its exit code; the full program writes the output.
int RunFullProgram();
