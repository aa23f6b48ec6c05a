#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvex.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build="${QUORVEX_BUILD_DIR:-$here/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/quorvex"
fi
exec "$build/quorvex"
