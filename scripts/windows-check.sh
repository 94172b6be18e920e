#!/usr/bin/env bash
# Builds korvat_core, its tests and korvat-gxt for 64-bit Windows with
# mingw-w64, runs the tests under Wine, and makes a companion round trip
# (resave, export, import) in a folder with a Cyrillic name whose results must
# equal, byte for byte, those of the Linux companion.
#
# Idempotent: installs what it needs with apt-get only when missing, builds
# GoogleTest for mingw once into the build folder.
# Exit status: 0 when everything passed, or when Wine cannot start here (said
# plainly; the Windows build is then made but not run); non-zero on a build or
# test failure.
#
#   scripts/windows-check.sh [BUILD_DIR]      (default: build-windows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-windows}")"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

say() { echo "windows-check: $*"; }

install_missing() {
  local packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix mingw-w64-tools
                  wine wine64 googletest)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  say "installing ${missing[*]}"
  local sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_googletest() {
  local prefix="$build/googletest"
  [[ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]] && return 0
  say "building GoogleTest for mingw-w64"
  cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$build/googletest-build" --parallel "$(nproc)" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
}

cross_build() {
  say "building korvat_core, its tests and korvat-gxt for Windows"
  cmake -S "$root" -B "$build/korvat" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAT_BUILD_WINDOW=OFF -DKORVAT_BUILD_BENCH=OFF \
    -DGTest_DIR="$build/googletest/lib/cmake/GTest" \
    >/dev/null
  cmake --build "$build/korvat" --parallel "$(nproc)"
}

linux_companion() {
  cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVAT_BUILD_WINDOW=OFF -DKORVAT_BUILD_TESTS=OFF -DKORVAT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build/linux" --target korvat-gxt >/dev/null
}

# Wine reads the arguments in the locale's encoding: UTF-8, whatever the caller has.
export LC_ALL=C.UTF-8
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

wine_starts() {
  mkdir -p "$WINEPREFIX"
  [[ "$(timeout 300 wine cmd /c echo wine-ok 2>/dev/null | tr -d '\r')" == wine-ok ]]
}

# A small GTA SA file: MAIN ("A", "BC") and a table named ТЕКСТ in Windows-1251
# holding Cyrillic file codes.
write_sample() {
  {
    printf '\x04\x00\x08\x00TABL\x18\x00\x00\x00'
    printf 'MAIN\x00\x00\x00\x00\x24\x00\x00\x00'
    printf '\xD2\xC5\xCA\xD1\xD2\x00\x00\x00\x4C\x00\x00\x00'
    printf 'TKEY\x10\x00\x00\x00\x00\x00\x00\x00\x11\x11\x11\x11\x02\x00\x00\x00\x22\x22\x22\x22'
    printf 'TDAT\x08\x00\x00\x00A\x00BC\x00\x00\x00\x00'
    printf '\xD2\xC5\xCA\xD1\xD2\x00\x00\x00'
    printf 'TKEY\x08\x00\x00\x00\x00\x00\x00\x00\x33\x33\x33\x33'
    printf 'TDAT\x08\x00\x00\x00\x8E\x8F\x90 \x91\x00\x00\x00'
  } >"$1"
}

# resave, export, edit one exchange file, import: everything lands in $2.
round_trip() {
  local run="$1" dir="$2" to_arg="$3"
  local table; table="$(printf '\xD0\xA2\xD0\x95\xD0\x9A\xD0\xA1\xD0\xA2')"  # ТЕКСТ in UTF-8
  mkdir -p "$dir"
  write_sample "$dir/образец.gxt"
  "$run" resave "$($to_arg "$dir/образец.gxt")" "$($to_arg "$dir/пересохранён.gxt")"
  "$run" export "$($to_arg "$dir/образец.gxt")" --dir "$($to_arg "$dir/тексты")" --mode iv --decoding
  # "Привет, мир" in Windows-1251, as a translator's editor would save it.
  printf '33333333 || \xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\r\n' >"$dir/тексты/$table.txt"
  "$run" import "$($to_arg "$dir/образец.gxt")" "$($to_arg "$dir/тексты/MAIN.txt")" \
    "$($to_arg "$dir/тексты/$table.txt")" --out "$($to_arg "$dir/импорт.gxt")" --mode iv --decoding \
    | tr -d '\r' >"$dir/import-report"
}

as_is() { printf '%s' "$1"; }
windows_path() { winepath -w "$1" 2>/dev/null; }
windows_companion() { wine "$build/korvat/cli/korvat-gxt.exe" "$@"; }

compare_round_trips() {
  local work="$build/round-trip"
  rm -rf "$work"
  round_trip "$build/linux/cli/korvat-gxt" "$work/linux/папка проверки" as_is
  round_trip windows_companion "$work/windows/папка проверки" windows_path
  if ! diff -r "$work/linux" "$work/windows"; then
    say "FAILED: the Windows companion's files differ from the Linux companion's"
    return 1
  fi
  say "companion round trip in a Cyrillic-named folder: same bytes on Windows and Linux"
}

install_missing
mkdir -p "$build"
build_googletest
cross_build
linux_companion

if ! wine_starts; then
  say "Wine cannot start on this machine: the Windows build was made but its tests were NOT run."
  exit 0
fi

say "running the tests under Wine"
ctest --test-dir "$build/korvat" --output-on-failure --parallel "$(nproc)" --timeout 300
compare_round_trips
say "all passed"
