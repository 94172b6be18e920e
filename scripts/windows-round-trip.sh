# The companion round trip that must give the same bytes on Windows as on
# Linux: resave, export, edit one exchange file, import, all in a folder named
# in Cyrillic with a space. Sourced by scripts/windows-check.sh and
# scripts/windows-release.sh.
#
#   compare_round_trips WORK LINUX_KORVAT_GXT WINDOWS_KORVAT_GXT_EXE
# runs both, each in WORK/<system>/папка проверки, and fails naming the
# files that differ. Wine must be set up by the caller (WINEPREFIX, and
# WINEPATH where the program needs DLLs from elsewhere).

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
# $1 runs the companion; $3 turns a path into the form it takes.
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
windows_companion() { wine "$KORVAT_WINDOWS_COMPANION" "$@"; }

compare_round_trips() {
  local work="$1" linux="$2"
  KORVAT_WINDOWS_COMPANION="$3"
  rm -rf "$work"
  round_trip "$linux" "$work/linux/папка проверки" as_is
  round_trip windows_companion "$work/windows/папка проверки" windows_path
  if ! diff -r "$work/linux" "$work/windows"; then
    echo "FAILED: the Windows companion's files differ from the Linux companion's" >&2
    return 1
  fi
  echo "companion round trip in a Cyrillic-named folder: same bytes on Windows and Linux"
}
