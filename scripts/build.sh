#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QUORVEX_BUILD_DIR).
# QUORVEX_WERROR=ON makes warnings errors; QUORVEX_SANITIZE=ON builds with ASan and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${QUORVEX_BUILD_TYPE:-RelWithDebInfo}" \
  -DQUORVEX_WERROR="${QUORVEX_WERROR:-OFF}" -DQUORVEX_SANITIZE="${QUORVEX_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
