#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while on a
# copy of its committed corpus. A crash, a sanitizer report, a broken property,
# a leak, a time-out or running out of memory fails the run; the input that did
# it is kept under <build dir>/findings/.
#
#   scripts/fuzz-smoke.sh [BUILD_DIR]      (default: build-fuzz)
#   KORVAT_FUZZ_SECONDS=600 KORVAT_FUZZ_JOBS=6 scripts/fuzz-smoke.sh   # longer runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-fuzz}"
seconds="${KORVAT_FUZZ_SECONDS:-30}"
jobs="${KORVAT_FUZZ_JOBS:-1}"

CC=clang CXX=clang++ "$root/scripts/build.sh" "$dir" -DKORVAT_BUILD_FUZZ=ON \
  -DKORVAT_BUILD_WINDOW=OFF -DKORVAT_BUILD_BENCH=OFF -DKORVAT_BUILD_TESTS=OFF

targets=()
for binary in "$dir"/fuzz/fuzz_*; do
  [[ -x "$binary" ]] && targets+=("$(basename "$binary")")
done
if ((${#targets[@]} == 0)); then
  echo "fuzz-smoke: no fuzz targets were built" >&2
  exit 1
fi

# Some targets write the file under test to a scratch folder on every input
# (the program reads those files by folder); memory-backed storage keeps the
# safe save's flushes from bounding the speed.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

work="$dir/fuzz-runs"
findings="$dir/findings"
rm -rf "$work" "$findings"
mkdir -p "$work" "$findings"

run_target() {
  local binary="$1" name="${1#fuzz_}"
  local corpus="$work/$name" rc=0
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$name/"* "$corpus/"
  "$dir/fuzz/$binary" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
    >"$work/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$name.rc"
}

for binary in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$binary" &
done
wait

failed=()
for binary in "${targets[@]}"; do
  name="${binary#fuzz_}"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz-smoke: $name: $runs executions in ${seconds}s"
  if [[ "$(cat "$work/$name.rc")" != 0 ]]; then failed+=("$binary"); fi
done

if ((${#failed[@]})); then
  for binary in "${failed[@]}"; do
    echo "== ${binary#fuzz_} found a fault; the end of its log:" >&2
    tail -n 40 "$work/${binary#fuzz_}.log" >&2
  done
  echo "fuzz-smoke: findings in ${failed[*]}; inputs kept in $findings" >&2
  exit 1
fi
echo "fuzz-smoke: no findings"
