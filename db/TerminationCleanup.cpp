#include "db/TerminationCleanup.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
// Prepared outside the handler; the handler reads the path only while `armed` says it is whole.
volatile sig_atomic_t armed = 0;
char lockPath[4096];

void onTermination(int sig)
{
    if (armed) {
        unlink(lockPath);
    }
    // The handler was reset to the default action on entry (SA_RESETHAND): the signal raised
    // again ends the process as if no handler had been there.
    raise(sig);
}
} // namespace

namespace TerminationCleanup
{

void install()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onTermination;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(sig, &action, nullptr);
    }
}

void watch(const QString& lockFile)
{
    const QByteArray encoded = QFile::encodeName(lockFile);
    armed = 0;
    if (encoded.isEmpty() || static_cast<size_t>(encoded.size()) >= sizeof lockPath) {
        return;
    }
    std::memcpy(lockPath, encoded.constData(), static_cast<size_t>(encoded.size()) + 1);
    armed = 1;
}

void forget(const QString& lockFile)
{
    if (armed && QFile::encodeName(lockFile) == QByteArray(lockPath)) {
        armed = 0;
    }
}

} // namespace TerminationCleanup

#else

namespace TerminationCleanup
{
void install() {}
void watch(const QString&) {}
void forget(const QString&) {}
} // namespace TerminationCleanup

#endif
