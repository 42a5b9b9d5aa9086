#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build"

# No sound card: OpenAL's null device keeps the audio calls working silently.
if [ ! -d /dev/snd ] && [ -z "${ALSOFT_DRIVERS:-}" ]; then export ALSOFT_DRIVERS=null; fi

# No DISPLAY, or one that does not answer: the game runs on a virtual display instead of aborting.
source "$root/scripts/xvfb.sh"
trap stop_virtual_display EXIT
ensure_display

cd "$root/Game"
"$root/build/bin/Skarnveil"
