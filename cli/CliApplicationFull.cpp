// quorvex-cli-full: every command, the report's PDF with the GUI's fonts among them.
#include "cli/CliApplication.h"

#include <QGuiApplication>

std::unique_ptr<QCoreApplication> MakeCliApplication(int& argc, char* argv[], bool needsFonts)
{
    // The PDF writer lays text out with the GUI's fonts; the command line never shows a window.
    if (needsFonts && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (needsFonts) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool CliRunsEveryCommand()
{
    return true;
}
