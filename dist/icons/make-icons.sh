#!/bin/sh
# Renders the scalable program icon into the fixed sizes that desktops look
# for. The PNGs are committed, so the build never needs librsvg; run this
# (it needs rsvg-convert, from librsvg2-bin) only after changing the SVG.
set -eu
cd "$(dirname "$0")/hicolor"

SVG=scalable/apps/org.pennant.Pennant.svg
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/apps/org.pennant.Pennant.png" "$SVG"
done
