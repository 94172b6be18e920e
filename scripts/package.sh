#!/usr/bin/env bash
# Builds the Debian package of the editor and korvat-gxt with CPack:
#   scripts/package.sh [BUILD_DIR]      (default: build-package)
# and prints the path of the .deb it made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(realpath -m "${1:-$root/build-package}")"
"$root/scripts/setup.sh" package
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAT_BUILD_TESTS=OFF \
  -DKORVAT_BUILD_BENCH=OFF -DKORVAT_BUILD_WINDOW=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target Korvat_Editor korvat-gxt
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/*.deb
