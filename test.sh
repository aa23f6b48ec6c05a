#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless through CTest: once as the
# machine is set, then again under German and Russian locales, whose number settings must
# change nothing the program computes or writes. Arguments go to ctest (e.g. -R Numbers).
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
for locale in de_DE.UTF-8 ru_RU.UTF-8; do
  echo "== The suite again under LC_ALL=$locale"
  LC_ALL="$locale" ctest --output-on-failure -j"$(nproc)" "$@"
done
