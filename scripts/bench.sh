#!/usr/bin/env bash
# Sets up and builds the project, then runs every benchmark once on the
# synthetic M and L files (generated into the build tree on first use) and
# prints the table of ratios to their baselines, the growth from M to L and
# the memory of the open L document: scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/setup.sh" tests
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAT_BUILD_BENCH=ON
"$dir/bench/korvat_bench" --benchmark_filter='/[ML]/' --benchmark_color=false
