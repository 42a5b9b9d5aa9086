#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests, the checks and the benchmark script need,
# when any is missing; does nothing slow when all are present.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format lld
  libsfml-dev libjsoncpp-dev libbox2d-dev libfmt-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libgl1-mesa-dri libgl-dev libx11-dev libxtst-dev libxfixes-dev
  fonts-dejavu-core fonts-dejavu-extra
  python3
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
