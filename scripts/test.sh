#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz smoke
# runs and the Windows check when their scripts are present.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/setup.sh" tests

echo "== format"
"$root/scripts/check-format.sh"

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DKORVAT_BUILD_TESTS=ON -DKORVAT_BUILD_BENCH=ON \
  -DKORVAT_WARNINGS_AS_ERRORS=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"

echo "== build and test with sanitizers"
"$root/scripts/build.sh" "$root/build-sanitize" -DKORVAT_SANITIZE=ON -DKORVAT_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DKORVAT_WARNINGS_AS_ERRORS=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$(nproc)"

if [[ -x "$root/scripts/fuzz-smoke.sh" ]]; then
  echo "== fuzz targets"
  "$root/scripts/fuzz-smoke.sh"
fi

if [[ -x "$root/scripts/windows-check.sh" ]]; then
  echo "== Windows build under Wine"
  "$root/scripts/windows-check.sh"
fi
echo "== all tests passed"
