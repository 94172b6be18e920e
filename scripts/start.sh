#!/usr/bin/env bash
# Sets up, builds and starts the editor: only the editor, korvat-gxt and the
# sample beside them are built, and only what they need is installed (the test
# command builds and installs the rest). Arguments go to the editor:
#   scripts/start.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
"$root/scripts/setup.sh" editor

# A build folder that the test command configured keeps its tests; a new one
# is configured without them, so that it needs nothing the editor does not.
options=()
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
  options=(-DKORVAT_BUILD_TESTS=OFF -DKORVAT_BUILD_BENCH=OFF)
fi
cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target Korvat_Editor korvat-gxt
exec "$dir/window/Korvat_Editor" "$@"
