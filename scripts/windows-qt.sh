# Qt for 64-bit Windows (mingw-w64), built from Debian's own source package of
# the Qt 6 base that the Linux build uses, so that the host tools of
# qt6-base-dev-tools (moc, rcc, uic) serve the cross build.
#
# Sourced by scripts/windows-release.sh (which may build it) and by
# scripts/windows-check.sh (which only looks for it). Defines:
#   qt_mingw_version       the Debian version of the installed qt6-base-dev
#   qt_mingw_cache         the install folder ($KORVAT_QT_MINGW_CACHE, or a
#                          folder under ~/.cache named after that version)
#   qt_mingw_ready         true when the cache holds a finished install
#   qt_mingw_build         fetches, configures, builds and installs it
#
# The cache is finished only when its stamp file exists, written as the last
# step, so an interrupted build never leaves a cache that looks usable; the
# next run starts that install again.

qt_mingw_version() {
  dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null
}

# The install folder of a library built here for mingw-w64 (Qt, and the
# libraries of scripts/windows-pcre2.sh and scripts/windows-hunspell.sh):
# OVERRIDE when set, else a folder under ~/.cache named after NAME and the
# Debian VERSION it is built from.
#   mingw_cache_folder NAME VERSION OVERRIDE
mingw_cache_folder() {
  if [[ -n "$3" ]]; then
    printf '%s' "$3"
  else
    printf '%s/korvat-editor/%s-mingw-w64-%s' "${XDG_CACHE_HOME:-$HOME/.cache}" "$1" \
      "$(printf '%s' "$2" | tr -c 'A-Za-z0-9.+\n-' '_')"
  fi
}

qt_mingw_cache() { mingw_cache_folder qt6 "$(qt_mingw_version)" "${KORVAT_QT_MINGW_CACHE:-}"; }

qt_mingw_stamp() { printf '%s/korvat-qt-complete' "$(qt_mingw_cache)"; }

qt_mingw_ready() {
  [[ -f "$(qt_mingw_stamp)" && -f "$(qt_mingw_cache)/lib/cmake/Qt6/qt.toolchain.cmake" ]]
}

# A private apt configuration: source lines for the machine's own Debian
# archives, with lists and downloads in a folder of our own. The machine's apt
# configuration is read, never changed.
qt_mingw_private_apt() {
  local apt="$1" codename
  codename="$(. /etc/os-release && printf '%s' "$VERSION_CODENAME")"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  {
    # One-line entries: "deb [options] URI SUITE COMPONENTS..."
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [[ -f "$f" ]] || continue
      awk -v c="$codename" '$1 == "deb" { s = $0; sub(/^deb/, "deb-src", s);
        n = split($0, w, " "); for (i = 2; i <= n; i++) if (w[i] ~ "^" c) { print s; break } }' "$f"
    done
  } >"$apt/sources.list"
  # deb822 stanzas whose suites belong to this release, turned into deb-src.
  local src
  for src in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$src" ]] || continue
    awk -v c="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      { if ($0 ~ ("\nSuites:[^\n]*" c)) { s = $0; gsub(/Types: *deb( deb-src)?/, "Types: deb-src", s); print s } }' \
      "$src" >"$apt/sources.list.d/$(basename "$src")"
  done
}

qt_mingw_apt() {
  local apt="$1"; shift
  apt-get -o Dir::Etc::SourceList="$apt/sources.list" \
    -o Dir::Etc::SourceParts="$apt/sources.list.d" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
    -o Debug::NoLocking=1 "$@"
}

qt_mingw_fetch() {
  local work="$1" version
  version="$(qt_mingw_version)"
  [[ -n "$version" ]] || { echo "qt6-base-dev is not installed: no Qt version to match" >&2; return 1; }
  if [[ -f "$work/source/.fetched" ]]; then return 0; fi
  rm -rf "$work/apt" "$work/download" "$work/source"
  qt_mingw_private_apt "$work/apt"
  echo "qt: fetching Debian's source of qt6-base $version"
  qt_mingw_apt "$work/apt" -qq update
  mkdir -p "$work/download"
  (cd "$work/download" && qt_mingw_apt "$work/apt" -qq source --download-only "qt6-base=$version")
  local dsc
  dsc="$(ls "$work/download"/qt6-base_*.dsc)"
  echo "qt: unpacking $(basename "$dsc") with Debian's patches"
  dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
  touch "$work/source/.fetched"
}

