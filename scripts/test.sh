#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and runs every test
# under a virtual display with headless audio.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
SKARN_CMAKE_ARGS="${SKARN_CMAKE_ARGS:--DSKARN_BUILD_TESTS=ON}" "$root/scripts/setup.sh" "$build"

export ALSOFT_DRIVERS=null
source "$root/scripts/xvfb.sh"
start_virtual_display
trap stop_virtual_display EXIT

cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
