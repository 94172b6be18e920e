#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only when one is missing. Idempotent; fast when everything is there.
set -euo pipefail
exec "$(dirname "$0")/install-missing.sh" \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  xvfb xauth x11-apps imagemagick \
  gettext
