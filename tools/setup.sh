#!/usr/bin/env bash
# Installs the Debian packages the game needs, when any is missing. Quiet when everything is
# there. Runs apt-get as root, through sudo otherwise.
#
#   tools/setup.sh [play|test|arm64]   play: building and playing the game (tools/play.sh, the
#                                      package); test (the default): that and every test's
#                                      tools; arm64: that, Debian's arm64 cross toolchain, the
#                                      :arm64 libraries and qemu-user (tools/test-arm64.sh)
set -euo pipefail

profile=${1:-test}
case "$profile" in
  play | test | arm64) ;;
  *) echo "setup: unknown profile '$profile' (play, test or arm64)" >&2; exit 2 ;;
esac
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Building and playing: the compiler, SDL, the art and sound builders, the fonts, the opener.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libdeflate-dev libpng-dev libhwy-dev
  librsvg2-bin sox xdg-utils
  # The game's faces, read from their system folders at run time (and by rsvg-convert for the
  # lettered art); DejaVu draws what they have no letter for.
  fonts-comfortaa fonts-quicksand fonts-dejavu-core fonts-dejavu-extra
)
if [ "$profile" != play ]; then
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

if [ "$profile" = arm64 ]; then
  # The :arm64 libraries match the host's versions (multiarch), jack1 as on the host side.
  PACKAGES+=(
    crossbuild-essential-arm64 qemu-user-static
    libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-ttf-dev:arm64
    libjack-dev:arm64 libjack0:arm64
    libdeflate-dev:arm64 libpng-dev:arm64 libhwy-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  )
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture to dpkg" >&2
    $SUDO dpkg --add-architecture arm64
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
