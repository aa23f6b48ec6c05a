#!/usr/bin/env bash
# Builds the program and its suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (warnings are errors there too) and runs every test headless through CTest.
# A memory fault, a leak or undefined behaviour fails the test that met it.
# Arguments go to ctest (e.g. -R Settlement).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export QUORVEX_BUILD_DIR="$here/build-asan" QUORVEX_SANITIZE=ON QUORVEX_WERROR=ON
# Only the suite runs here: the benchmarks and the layer programs are built (and checked) by
# the first build of the CI.
export QUORVEX_BUILD_BENCH=OFF QUORVEX_LAYER_PROGRAMS=OFF
bash "$here/scripts/build.sh"
# halt_on_error: the first report ends the test; UBSan is built without recovery as well.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$QUORVEX_BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
