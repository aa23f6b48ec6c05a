#pragma once

#include <QCoreApplication>
#include <memory>

// quorvex-cli comes as two programs from the same sources. The one scripts call runs every
// command that needs nothing but the journal, and so loads neither Qt Gui nor the network nor
// the spreadsheet libraries; quorvex-cli-full runs every command, and the first hands it the
// ones that need those (CliFullProgram.h).

// The application object: with `needsFonts` (report), one that lays text out with the GUI's
// fonts where the program has them.
std::unique_ptr<QCoreApplication> MakeCliApplication(int& argc, char* argv[], bool needsFonts);

// Whether this program runs every command itself.
bool CliRunsEveryCommand();
