#!/usr/bin/env bash
# Renders the program's PNG icons from packaging/icons/tesseron-lottery.svg (needs
# rsvg-convert from librsvg2-bin). The PNGs are kept in the repository; run this after
# changing the drawing.
set -euo pipefail
icons=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$icons/tesseron-lottery-$size.png" \
    "$icons/tesseron-lottery.svg"
done
