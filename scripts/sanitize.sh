#!/usr/bin/env bash
# Address and undefined-behaviour sanitizer build in its own folder, then every test under it
# (display tests on their own virtual displays). Leaks are reported (only Mesa's driver leaks are
# suppressed), and an undefined-behaviour report stops the program and fails its test.
# Usage: scripts/sanitize.sh [build-dir] [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-san}"
shift || true

export ALSOFT_DRIVERS=null
# intercept_tls_get_addr=0: with this glibc, tracking dynamically loaded libraries' thread-local blocks
# (the GL driver's) makes LeakSanitizer's tracer crash at exit ("Tracer caught signal 11").
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:check_initialization_order=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-mesa.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The generator runs sanitized too during set-up; it never overwrites what exists.
SKARN_CMAKE_ARGS="-DSKARN_BUILD_TESTS=ON -DSKARN_SANITIZERS=ON -DSKARN_BUILD_BENCHMARKS=OFF" \
  "$root/scripts/setup.sh" "$build"

cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 1800 "$@"
