#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# Quiet when everything is there. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libdeflate-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth xdg-utils time
  default-jdk-headless
)
# The game's faces, read from their system folders at run time (and by rsvg-convert for the
# lettered art); DejaVu draws what they have no letter for.
PACKAGES+=(fonts-comfortaa fonts-quicksand)
# The install test checks the menu entry and the metainfo with the desktop's own validators.
PACKAGES+=(desktop-file-utils appstream)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
