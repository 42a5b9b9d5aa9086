#!/usr/bin/env bash
# Runs one command (a display test) on a virtual display of its own, so display tests run in
# parallel without sharing a screen, a pointer or a keyboard focus. CTest uses it as the display
# suites' launcher; listing the tests needs no display and runs straight away.
set -uo pipefail

for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done

# Tests never need a sound card: OpenAL's null device keeps the audio calls working silently.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Without Xvfb the tests run as they are and skip themselves when there is no display.
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi

source "$(dirname "$0")/xvfb.sh"
start_virtual_display || exit 1
trap stop_virtual_display EXIT

# The command runs in the background so a time-out's TERM reaches it at once and the server still
# goes down afterwards (bash runs traps only between commands).
child=0
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
"$@" &
child=$!
status=0
while true; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null || break
done
# Run through this script, a test killed by a signal would otherwise read as a plain failure.
if [ "$status" -gt 128 ]; then
  echo "on-virtual-display: the test died of signal $((status - 128))" >&2
fi
exit "$status"
