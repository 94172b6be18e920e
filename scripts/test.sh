#!/usr/bin/env bash
# Sets up, builds and runs every test: the format check, the normal build
# (warnings as errors) and its tests, clang-tidy over the product files beside
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz smoke runs and the Windows check when their scripts are present.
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

# clang-tidy reads the normal build's compile commands; it runs beside the
# sanitizer build rather than after it, and its verdict is read at the end.
echo "== clang-tidy over every product file, beside the sanitizer build"
tidy_out="$root/build/tidy.out"
"$root/scripts/check-tidy.sh" "$root/build" >"$tidy_out" 2>&1 &
tidy_pid=$!

echo "== build and test with sanitizers"
"$root/scripts/build.sh" "$root/build-sanitize" -DKORVAT_SANITIZE=ON -DKORVAT_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DKORVAT_WARNINGS_AS_ERRORS=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$(nproc)"

echo "== clang-tidy"
tidy_status=0
wait "$tidy_pid" || tidy_status=$?
cat "$tidy_out"
((tidy_status == 0)) || exit 1

if [[ -x "$root/scripts/fuzz-smoke.sh" ]]; then
  echo "== fuzz targets"
  "$root/scripts/fuzz-smoke.sh"
fi

if [[ -x "$root/scripts/windows-check.sh" ]]; then
  echo "== Windows build under Wine"
  "$root/scripts/windows-check.sh"
fi
echo "== all tests passed"
