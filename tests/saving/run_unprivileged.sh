#!/usr/bin/env bash
# Runs a test program as an ordinary user, so that its permission cases mean
# something where the tests run as root (as in CI):
#   run_unprivileged.sh PROGRAM [ARGUMENTS...]
# As root, the program is copied into a scratch folder that "nobody" owns and
# run there as nobody (setpriv), with that folder as its temporary folder.
# As anyone else it simply runs. Exit 77 (ctest: skipped) when root has no
# way to drop its rights here.
set -euo pipefail
program="$1"; shift
if [[ $(id -u) -ne 0 ]]; then exec "$program" "$@"; fi
if ! command -v setpriv >/dev/null; then echo "skipped: setpriv (util-linux) is missing"; exit 77; fi
if ! id nobody >/dev/null 2>&1; then echo "skipped: there is no user nobody"; exit 77; fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$program" "$scratch/"
chown -R nobody "$scratch"
cd "$scratch"
TMPDIR="$scratch" HOME="$scratch" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
  "$scratch/$(basename "$program")" "$@"
