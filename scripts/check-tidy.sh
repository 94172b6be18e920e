#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every product file
# (the layers, the programs and the tools; not the tests) in parallel, using
# the compile commands of a configured and built tree. Any finding fails.
#
#   scripts/check-tidy.sh BUILD_DIR [JOBS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
jobs="${2:-$(nproc)}"
folders="base|filesystem|transcoding|document|interchange|workspace|window|cli|tools"
log="$build/tidy.log"
if run-clang-tidy -p "$build" -j "$jobs" -quiet "^$root/($folders)/" >"$log" 2>&1; then
  echo "tidy: no findings"
else
  # clang-tidy colours its findings when run this way; the colours go.
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "(error|warning): " | sort -u >&2 || true
  echo "tidy: findings above (whole log: $log)" >&2
  exit 1
fi
