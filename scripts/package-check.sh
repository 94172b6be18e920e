#!/usr/bin/env bash
# Installs the Debian package (scripts/package.sh) with apt into a fresh
# Debian 12, made with debootstrap from Debian's mirror into a folder of the
# project, and checks it there: `korvat-gxt --version` runs, korvat-gxt reads
# the sample, and the editor starts offscreen and stays up.
#
# Too slow for the test command, so scripts/test.sh does not run it: about
# 12 minutes on the development machine while it was shared with other builds
# (the package build on 4 cores about 8, debootstrap 2 to 3, apt about 1).
# Needs root (debootstrap, chroot) and the network to Debian's mirror.
#
#   scripts/package-check.sh [WORK_DIR]     (default: build-package-check)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(realpath -m "${1:-$root/build-package-check}")"
mirror="${KORVAT_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
system="$work/debian12"

say() { echo "package-check: $*"; }

if [[ $(id -u) -ne 0 ]]; then
  say "needs root for debootstrap and chroot"
  exit 2
fi

mounted_below() { grep -q " $1/" /proc/mounts; }
release_system() {
  if mountpoint -q "$system/proc"; then umount "$system/proc"; fi
}
trap release_system EXIT

# A fresh Debian 12 each run; never removed while anything is mounted in it.
release_system
if [[ -d "$system" ]]; then
  if mounted_below "$system"; then say "something is still mounted below $system"; exit 1; fi
  rm -rf "$system"
fi
mkdir -p "$work"

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

started=$SECONDS
"$root/scripts/package.sh" "$work/build" >"$work/package.log" 2>&1 ||
  { tail -n 30 "$work/package.log"; say "the package build failed"; exit 1; }
deb="$(tail -n 1 "$work/package.log")"
say "package: $deb ($((SECONDS - started)) s)"

step=$SECONDS
debootstrap --variant=minbase bookworm "$system" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; say "debootstrap failed"; exit 1; }
say "fresh Debian 12 in $system ($((SECONDS - step)) s)"

mount -t proc proc "$system/proc"
in_system() { chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step=$SECONDS
cp "$deb" "$system/tmp/"
in_system apt-get update -qq >"$work/apt-update.log" 2>&1 ||
  { tail -n 20 "$work/apt-update.log"; say "apt-get update failed"; exit 1; }
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -n 20 "$work/apt.log"; say "apt could not install the package"; exit 1; }
say "installed with apt ($((SECONDS - step)) s)"

failed=0
check() {
  local what="$1"; shift
  if "$@"; then say "ok: $what"; else say "FAILED: $what"; failed=1; fi
}

version="$(in_system korvat-gxt --version)" || version=""
check "korvat-gxt --version runs: $version" test -n "$version"

mkdir -p "$system/tmp/sample"
"$work/build/tools/korvat-sample" "$system/tmp/sample"
check "korvat-gxt reads the sample" in_system korvat-gxt info /tmp/sample/sample.gxt

for file in /usr/bin/Korvat_Editor /usr/bin/korvat-gxt /usr/share/applications/Korvat_Editor.desktop \
            /usr/share/icons/hicolor/32x32/apps/korvat-editor.png \
            /usr/share/mime/packages/korvat-editor.xml; do
  check "installed $file" test -f "$system$file"
done

# A user who may not write /usr/bin: korvat-gxt reads FONTS.fmp from the
# user's own folder, as the editor does.
in_system useradd --create-home translator
as_translator() {
  chroot --userspec=translator:translator "$system" env -i PATH=/usr/bin:/bin HOME=/home/translator \
    LANG=C.UTF-8 "$@"
}
mkdir -p "$system/home/translator/.config/Korvat_Editor"
cp "$system/tmp/sample/FONTS.fmp" "$system/home/translator/.config/Korvat_Editor/"
in_system chown -R translator:translator /home/translator/.config
as_translator korvat-gxt export /tmp/sample/sample.gxt MAIN --decoding --dir /tmp/by-user-folder >/dev/null
as_translator korvat-gxt export /tmp/sample/sample.gxt MAIN --decoding --fontmap /tmp/sample \
  --dir /tmp/by-fontmap >/dev/null
in_system korvat-gxt export /tmp/sample/sample.gxt MAIN --decoding --dir /tmp/by-default-map >/dev/null
check "korvat-gxt reads FONTS.fmp from ~/.config/Korvat_Editor" \
  cmp -s "$system/tmp/by-user-folder/MAIN.txt" "$system/tmp/by-fontmap/MAIN.txt"
check "(root, who may write /usr/bin, gets the default map there)" \
  bash -c "! cmp -s '$system/tmp/by-user-folder/MAIN.txt' '$system/tmp/by-default-map/MAIN.txt'"

# Up for 10 seconds, splash and main window included, then stopped: timeout's
# status 124 means it was still running.
rc=0
in_system env QT_QPA_PLATFORM=offscreen timeout 10 Korvat_Editor /tmp/sample/sample.gxt \
  >"$work/editor.log" 2>&1 || rc=$?
check "the editor starts offscreen and stays up (status $rc)" test "$rc" -eq 124

say "done in $((SECONDS - started)) s"
exit "$failed"
