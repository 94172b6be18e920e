#!/usr/bin/env bash
# Draws the editor's main window with a sample GXT file open under a virtual
# X display and writes docs/screenshots/main-window.png (or the path given),
# and, beside it, config-menu.png with the Config menu open.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/screenshots/main-window.png}"
"$root/scripts/setup.sh" tests
build="${KORVAT_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" "$build" -DKORVAT_BUILD_TESTS=ON >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/window_screenshot" "$out" "$work" "$(dirname "$out")/config-menu.png"
echo "screenshots: $out $(dirname "$out")/config-menu.png"
# The same window with a translation beside its original.
beside="$(dirname "$out")/original-beside.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/window_screenshot" "$beside" "$work" --original
echo "screenshot: $beside"
# The same translation brought up to a new original: an entry that needs review.
review="$(dirname "$out")/update-review.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/window_screenshot" "$review" "$work" --update
echo "screenshot: $review"
# The question before storing characters that storing would alter.
question="$(dirname "$out")/storable-question.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/storable_screenshot" "$question" "$work/storable"
echo "screenshot: $question"
# The entry list filtered, with the suggestions under the original's pane.
reuse="$(dirname "$out")/filter-and-suggestions.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/reuse_screenshot" "$reuse" "$work/reuse"
echo "screenshot: $reuse"
# A long text wrapping beside its original, and Qt's own buttons in Russian.
long="$(dirname "$out")/long-text-beside.png"
russian="$(dirname "$out")/russian-buttons.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/fitting_screenshots" "$long" "$russian" "$work/fitting"
echo "screenshots: $long $russian"
# The Problems panel below the lists and a misspelt word underlined.
problems="$(dirname "$out")/problems-panel.png"
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tests/window/checks_screenshot" "$problems" "$work/checks"
echo "screenshot: $problems"
