#!/usr/bin/env bash
# Builds in Release and runs the benchmarks (not part of the tests), one program at a time. Each
# program's results go to build-release/bench-results/<program>.json; a program that
# Benchmarks/Baseline.json holds figures for then prints each figure beside its baseline ("before X,
# after Y"). Extra arguments go to every program (say --benchmark_filter=...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
SKARN_BUILD_TYPE=Release "$root/scripts/setup.sh" "$build"
export ALSOFT_DRIVERS=null
source "$root/scripts/xvfb.sh"
display_answers || { start_virtual_display; trap stop_virtual_display EXIT; }
results="$build/bench-results"
mkdir -p "$results"
cd "$root/Game"
for bench in "$build"/bin/*Benchmark; do
  name="$(basename "$bench")"
  echo "== $name"
  "$bench" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@"
  python3 "$root/scripts/bench_figures.py" compare "$root/Benchmarks/Baseline.json" "$name" "$results/$name.json"
done
