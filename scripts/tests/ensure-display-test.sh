#!/usr/bin/env bash
# Checks the run command's display choice (ensure_display in scripts/xvfb.sh): a display that answers
# is kept; none, or one that does not answer, gives a virtual display and a line saying so.
# Exit 77 (skipped) without Xvfb.
set -uo pipefail
source "$(dirname "$0")/../xvfb.sh"
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb"; exit 77; }

failures=0
expect() {
  if eval "$2"; then
    echo "ok: $1"
  else
    echo "FAILED: $1 ($2)"
    failures=$((failures + 1))
  fi
}

said="$(mktemp)"
trap 'stop_virtual_display; rm -f "$said"' EXIT

# A display number nothing listens on.
silent=77
while [ -e "/tmp/.X${silent}-lock" ] || [ -e "/tmp/.X11-unix/X${silent}" ]; do silent=$((silent + 1)); done

for wanted in "" ":${silent}"; do
  if [ -z "$wanted" ]; then unset DISPLAY; else export DISPLAY="$wanted"; fi
  ensure_display >"$said"
  expect "'${wanted:-unset}' is replaced by a virtual display" '[ -n "${DISPLAY:-}" ] && [ "$DISPLAY" != "$wanted" ]'
  expect "'${wanted:-unset}': the virtual display answers" 'display_answers'
  expect "'${wanted:-unset}': the run says so" 'grep -q "virtual display $DISPLAY (Xvfb)" "$said"'
  stop_virtual_display
done

# A display that answers is kept, silently, and no server is started for it.
start_virtual_display || { echo "FAILED: Xvfb did not start"; exit 1; }
live="$DISPLAY"
livePid="$XVFB_PID"
XVFB_PID=""
ensure_display >"$said"
expect "a display that answers is kept" '[ "$DISPLAY" = "$live" ] && [ -z "$XVFB_PID" ] && [ ! -s "$said" ]'
XVFB_PID="$livePid"

exit "$failures"
