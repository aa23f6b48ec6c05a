/*
 * Puts tests on the offscreen platform with a private runtime folder, keeping any values the
 * environment already holds.
 */
#include "support/Headless.h"

#include <QFile>
#include <QTemporaryDir>

void UseHeadlessEnvironment(const QTemporaryDir& runtime)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The folder is restricted to its owner before it is used as the runtime folder.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
}
