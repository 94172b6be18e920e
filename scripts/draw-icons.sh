#!/usr/bin/env bash
# Draws the program's icons anew from resources/icons/korvat-editor.svg into
# resources/: Korvat_Editor.ico (16, 24, 32, 48 and 256 pixels, for both
# Windows programs), icon.png (32 pixels, the window's) and icon-256.png (the
# Linux desktop's). The results are committed; run this after changing the SVG.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-missing.sh" g++ pkg-config qt6-base-dev qt6-svg-dev
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046 # the flags are words
g++ -std=c++20 -O2 -fPIC -o "$work/draw_icons" "$root/resources/icons/draw_icons.cpp" \
  $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw_icons" "$root/resources/icons/korvat-editor.svg" \
  "$root/resources/Korvat_Editor.ico" "$root/resources/icon.png" "$root/resources/icon-256.png"
echo "draw-icons: resources/Korvat_Editor.ico, icon.png and icon-256.png drawn"
