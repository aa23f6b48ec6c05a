#!/usr/bin/env bash
# Checks the set-up: deps.sh installs what is missing, after which dpkg-query reports every
# package it lists installed and its locales present, and a fresh CMake configure finds
# everything the build needs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/deps.sh" --check
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$here" -B "$scratch/build" >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  echo "check-setup.sh: CMake could not configure a fresh build with the packages deps.sh installs." >&2
  exit 1
fi
echo "check-setup.sh: a fresh build configures."
