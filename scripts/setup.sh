#!/usr/bin/env bash
# Installs what is missing (Debian 12), configures, builds and generates the assets.
# Usage: scripts/setup.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"

"$root/scripts/install-packages.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${SKARN_BUILD_TYPE:-RelWithDebInfo}" ${SKARN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${SKARN_JOBS:-$(nproc)}"

# Generated art, sounds and fonts; never overwrites what exists.
"$build/bin/AssetGenerator" "$root/Game"
