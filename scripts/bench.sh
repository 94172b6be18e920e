#!/usr/bin/env bash
# Sets up and builds the project, then prints the whole performance table
# from one run on one processor (taskset -c 0 unless another is given):
# every benchmark on the synthetic M and L files (generated into the build
# tree on first use), each command beside its yardstick measured in the same
# run, with its ratio, target and growth from M to L; the memory of the open
# L document; then the whole-process rows (korvat-gxt info and resave of the
# L files beside cat, and cp then sync).
#
#   scripts/bench.sh [BUILD_DIR] [CPU]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
cpu="${2:-0}"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/setup.sh" tests
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAT_BUILD_BENCH=ON
echo "processor $cpu of $(nproc); load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%F %T UTC')"
taskset -c "$cpu" "$dir/bench/korvat_bench" --benchmark_filter='/[ML]/' --benchmark_color=false
echo
data="$dir/bench-data/synthetic-v1"
taskset -c "$cpu" "$dir/bench/korvat_whole_process" 15 "$dir/cli/korvat-gxt" \
  "$data/sa-L.gxt" "$data/iv-L.gxt"
