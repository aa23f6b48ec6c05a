#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QUORVEX_BUILD_DIR).
# QUORVEX_WERROR=ON makes warnings errors; QUORVEX_SANITIZE=ON builds with ASan and UBSan;
# QUORVEX_BUILD_BENCH=OFF and QUORVEX_LAYER_PROGRAMS=OFF leave out the benchmarks and the layer
# programs. Arguments go to cmake --build (e.g. --target quorvex-cli).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$here/build}"
# The compiler cache is shared by every clone on the machine: paths below the clone's parent are
# hashed relative to it and the working folder is left out, so a fresh clone (of any name, in
# the same parent or another) reuses what an earlier one compiled. A changed compiler is told
# by its contents, not its date.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QUORVEX_BUILD_TYPE:-RelWithDebInfo}" \
  -DQUORVEX_WERROR="${QUORVEX_WERROR:-OFF}" -DQUORVEX_SANITIZE="${QUORVEX_SANITIZE:-OFF}" \
  -DQUORVEX_BUILD_BENCH="${QUORVEX_BUILD_BENCH:-ON}" \
  -DQUORVEX_LAYER_PROGRAMS="${QUORVEX_LAYER_PROGRAMS:-ON}" >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
