#pragma once

class QTemporaryDir;

// Runs windows headless (offscreen) with `runtime` as the runtime folder, so tests and window
// benchmarks never touch the user's own; settings already in the environment stay.
void UseHeadlessEnvironment(const QTemporaryDir& runtime);
