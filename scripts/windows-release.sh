#!/usr/bin/env bash
# Makes the Windows release: OUTDIR/Korvat_Editor-<version>-windows-x64.zip,
# one folder Korvat_Editor/ with the editor, korvat-gxt, the DLLs they load,
# Qt's Windows platform and style plugins, README.txt and the licence texts.
#
#   scripts/windows-release.sh [OUTDIR]        (default: dist/)
#
# Qt for Windows is built once from Debian's source of the Qt the Linux build
# uses, into $KORVAT_QT_MINGW_CACHE (default under ~/.cache); that takes about
# 25 minutes on 5 cores (KORVAT_QT_JOBS parallel jobs, default 6). Later runs
# go straight to the editor. The programs' and DLLs' imports decide which
# DLLs go in: a DLL that something imports and that neither the package nor
# Windows provides stops the script, and no DLL goes in that nothing imports.
#
# Idempotent: the same sources give the same zip. On any failure the message
# says which step failed and OUTDIR keeps no half-made zip.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/dist}")"
build="$(realpath -m "${KORVAT_WINDOWS_BUILD_DIR:-$root/build-windows}")/release"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
. "$root/scripts/windows-qt.sh"
. "$root/scripts/windows-pcre2.sh"
. "$root/scripts/windows-hunspell.sh"

say() { echo "windows-release: $*"; }
step() { say "== $*"; }
fail() { echo "windows-release: FAILED: $*" >&2; exit 1; }

partial=""
cleanup() {
  local status=$?
  [[ -z "$partial" ]] || rm -f "$partial"
  ((status == 0)) || echo "windows-release: stopped; no zip was written" >&2
}
trap cleanup EXIT

# The DLLs Windows itself provides (Windows 10 and later, as Qt 6 needs),
# which the package relies on and never ships: exactly those the programs,
# Qt and the runtime import today. Anything else a program or DLL imports
# must be in the package, so a new import stops the script until it is
# looked at.
windows_dlls=(
  advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll
  gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll
  shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll
  winmm.dll ws2_32.dll wtsapi32.dll
  api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll
  api-ms-win-core-winrt-string-l1-1-0.dll
)
# Plugins: loaded by Qt at run time, so no import names them.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll)
programs=(Korvat_Editor.exe korvat-gxt.exe)
runtime_dlls=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
# Qt's own texts in Russian (Debian's qt6-translations-l10n; the .qm files
# are the same on every system).
qt_translations=(/usr/share/qt6/translations/qtbase_ru.qm)

lower() { tr '[:upper:]' '[:lower:]' <<<"$1"; }
is_windows_dll() {
  local name; name="$(lower "$1")"
  local d
  for d in "${windows_dlls[@]}"; do [[ "$d" == "$name" ]] && return 0; done
  return 1
}
pe_imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

# The DLL file of that name in the folders Qt and the compiler runtime
# install into, or nothing.
find_dll() {
  local name="$1" dir
  while IFS= read -r dir; do
    local found
    found="$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)"
    if [[ -n "$found" ]]; then printf '%s' "$found"; return 0; fi
  done < <(qt_mingw_dll_dirs)
  return 1
}

build_qt() {
  if qt_mingw_ready; then
    say "Qt for mingw-w64: $(qt_mingw_cache)"
    return 0
  fi
  step "Qt for mingw-w64 is not in $(qt_mingw_cache): building it once"
  qt_mingw_build "$toolchain" "${KORVAT_QT_JOBS:-6}" || fail "building Qt for mingw-w64"
}

build_programs() {
  step "building Korvat_Editor.exe and korvat-gxt.exe"
  pcre2_mingw_ready || pcre2_mingw_build "$toolchain" 4 || fail "building PCRE2 for mingw-w64"
  hunspell_mingw_ready || hunspell_mingw_build 4 || fail "building Hunspell for mingw-w64"
  local args
  mapfile -t args < <(qt_mingw_project_args "$root"; pcre2_mingw_project_args; hunspell_mingw_project_args)
  cmake -S "$root" -B "$build/programs" -G Ninja "${args[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DKORVAT_BUILD_TESTS=OFF -DKORVAT_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 \
    || { tail -20 "$build/configure.log" >&2; fail "configuring the editor for Windows (see $build/configure.log)"; }
  cmake --build "$build/programs" --parallel 4 --target Korvat_Editor korvat-gxt \
    || fail "building the editor for Windows"
}

program_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/programs/CMakeCache.txt"
}

# One time for everything the package holds: the last commit's, unless the
# caller sets SOURCE_DATE_EPOCH. strip writes it into each PE header (it
# would write the current time otherwise) and the zip gives it to every file.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)}"

copy_stripped() {
  mkdir -p "$(dirname "$2")"
  x86_64-w64-mingw32-strip --strip-unneeded -o "$2" "$1"
}

