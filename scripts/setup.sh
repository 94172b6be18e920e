#!/usr/bin/env bash
# Installs the Debian 12 packages that one use of the project needs, only
# those that are missing. Idempotent; fast when everything is there.
#
#   scripts/setup.sh editor    building and running the editor and korvat-gxt
#   scripts/setup.sh [tests]   the editor's set and what the tests, the
#                              benchmarks, the fuzz runs and the screenshots need
#   scripts/setup.sh package   the editor's set and what making the .deb needs
set -euo pipefail

editor_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libpcre2-dev
  libhunspell-dev hunspell-ru
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth x11-apps imagemagick
  gettext
  git
  xfsprogs e2fsprogs util-linux mount
)
package_packages=(
  dpkg-dev file
)

case "${1:-tests}" in
  editor) packages=("${editor_packages[@]}") ;;
  tests) packages=("${editor_packages[@]}" "${test_packages[@]}") ;;
  package) packages=("${editor_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh editor|tests|package" >&2; exit 2 ;;
esac

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
