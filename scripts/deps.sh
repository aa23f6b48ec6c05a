#!/usr/bin/env bash
# Installs the Debian packages the program, its tests, its benchmarks and its package need, and generates
# the locales the tests also run under, when missing. This is the one list of packages.
#   deps.sh          install what is missing (only dpkg-query and locale run when nothing is)
#   deps.sh --check  install nothing; fail, naming them, when a package or locale is missing
set -euo pipefail
packages=(
  build-essential cmake pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev libgl-dev
  libsqlite3-dev libsimpleini-dev libicu-dev libxlsxwriter-dev libminizip-dev libboost-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation xvfb xauth poppler-utils unzip
  locales clang-format qtkeychain-qt6-dev
  dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin
)
# The tests run under these too, so that no number depends on the system locale.
locales=(de_DE.UTF-8 ru_RU.UTF-8)

# Prints each listed package that dpkg does not report installed, one a line. A virtual name
# (one that apt resolves to a package providing it) is never reported installed.
missing_packages() {
  local -A installed=()
  local name status
  while IFS=$'\t' read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
  done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null || true)
  for name in "${packages[@]}"; do
    [ -n "${installed[$name]:-}" ] || echo "$name"
  done
}

# Prints each listed locale that `locale -a` does not know (it writes de_DE.UTF-8 as de_DE.utf8).
missing_locales() {
  local have l
  have="$(locale -a 2>/dev/null || true)"
  for l in "${locales[@]}"; do
    grep -qixF "${l%%.*}.utf8" <<<"$have" || echo "$l"
  done
}

fail() {
  echo "deps.sh: $*" >&2
  exit 1
}

mapfile -t missing < <(missing_packages)
if [ "${1:-}" = "--check" ]; then
  [ ${#missing[@]} -eq 0 ] || fail "not installed: ${missing[*]}"
  mapfile -t missing < <(missing_locales)
  [ ${#missing[@]} -eq 0 ] || fail "locales not generated: ${missing[*]}"
  echo "deps.sh: all ${#packages[@]} packages installed; locales ${locales[*]} present."
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    fail "apt-get could not install ${missing[*]}: is each a real Debian package name?"
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -eq 0 ] ||
    fail "still not installed after apt-get: ${missing[*]}. A misspelled or virtual name" \
      "(apt installs a package providing it, which dpkg-query never reports under this name):" \
      "list the real package instead."
fi

mapfile -t missing < <(missing_locales)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Generating locales: ${missing[*]}"
  for l in "${missing[@]}"; do
    if grep -qE "^#? *${l//./\\.} " /etc/locale.gen; then
      $SUDO sed -i -E "s/^# *(${l//./\\.} )/\1/" /etc/locale.gen
    else
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen >/dev/null
  mapfile -t missing < <(missing_locales)
  [ ${#missing[@]} -eq 0 ] || fail "locale-gen did not generate: ${missing[*]}"
fi
