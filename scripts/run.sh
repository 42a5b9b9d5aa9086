#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build"

# No sound card: OpenAL's null device keeps the audio calls working silently.
if [ ! -d /dev/snd ] && [ -z "${ALSOFT_DRIVERS:-}" ]; then export ALSOFT_DRIVERS=null; fi

source "$root/scripts/xvfb.sh"
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display
  trap stop_virtual_display EXIT
  echo "No display found: the game runs on the virtual display $DISPLAY (Xvfb)."
fi

cd "$root/Game"
"$root/build/bin/Skarnveil"
