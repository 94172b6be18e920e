#!/usr/bin/env bash
# Checks a Windows release zip as a translator meets it, under Wine:
# - unpacked into a folder whose path has Cyrillic letters and spaces, with
#   nothing else on Wine's DLL path, so the package alone must be enough;
# - korvat-gxt.exe from it gives, byte for byte, the files the Linux
#   companion gives for resave, export and import of the same inputs;
# - Korvat_Editor.exe starts under Xvfb and shows its main window; a sample
#   file in Cyrillic, named on its command line, opens with decoding on; a
#   table and an entry are chosen and the window is written to SCREENSHOT;
# - the zip holds the sample (sample.gxt, FONTS.fmp, GTASA.nke),
#   README.ru.txt and Qt's Russian translation, and both programs carry the
#   long-path manifest;
# - korvat-gxt's Cyrillic reads right in a Wine console window (written to
#   CONSOLE_SHOT) and is UTF-8 when redirected to a file.
#
#   scripts/windows-zip-check.sh [ZIP] [SCREENSHOT] [CONSOLE_SHOT]
#     ZIP           default: the newest dist/Korvat_Editor-*-windows-x64.zip
#     SCREENSHOT    default: docs/screenshots/windows-main-window.png
#     CONSOLE_SHOT  default: docs/screenshots/windows-console.png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zip="${1:-$(ls -t "$root"/dist/Korvat_Editor-*-windows-x64.zip 2>/dev/null | head -1)}"
[[ -n "$zip" && -f "$zip" ]] || { echo "windows-zip-check: no zip (scripts/windows-release.sh makes one)" >&2; exit 2; }
zip="$(realpath "$zip")"
shot="$(realpath -m "${2:-$root/docs/screenshots/windows-main-window.png}")"
console_shot="$(realpath -m "${3:-$root/docs/screenshots/windows-console.png}")"
build="$(realpath -m "${KORVAT_WINDOWS_BUILD_DIR:-$root/build-windows}")/zip-check"
. "$root/scripts/windows-round-trip.sh"

say() { echo "windows-zip-check: $*"; }
fail() { echo "windows-zip-check: FAILED: $*" >&2; exit 1; }

"$root/scripts/install-missing.sh" cmake ninja-build g++ wine wine64 xvfb xauth xdotool \
  x11-utils imagemagick

export LC_ALL=C.UTF-8
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH

work="$build/Проверка пакета"
folder="$work/Программы переводчика"
rm -rf "$work"
mkdir -p "$folder"
say "unpacking $(basename "$zip") into $folder"
(cd "$folder" && cmake -E tar xf "$zip")
app="$folder/Korvat_Editor"
[[ -f "$app/Korvat_Editor.exe" && -f "$app/korvat-gxt.exe" ]] || fail "the zip has no Korvat_Editor/ folder with both programs"

say "building the Linux companion to compare with"
cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORVAT_BUILD_WINDOW=OFF -DKORVAT_BUILD_TESTS=OFF -DKORVAT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build/linux" --parallel 4 --target korvat-gxt >/dev/null
linux="$build/linux/cli/korvat-gxt"

# The sample for the editor: the round trip's file, its texts replaced by
# Russian ones through the Linux companion with decoding on in GTA IV mode,
# so that they are stored in the fixed tables' file codes as a translation
# is. (In GTA SA mode Cyrillic needs a FONTS.fmp of the translator's font;
# the default map shows Latin look-alikes.)
write_editor_sample() {
  local dir="$1" table
  table="$(printf '\xD0\xA2\xD0\x95\xD0\x9A\xD0\xA1\xD0\xA2')"  # ТЕКСТ
  mkdir -p "$dir/texts"
  write_sample "$dir/plain.gxt"
  printf '11111111 || Миссия выполнена!\r\n22222222 || ~r~Потрачено\r\n' \
    | iconv -f UTF-8 -t CP1251 >"$dir/texts/MAIN.txt"
  printf '33333333 || Карл, ты вернулся домой.\r\n' | iconv -f UTF-8 -t CP1251 >"$dir/texts/$table.txt"
  "$linux" import "$dir/plain.gxt" "$dir/texts/MAIN.txt" "$dir/texts/$table.txt" \
    --out "$dir/sample.gxt" --mode iv --decoding >/dev/null
  rm -rf "$dir/plain.gxt" "$dir/texts"
}

