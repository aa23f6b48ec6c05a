#!/usr/bin/env bash
# Builds the program and makes its Debian package with CPack into build/package/ (or
# $QUORVEX_BUILD_DIR/package/), printing the package's path last. Needs dpkg-dev for the
# dependencies computed from the binaries (dpkg-shlibdeps); scripts/deps.sh installs it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$here/build}"
bash "$here/scripts/build.sh" --target quorvex quorvex-cli install_files
cd "$build"
# The package holds only what cmake/Install.cmake installs; those targets are built above.
rm -f package/*.deb
cpack -G DEB >cpack.log 2>&1 || {
  cat cpack.log >&2
  echo "package.sh: cpack failed" >&2
  exit 1
}
ls "$build"/package/*.deb
