#!/usr/bin/env bash
# Installs the Debian packages the game needs, when any is missing. Quiet when everything is
# there. Runs apt-get as root, through sudo otherwise.
#
#   tools/setup.sh [play|test]    play: building and playing the game (tools/play.sh, the
#                                 package); test (the default): that and every test's tools
set -euo pipefail

profile=${1:-test}
case "$profile" in
  play | test) ;;
  *) echo "setup: unknown profile '$profile' (play or test)" >&2; exit 2 ;;
esac

# Building and playing: the compiler, SDL, the art and sound builders, the fonts, the opener.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libdeflate-dev libpng-dev
  librsvg2-bin sox fonts-dejavu-core fonts-dejavu-extra
  xdg-utils
)
if [ "$profile" = test ]; then
  # The tests: clang for the fuzzers' sanitizer runtime, the test and benchmark libraries, a
  # headless X server for the window tests, a JDK for the JNI tests, and the desktop's own
  # validators for the menu entry and the metainfo.
  PACKAGES+=(
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth time
    default-jdk-headless
    desktop-file-utils appstream
  )
fi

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
