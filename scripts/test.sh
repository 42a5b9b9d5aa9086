#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and runs every test with headless audio.
# Display tests each start a virtual display of their own (scripts/on-virtual-display.sh), so they
# run in parallel with the rest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
SKARN_CMAKE_ARGS="${SKARN_CMAKE_ARGS:--DSKARN_BUILD_TESTS=ON}" "$root/scripts/setup.sh" "$build"

export ALSOFT_DRIVERS=null
cd "$build"
# A test that fails is run once more and the run fails only if it fails again; the first failure and
# its output stay in the log.
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
