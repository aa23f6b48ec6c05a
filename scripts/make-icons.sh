#!/usr/bin/env bash
# Renders the program's icon (dist/icons/quorvex.svg) into the PNG sizes of the hicolor theme,
# dist/icons/<N>.png, which are committed. Run it again after changing the drawing; it needs
# rsvg-convert (librsvg2-bin, listed in scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$size.png" quorvex.svg
done
echo "make-icons.sh: rendered $(ls ./*.png | wc -l) sizes."
