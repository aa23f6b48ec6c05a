// The program scripts call: Qt Core only. Commands that need more go to quorvex-cli-full.
#include "cli/CliApplication.h"

std::unique_ptr<QCoreApplication> MakeCliApplication(int& argc, char* argv[], bool)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool CliRunsEveryCommand()
{
    return false;
}
