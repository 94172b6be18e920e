# PCRE2 for 64-bit Windows (mingw-w64) as a static library, built from
# Debian's own source package of the libpcre2-dev that the Linux build uses,
# into the same cache folder as Qt (scripts/windows-qt.sh, which this needs
# sourced first for its private apt and cache folders).
#
# Sourced by scripts/windows-check.sh and scripts/windows-release.sh, which
# build it when it is missing (about a minute: only the 8-bit library, no
# JIT, no tools). Defines:
#   pcre2_mingw_version    the Debian version of the installed libpcre2-dev
#   pcre2_mingw_cache      the install folder ($KORVAT_PCRE2_MINGW_CACHE, or a
#                          folder under ~/.cache named after that version)
#   pcre2_mingw_ready      true when the cache holds a finished install
#   pcre2_mingw_build      fetches, configures, builds and installs it
#   pcre2_mingw_project_args   the options that point this project at it
#
# As for Qt, the cache is finished only once its stamp file is written, last.

pcre2_mingw_version() {
  dpkg-query -W -f='${Version}' libpcre2-dev 2>/dev/null
}

pcre2_mingw_cache() {
  mingw_cache_folder pcre2 "$(pcre2_mingw_version)" "${KORVAT_PCRE2_MINGW_CACHE:-}"
}

pcre2_mingw_stamp() { printf '%s/korvat-pcre2-complete' "$(pcre2_mingw_cache)"; }

pcre2_mingw_ready() {
  [[ -f "$(pcre2_mingw_stamp)" && -f "$(pcre2_mingw_cache)/include/pcre2.h" &&
     -f "$(pcre2_mingw_cache)/lib/libpcre2-8.a" ]]
}

pcre2_mingw_build() {
  local toolchain="$1" jobs="$2"
  local cache work version
  cache="$(pcre2_mingw_cache)"
  work="$cache.work"
  version="$(pcre2_mingw_version)"
  [[ -n "$version" ]] || { echo "libpcre2-dev is not installed: no PCRE2 version to match" >&2; return 1; }
  rm -rf "$work" "$cache"
  mkdir -p "$work/download"
  qt_mingw_private_apt "$work/apt"
  echo "pcre2: fetching Debian's source of pcre2 $version"
  qt_mingw_apt "$work/apt" -qq update
  (cd "$work/download" && qt_mingw_apt "$work/apt" -qq source --download-only "pcre2=$version")
  dpkg-source --no-check -x "$(ls "$work/download"/pcre2_*.dsc)" "$work/source" >/dev/null
  echo "pcre2: building the static 8-bit library for x86_64-w64-mingw32"
  cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DPCRE2_STATIC_PIC=OFF \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_SUPPORT_JIT=OFF \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    >"$work/configure.log" 2>&1 || {
      echo "pcre2: configure failed; see $work/configure.log" >&2; tail -20 "$work/configure.log" >&2
      return 1; }
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
    echo "pcre2: build failed; see $work/build.log" >&2; grep -m3 -A8 error "$work/build.log" >&2
    return 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    echo "pcre2: install failed; see $work/install.log" >&2; return 1; }
  # A static library built on Windows may carry a suffix of its own.
  [[ -f "$cache/lib/libpcre2-8.a" ]] || cp "$(ls "$cache"/lib/libpcre2-8*.a | head -1)" "$cache/lib/libpcre2-8.a"
  mkdir -p "$cache/share/licenses"
  cp "$work/source/LICENCE" "$cache/share/licenses/pcre2-LICENCE.txt"
  cp "$work/source/debian/copyright" "$cache/share/licenses/pcre2-copyright.txt"
  printf 'pcre2 %s for x86_64-w64-mingw32, built %s\n' "$version" "$(date -u +%FT%TZ)" \
    >"$(pcre2_mingw_stamp)"
  rm -rf "$work"
  echo "pcre2: ready in $cache"
}

pcre2_mingw_project_args() {
  local cache
  cache="$(pcre2_mingw_cache)"
  printf '%s\n' -DKORVAT_PCRE2_INCLUDE_DIR="$cache/include" \
    -DKORVAT_PCRE2_LIBRARY="$cache/lib/libpcre2-8.a"
}
