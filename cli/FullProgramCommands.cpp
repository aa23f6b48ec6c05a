// The commands quorvex-cli hands to quorvex-cli-full, which has their code.
#include "cli/CliCommands.h"
#include "cli/CliFullProgram.h"
#include "cli/CliOutput.h"

int RunReport(const QStringList&)
{
    return RunFullProgram();
}

int RunImportSheet(const QStringList&)
{
    return RunFullProgram();
}

// Reached only if the command were not handed over before the journal was opened; the full
// program must not start while this one holds the journal.
int UpdateCliRates(CliJournal&)
{
    PrintError(QStringLiteral("rates update is run by quorvex-cli-full"));
    return ExitFailed;
}