# Xvfb of our own, stopped on the way out.
xvfb_pid=""
editor_pid=""
stop_display() {
  [[ -z "$editor_pid" ]] || kill "$editor_pid" 2>/dev/null || true
  [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap stop_display EXIT

start_display() {
  local fd_file="$build/display"
  rm -f "$fd_file"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
  xvfb_pid=$!
  local i
  for ((i = 0; i < 100; ++i)); do
    [[ -s "$fd_file" ]] && break
    sleep 0.1
  done
  [[ -s "$fd_file" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '\n' <"$fd_file")"
}

# The visible top-level window whose title is exactly TITLE, waited for.
wait_window() {
  local title="$1" seconds="$2" i wid
  for ((i = 0; i < seconds * 2; ++i)); do
    wid="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)"
    if [[ -n "$wid" ]]; then printf '%s' "$wid"; return 0; fi
    sleep 0.5
  done
  return 1
}

# Clicks at X,Y inside window WID.
click_in() {
  local wid="$1" x="$2" y="$3"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 1
}

editor_check() {
  local samples="$work/Образцы текстов"
  write_editor_sample "$samples"
  # Settings beside the program: decoding on, GTA IV mode.
  printf '[CONFIG]\r\nUsedecoding=1\r\nCreateBak=0\r\nGTASA=0\r\n' >"$app/Korvat_Editor.ini"
  say "starting Korvat_Editor.exe under Wine on $DISPLAY, with the sample named on its command line"
  (cd "$samples" && exec wine "$app/Korvat_Editor.exe" sample.gxt) >"$build/editor.log" 2>&1 &
  editor_pid=$!
  local main
  main="$(wait_window Korvat_Editor 120)" || fail "Korvat_Editor.exe showed no main window within two minutes (see $build/editor.log)"
  # The splash carries the program's name too: once it has closed, the
  # window of that name is the main one (its title names the open file first).
  sleep 4
  main="$(wait_window '(.* - )?Korvat_Editor' 30)" || fail "the main window closed with the splash"
  sleep 2
  # The second table (ТЕКСТ in Cyrillic), then its entry; positions are
  # those of the window's layout.
  click_in "$main" 30 38
  click_in "$main" 30 264
  mkdir -p "$(dirname "$shot")"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
  say "screenshot: $shot"
}

# What a first start needs is in the package.
contents_check() {
  local file
  for file in sample/sample.gxt sample/FONTS.fmp sample/GTASA.nke README.ru.txt \
    translations/qtbase_ru.qm; do
    [[ -s "$app/$file" ]] || fail "the zip lacks $file"
  done
  for file in Korvat_Editor.exe korvat-gxt.exe; do
    grep -qa 'longPathAware>true<' "$app/$file" || fail "$file has no long-path manifest"
  done
  say "the zip holds the sample, README.ru.txt and qtbase_ru.qm; both programs carry the long-path manifest"
}

# korvat-gxt in a console window of Wine's (conhost) and redirected.
console_check() {
  local samples="$work/Образцы текстов" table
  table="$(printf '\xD0\xA2\xD0\x95\xD0\x9A\xD0\xA1\xD0\xA2')"  # ТЕКСТ in UTF-8
  (cd "$samples" && wine "$app/korvat-gxt.exe" info sample.gxt >"$build/redirected.txt" 2>/dev/null) \
    || fail "korvat-gxt info failed under Wine"
  grep -q "^$table" "$build/redirected.txt" \
    || fail "redirected output is not UTF-8: $(od -c "$build/redirected.txt" | head -3)"
  say "redirected output is UTF-8"
  (cd "$samples" && exec wine wineconsole cmd /k \
    "korvat-gxt info sample.gxt & korvat-gxt info нет_такого.gxt") >"$build/console.log" 2>&1 &
  local console_pid=$! wid="" i
  for ((i = 0; i < 120; ++i)); do
    wid="$(xdotool search --onlyvisible --class conhost.exe 2>/dev/null | head -1 || true)"
    [[ -n "$wid" ]] && break
    sleep 0.5
  done
  [[ -n "$wid" ]] || fail "no console window appeared (see $build/console.log)"
  sleep 4
  mkdir -p "$(dirname "$console_shot")"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "${WIDTH}x$((HEIGHT / 3))+${X}+${Y}" +repage "$console_shot"
  kill "$console_pid" 2>/dev/null || true
  say "console screenshot: $console_shot"

  # Started in a console of its own, as a double-click in Explorer starts it:
  # the usage, then it waits for Enter.
  (cd "$app" && exec wine wineconsole korvat-gxt.exe) >"$build/own-console.log" 2>&1 &
  local own_pid=$!
  wid=""
  for ((i = 0; i < 120; ++i)); do
    wid="$(xdotool search --onlyvisible --class conhost.exe 2>/dev/null | head -1 || true)"
    [[ -n "$wid" ]] && break
    sleep 0.5
  done
  [[ -n "$wid" ]] || fail "no console window for korvat-gxt alone (see $build/own-console.log)"
  sleep 4
  kill -0 "$own_pid" 2>/dev/null || fail "korvat-gxt in a console of its own did not wait for Enter"
  # Typed as a person types it: a click into the window, then the key.
  click_in "$wid" 100 100
  xdotool key Return 2>/dev/null || true
  for ((i = 0; i < 40; ++i)); do
    pgrep -f 'korvat-gxt\.exe' >/dev/null || break
    sleep 0.5
  done
  ! pgrep -f 'korvat-gxt\.exe' >/dev/null || fail "korvat-gxt did not end after Enter"
  wait "$own_pid" 2>/dev/null || true
  say "started in a console of its own, korvat-gxt waited for Enter"
}

start_display
mkdir -p "$WINEPREFIX"
contents_check
compare_round_trips "$work/round-trip" "$linux" "$app/korvat-gxt.exe"
editor_check
# The console window finds korvat-gxt on its PATH (Wine adds WINEPATH to it).
WINEPATH="$(winepath -w "$app")" console_check
say "all passed"
