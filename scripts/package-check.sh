#!/usr/bin/env bash
# Makes the Debian package (or takes the one named as argument) and checks it as a user's machine would meet it:
#   1. desktop-file-validate and appstreamcli validate on the files it installs, lintian on the
#      package (warnings listed in the README's install section are accepted, errors never);
#   2. its files unpacked into a scratch root (dpkg -x): quorvex-cli --version, generate,
#      stats and an HTML report (run by quorvex-cli-full from libexec) run from there, and the
#      program starts headless with a fresh home folder until its main window is shown, having
#      copied the delivered journal into the user's data folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
fail() {
  echo "package-check.sh: $*" >&2
  exit 1
}
# A package given as the argument is checked as it is; without one it is made first.
deb="${1:-$(bash "$here/scripts/package.sh" | tail -n 1)}"
[ -f "$deb" ] || fail "no package was made"
version="$(dpkg-deb -f "$deb" Version)"
echo "package-check.sh: checking $deb (version $version)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"

desktop-file-validate "$usr/share/applications/app.quorvex.Quorvex.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/app.quorvex.Quorvex.metainfo.xml"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/app.quorvex.Quorvex.metainfo.xml" ||
  fail "the metainfo names no release $version"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  icon="$usr/share/icons/hicolor/$size/apps/app.quorvex.Quorvex.png"
  file "$icon" | grep -q "PNG image data, ${size/x/ x }," || fail "$icon is not a $size PNG"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/app.quorvex.Quorvex.svg" ] || fail "no scalable icon"
man --warnings -l "$usr/share/man/man1/quorvex-cli.1.gz" >/dev/null
bash -n "$usr/share/bash-completion/completions/quorvex-cli"

# lintian: errors fail; the package's warnings are expected to be the README's list.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 || true
cat "$scratch/lintian.txt"
if grep -q '^E:' "$scratch/lintian.txt"; then
  fail "lintian reports errors"
fi

# Every needed library is found from the system, none from the build folder.
for program in bin/quorvex bin/quorvex-cli libexec/quorvex/quorvex-cli-full; do
  if readelf -d "$usr/$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program carries a library path"
  fi
  if ldd "$usr/$program" | grep -q 'not found'; then
    ldd "$usr/$program" | grep 'not found' >&2
    fail "$program misses libraries"
  fi
done

export HOME="$scratch/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$scratch"
[ "$("$usr/bin/quorvex-cli" --version)" = "quorvex-cli $version" ] || fail "quorvex-cli --version is not $version"
[ "$("$usr/bin/quorvex" --version)" = "quorvex $version" ] || fail "quorvex --version is not $version"
"$usr/bin/quorvex-cli" generate 100 J.db
"$usr/bin/quorvex-cli" stats --db J.db | tee "$scratch/stats.txt"
[ -s "$scratch/stats.txt" ] || fail "quorvex-cli stats printed nothing"
"$usr/bin/quorvex-cli" report --format html --out report.html --db J.db
grep -q "<html" report.html || fail "quorvex-cli report wrote no HTML report"

QUORVEX_SMOKE_TEST=1 timeout 120 "$usr/bin/quorvex" >"$scratch/start.txt" 2>&1 ||
  { cat "$scratch/start.txt" >&2; fail "the installed program did not start"; }
cat "$scratch/start.txt"
grep -q "^quorvex: main window shown" "$scratch/start.txt" || fail "the main window was not shown"
journal="$HOME/.local/share/Quorvex/Quorvex.db"
[ -f "$journal" ] || fail "the delivered journal was not copied to $journal"
grep "^quorvex: notice:" "$scratch/start.txt" | grep -qF "$journal" ||
  fail "the first start did not say where the journal lives"
[ -f "$HOME/.config/Quorvex/Quorvex.ini" ] || fail "no settings in the user's configuration folder"
[ -z "$(find "$root" -newer "$deb" -type f)" ] || fail "the program wrote into its installed folders"
echo "package-check.sh: the package installs, validates and runs."
