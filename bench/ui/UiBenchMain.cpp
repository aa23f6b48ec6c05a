/*
 * Runs the window benchmarks inside one headless Qt application.
 */
#include "support/Headless.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The window benchmarks run headless, as the tests do.
int main(int argc, char** argv)
{
    const QTemporaryDir runtime;
    UseHeadlessEnvironment(runtime);
    // QApplication removes its own options from argv first, so the benchmark library sees only the
    // rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
