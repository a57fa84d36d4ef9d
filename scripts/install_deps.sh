#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# With the argument "test", also what the test command alone needs: the format
# check, a virtual display and real X input for the window run
# (scripts/window_road.sh).
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libx11-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-urw-base35
  libbox2d-dev libsqlite3-dev
  librsvg2-bin sox libsox-fmt-mp3 lame python3
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "test" ]; then
  packages+=(clang-format xvfb xdotool python3-xlib python3-pil)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
