#!/usr/bin/env bash
# Installs what is missing (Debian 12), configures, builds and generates the assets.
# Usage: scripts/setup.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"

packages=(
  g++ cmake make pkg-config
  libsfml-dev libjsoncpp-dev libbox2d-dev libfmt-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libgl1-mesa-dri libx11-dev libxtst-dev libxfixes-dev
  fonts-dejavu-core fonts-dejavu-extra
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${SKARN_BUILD_TYPE:-RelWithDebInfo}" ${SKARN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"

# Generated art, sounds and fonts; never overwrites what exists.
"$build/bin/AssetGenerator" "$root/Game"
