/*
 * Decides which commands only quorvex-cli-full can run, and hands this program's whole command
 * line to it. NeedsFullProgram looks at the command's name and, for rates, reads the words as the
 * rates command does. RunFullProgram looks for the full program beside this one, then in
 * ../libexec/quorvex/. On Unix this process is replaced by it; elsewhere it runs as a child
 * sharing the standard streams, and its exit code is returned.
 */
#include "cli/CliFullProgram.h"

#include "cli/CliArgs.h"
#include "cli/CliOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{

QString fullProgramPath()
{
    const QDir here(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("quorvex-cli-full.exe");
#else
    const QString name = QStringLiteral("quorvex-cli-full");
#endif
    // Beside this program in a build, in libexec where the package installs it.
    for (const QString& path :
         {here.filePath(name), here.filePath(QStringLiteral("../libexec/quorvex/") + name)}) {
        const QFileInfo file(path);
        if (file.isFile() && file.isExecutable()) {
            return file.absoluteFilePath();
        }
    }
    // Empty means not found; RunFullProgram then fails with an error.
    return {};
}

} // namespace

bool NeedsFullProgram(const QString& command, const QStringList& words)
{
    if (command == QLatin1String("report") || command == QLatin1String("import-sheet")) {
        return true;
    }
    // Read as the rates command reads it; a line it refuses is refused here, by this program.
    CliArgs args;
    QString error;
    // Only "rates update" goes to the full program; a line that fails to parse stays here, so this
    // program's rates command reports the mistake. "rates" with no words gives an empty first word
    // and false.
    return command == QLatin1String("rates") &&
           ParseCliArgs(words, {QStringLiteral("db")}, {}, args, &error) &&
           args.words.value(0) == QLatin1String("update");
}

int RunFullProgram()
{
    const QString program = fullProgramPath();
    if (program.isEmpty()) {
        PrintError(QStringLiteral("this command is run by quorvex-cli-full, which is not installed beside "
                                  "quorvex-cli"));
        return ExitFailed;
    }
    // The first argument, this program's path, is dropped; the rest go on as Qt holds them.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Text still buffered by stdio would be lost when execv replaces the process, or would come
    // out after the child's output.
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef Q_OS_UNIX
    // The same process goes on as the full program: its standard streams, exit code and signals.
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(program));
    for (const QString& a : arguments) {
        bytes.push_back(QFile::encodeName(a));
    }
    // argv points into the QByteArrays held by bytes, so bytes must stay unchanged until execv.
    std::vector<char*> argv;
    for (QByteArray& b : bytes) {
        argv.push_back(b.data());
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // execv returns only when it failed.
    PrintError(QStringLiteral("quorvex-cli-full could not be started"));
    return ExitFailed;
#else
    QProcess full;
    full.setProcessChannelMode(QProcess::ForwardedChannels);
    full.setInputChannelMode(QProcess::ForwardedInputChannel);
    full.start(program, arguments);
    // No timeout is set; a crashed child counts as failed instead of passing on its exit code.
    if (!full.waitForStarted(-1) || !full.waitForFinished(-1) || full.exitStatus() != QProcess::NormalExit) {
        PrintError(QStringLiteral("quorvex-cli-full could not be run"));
        return ExitFailed;
    }
    return full.exitCode();
#endif
}
