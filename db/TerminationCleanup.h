#pragma once

#include <QString>

// A normal termination signal (SIGTERM, SIGINT, SIGHUP) ends the program as it would by default,
// but first removes the journal's lock file, so the next start finds no lock to take over. The
// handler only unlinks a path prepared beforehand and raises the signal again (both safe inside a
// signal handler); an open transaction is rolled back by SQLite at the next opening, as after
// any sudden end. Does nothing where the system has no such signals.
namespace TerminationCleanup
{

// Installs the handlers; called once at the start of each program.
void install();

// The lock file to remove, replacing any named before; `forget` with the same path clears it.
void watch(const QString& lockFile);
void forget(const QString& lockFile);

} // namespace TerminationCleanup
