# Hunspell for 64-bit Windows (mingw-w64) as a static library, built from
# Debian's own source package of the libhunspell-dev that the Linux build
# uses, into the same cache folder as Qt (scripts/windows-qt.sh, which this
# needs sourced first for its private apt and cache folders).
#
# Sourced by scripts/windows-check.sh and scripts/windows-release.sh, which
# build it when it is missing (well under a minute: the library alone, no
# tools). Defines:
#   hunspell_mingw_version    the Debian version of the installed libhunspell-dev
#   hunspell_mingw_cache      the install folder ($KORVAT_HUNSPELL_MINGW_CACHE, or
#                             a folder under ~/.cache named after that version)
#   hunspell_mingw_ready      true when the cache holds a finished install
#   hunspell_mingw_build      fetches, configures, builds and installs it
#   hunspell_mingw_project_args   the options that point this project at it
#
# As for Qt, the cache is finished only once its stamp file is written, last.

hunspell_mingw_version() {
  dpkg-query -W -f='${Version}' libhunspell-dev 2>/dev/null
}

hunspell_mingw_cache() {
  mingw_cache_folder hunspell "$(hunspell_mingw_version)" "${KORVAT_HUNSPELL_MINGW_CACHE:-}"
}

hunspell_mingw_stamp() { printf '%s/korvat-hunspell-complete' "$(hunspell_mingw_cache)"; }

hunspell_mingw_ready() {
  [[ -f "$(hunspell_mingw_stamp)" && -f "$(hunspell_mingw_cache)/include/hunspell/hunspell.hxx" &&
     -f "$(hunspell_mingw_cache)/lib/libhunspell-1.7.a" ]]
}

hunspell_mingw_build() {
  local jobs="$1"
  local cache work version
  cache="$(hunspell_mingw_cache)"
  work="$cache.work"
  version="$(hunspell_mingw_version)"
  [[ -n "$version" ]] || { echo "libhunspell-dev is not installed: no Hunspell version to match" >&2; return 1; }
  rm -rf "$work" "$cache"
  mkdir -p "$work/download"
  qt_mingw_private_apt "$work/apt"
  echo "hunspell: fetching Debian's source of hunspell $version"
  qt_mingw_apt "$work/apt" -qq update
  (cd "$work/download" && qt_mingw_apt "$work/apt" -qq source --download-only "hunspell=$version")
  dpkg-source --no-check -x "$(ls "$work/download"/hunspell_*.dsc)" "$work/source" >/dev/null
  echo "hunspell: building the static library for x86_64-w64-mingw32"
  (cd "$work/source" && ./configure --host=x86_64-w64-mingw32 --prefix="$cache" \
    --disable-shared --enable-static --disable-nls --without-ui --without-readline \
    CXXFLAGS="-O2 -DHUNSPELL_STATIC") >"$work/configure.log" 2>&1 || {
      echo "hunspell: configure failed; see $work/configure.log" >&2; tail -20 "$work/configure.log" >&2
      return 1; }
  make -C "$work/source/src/hunspell" -j"$jobs" >"$work/build.log" 2>&1 || {
    echo "hunspell: build failed; see $work/build.log" >&2; grep -m3 -A8 error "$work/build.log" >&2
    return 1; }
  make -C "$work/source/src/hunspell" install >"$work/install.log" 2>&1 || {
    echo "hunspell: install failed; see $work/install.log" >&2; return 1; }
  mkdir -p "$cache/share/licenses"
  cp "$work/source/COPYING.MPL" "$cache/share/licenses/hunspell-COPYING.MPL.txt"
  cp "$work/source/debian/copyright" "$cache/share/licenses/hunspell-copyright.txt"
  printf 'hunspell %s for x86_64-w64-mingw32, built %s\n' "$version" "$(date -u +%FT%TZ)" \
    >"$(hunspell_mingw_stamp)"
  rm -rf "$work"
  echo "hunspell: ready in $cache"
}

hunspell_mingw_project_args() {
  local cache
  cache="$(hunspell_mingw_cache)"
  printf '%s\n' "-DHUNSPELL_INCLUDE_DIR=$cache/include/hunspell" \
    "-DHUNSPELL_LIBRARY=$cache/lib/libhunspell-1.7.a"
}