# Adds to the package every DLL that a file in it imports, and the DLLs those
# import, until nothing new is named.
add_imported_dlls() {
  local stage="$1" queue=() seen=" "
  mapfile -t queue < <(cd "$stage" && find . -iname '*.exe' -o -iname '*.dll' | sort)
  while ((${#queue[@]})); do
    local file="${queue[0]}"; queue=("${queue[@]:1}")
    local dll
    while IFS= read -r dll; do
      local key; key="$(lower "$dll")"
      [[ "$seen" == *" $key "* ]] && continue
      seen+="$key "
      is_windows_dll "$dll" && continue
      local source
      source="$(find_dll "$dll")" || fail "$dll, imported by ${file#./}, is in neither Qt, the compiler runtime nor Windows"
      copy_stripped "$source" "$stage/$(basename "$source")"
      queue+=("./$(basename "$source")")
    done < <(pe_imports "$stage/$file")
  done
}

# Checks the finished folder on its own terms: every import resolves to a
# file beside the program or to Windows, every DLL outside the plugin folders
# is imported by something, and both programs load the one shared compiler
# runtime that Qt's DLLs load.
verify_package() {
  local stage="$1" imported=" " file dll
  while IFS= read -r file; do
    while IFS= read -r dll; do
      imported+="$(lower "$dll") "
      is_windows_dll "$dll" && continue
      [[ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ]] \
        || fail "the package lacks $dll, which $file imports"
    done < <(pe_imports "$stage/$file")
  done < <(cd "$stage" && find . -iname '*.exe' -o -iname '*.dll' | sed 's|^\./||' | sort)
  while IFS= read -r file; do
    [[ "$imported" == *" $(lower "$file") "* ]] || fail "the package holds $file, which nothing imports"
  done < <(cd "$stage" && find . -maxdepth 1 -iname '*.dll' | sed 's|^\./||')
  pe_imports "$stage/Korvat_Editor.exe" | grep -qix 'libstdc++-6.dll' \
    || fail "Korvat_Editor.exe does not load libstdc++-6.dll: it would carry a second C++ runtime beside Qt's"
  # The companion stands alone: copied anywhere, it needs no DLL of ours.
  local runtime
  for runtime in "${runtime_dlls[@]}"; do
    ! pe_imports "$stage/korvat-gxt.exe" | grep -qix "$runtime" \
      || fail "korvat-gxt.exe loads $runtime: it would not start when copied alone"
  done
  # Both programs may use paths longer than 260 characters.
  for file in "${programs[@]}"; do
    grep -qa 'longPathAware>true<' "$stage/$file" || fail "$file has no long-path manifest"
  done
}

# The licence texts: Qt's LGPL with the GPL text it builds on and Debian's
# record of the copyrights in Qt's source; for every other shipped DLL, the
# copyright file of the Debian package it comes from (the compiler runtime's
# carries the GCC Runtime Library Exception, winpthreads' its own licence).
add_licences() {
  local stage="$1" dll
  mkdir -p "$stage/LICENSES"
  cp "$(qt_mingw_cache)"/share/licenses/* "$(pcre2_mingw_cache)"/share/licenses/* \
    "$(hunspell_mingw_cache)"/share/licenses/* "$stage/LICENSES/"
  cp /usr/share/doc/hunspell-ru/copyright "$stage/LICENSES/hunspell-ru-copyright.txt"
  while IFS= read -r dll; do
    local source package
    source="$(find_dll "$dll")"
    [[ "$source" == "$(qt_mingw_cache)"/* ]] && continue
    package="$(dpkg -S "$(realpath "$source")" 2>/dev/null | head -1 | cut -d: -f1)"
    [[ -n "$package" ]] || fail "no Debian package owns $source: its licence is unknown"
    cp "/usr/share/doc/$package/copyright" "$stage/LICENSES/$package-copyright.txt"
  done < <(cd "$stage" && find . -maxdepth 1 -iname '*.dll' | sed 's|^\./||' | sort)
  cp /usr/share/doc/qt6-translations-l10n/copyright "$stage/LICENSES/qt6-translations-l10n-copyright.txt"
}

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The sample to try first: the Linux build's sample writer makes the same
# bytes for every system (sample.gxt, its FONTS.fmp and GTASA.nke).
add_sample() {
  local folder="$1" linux="$build/linux-tools"
  cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAT_BUILD_WINDOW=ON \
    -DKORVAT_BUILD_TESTS=OFF -DKORVAT_BUILD_BENCH=OFF >"$build/linux-tools.log" 2>&1 \
    && cmake --build "$linux" --parallel 4 --target korvat-sample >>"$build/linux-tools.log" 2>&1 \
    || fail "building the sample writer (see $build/linux-tools.log)"
  rm -rf "$folder"
  mkdir -p "$folder"
  "$(find "$linux" -name korvat-sample -type f -perm -u+x | head -1)" "$folder" \
    || fail "writing the sample"
  local file
  for file in sample.gxt FONTS.fmp GTASA.nke; do
    [[ -f "$folder/$file" ]] || fail "the sample lacks $file"
  done
}

# The companion copied alone into an empty folder runs under Wine, with
# nothing on Wine's DLL path: it needs no DLL of the package; and its
# version record's ProductVersion is what --version prints.
check_lone_companion() {
  local stage="$1" lone="$build/lone-companion" printed recorded
  rm -rf "$lone"
  mkdir -p "$lone"
  cp "$stage/korvat-gxt.exe" "$lone/"
  printed="$(cd "$lone" && WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEPATH= \
    WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 wine ./korvat-gxt.exe --version 2>/dev/null | tr -d '\r')" \
    || fail "korvat-gxt.exe copied alone did not run under Wine"
  recorded="$(x86_64-w64-mingw32-windres -i "$lone/korvat-gxt.exe" -O rc 2>/dev/null \
    | sed -n 's/.*VALUE "ProductVersion", "\([^"]*\)".*/\1/p')"
  [[ "$printed" == "korvat-gxt $recorded" && -n "$recorded" ]] \
    || fail "korvat-gxt.exe prints '$printed' but its ProductVersion is '$recorded'"
  [[ "$(ls -A "$lone")" == korvat-gxt.exe ]] || fail "korvat-gxt.exe left files in its folder"
  say "korvat-gxt.exe runs alone: $printed"
}

assemble() {
  local stage="$1" cache program plugin
  cache="$(qt_mingw_cache)"
  step "assembling the package"
  rm -rf "$stage"
  mkdir -p "$stage"
  copy_stripped "$build/programs/window/Korvat_Editor.exe" "$stage/Korvat_Editor.exe"
  copy_stripped "$build/programs/cli/korvat-gxt.exe" "$stage/korvat-gxt.exe"
  for plugin in "${plugins[@]}"; do
    [[ -f "$cache/plugins/$plugin" ]] || fail "Qt has no plugin $plugin"
    copy_stripped "$cache/plugins/$plugin" "$stage/$plugin"
  done
  add_imported_dlls "$stage"
  verify_package "$stage"
  crlf "$root/resources/windows/README.txt" "$stage/README.txt"
  # Russian in UTF-8 with its byte-order mark, so that every Notepad reads it.
  { printf '\xEF\xBB\xBF'; crlf "$root/resources/windows/README.ru.txt" /dev/stdout; } \
    >"$stage/README.ru.txt"
  add_sample "$stage/sample"
  # The Russian dictionary of the spelling check, found beside the programs.
  mkdir -p "$stage/dictionaries"
  cp /usr/share/hunspell/ru_RU.aff /usr/share/hunspell/ru_RU.dic "$stage/dictionaries/" \
    || fail "the Russian dictionary is missing (hunspell-ru)"
  mkdir -p "$stage/translations"
  local qm
  for qm in "${qt_translations[@]}"; do
    [[ -f "$qm" ]] || fail "$qm is missing (qt6-translations-l10n)"
    cp "$qm" "$stage/translations/"
  done
  add_licences "$stage"
  say "package: $(cd "$stage" && find . -type f | wc -l) files, $(du -sh "$stage" | cut -f1)"
  (cd "$stage" && find . -maxdepth 2 \( -iname '*.dll' -o -iname '*.exe' \) | sed 's|^\./|  |' | sort)
}

# The zip is written beside its final name and renamed into place only when
# complete. Files go in sorted, with one time, so the same sources give the
# same bytes.
make_zip() {
  local top="$1" zip="$2"
  step "writing $zip"
  mkdir -p "$(dirname "$zip")"
  rm -f "$(dirname "$zip")"/.Korvat_Editor-*.partial
  partial="$(dirname "$zip")/.$(basename "$zip").partial"
  local list="$build/zip-files"
  (cd "$top" && find Korvat_Editor -type f | LC_ALL=C sort) >"$list"
  # No extra fields (they would carry access and change times) and no folder
  # entries: only the names, the one time and the bytes.
  (cd "$top" && xargs -d '\n' touch -d "@$SOURCE_DATE_EPOCH" <"$list" \
    && TZ=UTC zip -X -D -q -9 "$partial" -@ <"$list") || fail "writing the zip"
  mv -f "$partial" "$zip"
  partial=""
  say "done: $zip ($(du -h "$zip" | cut -f1), $(stat -c %s "$zip") bytes)"
}

"$root/scripts/install-missing.sh" cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools \
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 dpkg-dev zip \
  qt6-translations-l10n wine wine64 libhunspell-dev hunspell-ru
mkdir -p "$build"
build_qt
build_programs
version="$(program_version)"
[[ -n "$version" ]] || fail "no program version in $build/programs/CMakeCache.txt"
assemble "$build/package/Korvat_Editor"
check_lone_companion "$build/package/Korvat_Editor"
make_zip "$build/package" "$out/Korvat_Editor-$version-windows-x64.zip"
