#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build="${QUORVEX_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
