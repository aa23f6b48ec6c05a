#!/usr/bin/env bash
# Formats every project source (the git-tracked *.cpp and *.h) with the repository's .clang-format.
#   format.sh [--fix]  rewrites the files in place
#   format.sh --check  changes nothing; fails, naming the files, when one is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:---fix}"
mapfile -d '' -t files < <(git ls-files -z -- '*.cpp' '*.h')
case "$mode" in
  --fix)
    clang-format -i --style=file "${files[@]}"
    ;;
  --check)
    report="$(mktemp)"
    trap 'rm -f "$report"' EXIT
    if ! clang-format --dry-run --Werror --style=file "${files[@]}" 2>"$report"; then
      mapfile -t unformatted < <(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' "$report" | cut -d: -f1 | sort -u)
      head -n 40 "$report" >&2
      printf '  %s\n' "${unformatted[@]}" >&2
      echo "format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted;" \
        "scripts/format.sh rewrites them." >&2
      exit 1
    fi
    echo "format.sh: all ${#files[@]} sources are formatted."
    ;;
  *)
    echo "usage: scripts/format.sh [--fix | --check]" >&2
    exit 2
    ;;
esac
