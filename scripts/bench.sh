#!/usr/bin/env bash
# Builds in Release and runs the benchmarks (not part of the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
SKARN_BUILD_TYPE=Release "$root/scripts/setup.sh" "$build"
export ALSOFT_DRIVERS=null
source "$root/scripts/xvfb.sh"
display_answers || { start_virtual_display; trap stop_virtual_display EXIT; }
cd "$root/Game"
for bench in "$build"/bin/*Benchmark; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