# Only what the editor and its tests need: Core, Gui, Widgets, Test and the
# Windows platform plugin (and the offscreen one the tests use). Desktop
# OpenGL stays on because the Windows plugin of 6.4 does not compile without
# it; the tablet library is not in Debian's tarball.
qt_mingw_configure() {
  local work="$1" prefix="$2" toolchain="$3"
  echo "qt: configuring for x86_64-w64-mingw32 (POSIX threads)"
  PKG_CONFIG_LIBDIR=/nonexistent cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKORVAT_MINGW_RUNTIME=shared \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_pkg_config=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop \
    >"$work/configure.log" 2>&1 || {
      echo "qt: configure failed; the last lines of $work/configure.log:" >&2
      tail -30 "$work/configure.log" >&2
      return 1
    }
}

# Ninja's own progress ("[123/1199] ...") goes to the log; once a minute the
# latest step is printed, so a long build shows where it is without flooding
# the terminal. The build runs in the foreground: stopping the script stops it.
qt_mingw_compile() {
  local work="$1" jobs="$2" start="$SECONDS"
  echo "qt: building with $jobs jobs (about 25 minutes on 5 cores); full log: $work/build.log"
  local status=0
  cmake --build "$work/build" --parallel "$jobs" 2>&1 | {
    local line last=$SECONDS
    while IFS= read -r line; do
      printf '%s\n' "$line"
      if [[ "$line" =~ ^\[([0-9]+/[0-9]+)\] ]] && ((SECONDS - last >= 60)); then
        last=$SECONDS
        echo "qt: $((SECONDS - start))s, step ${BASH_REMATCH[1]}" >&2
      fi
    done >"$work/build.log"
  } || status=$?
  if ((status != 0)); then
    echo "qt: build failed; the first errors in $work/build.log:" >&2
    grep -A12 -m3 'error' "$work/build.log" | head -40 >&2
    return 1
  fi
  echo "qt: built in $((SECONDS - start))s"
}

qt_mingw_build() {
  local toolchain="$1" jobs="$2"
  local cache work
  cache="$(qt_mingw_cache)"
  work="$cache.work"
  mkdir -p "$work"
  qt_mingw_fetch "$work"
  rm -rf "$cache"
  if [[ ! -f "$work/build/build.ninja" ]] || ! grep -qF "CMAKE_INSTALL_PREFIX:PATH=$cache" "$work/build/CMakeCache.txt"; then
    rm -rf "$work/build"
    qt_mingw_configure "$work" "$cache" "$toolchain"
  fi
  qt_mingw_compile "$work" "$jobs"
  echo "qt: installing into $cache"
  cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    echo "qt: install failed; see $work/install.log" >&2; return 1; }
  # What a package of these DLLs must carry: the LGPL (which builds on the
  # GPL's text) and Debian's record of every copyright in the source,
  # the bundled libraries (zlib, libpng, libjpeg, FreeType, HarfBuzz, PCRE2,
  # ...) included.
  mkdir -p "$cache/share/licenses"
  cp "$work/source/LICENSES/LGPL-3.0-only.txt" "$work/source/LICENSES/GPL-3.0-only.txt" \
    "$cache/share/licenses/"
  cp "$work/source/debian/copyright" "$cache/share/licenses/qt6-base-copyright.txt"
  printf 'qt6-base %s for x86_64-w64-mingw32, built %s\n' "$(qt_mingw_version)" "$(date -u +%FT%TZ)" \
    >"$(qt_mingw_stamp)"
  rm -rf "$work"
  echo "qt: ready in $cache ($(du -sh "$cache" | cut -f1))"
}

# The options that configure this project against the cached Qt: Qt's own
# toolchain file, which loads ours, and the shared compiler runtime that Qt's
# DLLs are built with.
qt_mingw_project_args() {
  local root="$1" cache
  cache="$(qt_mingw_cache)"
  printf '%s\n' -DCMAKE_TOOLCHAIN_FILE="$cache/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DKORVAT_MINGW_RUNTIME=shared
}

# Where the DLLs the programs may load come from: Qt's, then the folders of
# the compiler runtime (libstdc++, libgcc) and winpthreads, as the compiler
# finds them.
qt_mingw_dll_dirs() {
  printf '%s\n' "$(qt_mingw_cache)/bin"
  local dll
  for dll in libstdc++-6.dll libwinpthread-1.dll; do
    dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")"
  done
}
