#!/usr/bin/env bash
# Builds the Debian package of the game: a hardened release build without the tests and
# benchmarks, installed under /usr (the binary in /usr/games) by CPack, its dependencies read
# off the libraries the binary links. Two runs from the same commit give the same bytes: every
# file's time is the commit's (SOURCE_DATE_EPOCH) and no build folder is named in the binary.
#
#   tools/package.sh [BUILD_DIR]     # default build/package; prints the .deb's path
#
# JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
bash tools/setup.sh play
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "package: not a git checkout; set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 2
  }
fi
export SOURCE_DATE_EPOCH
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_WERROR=ON \
  -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || {
  echo "package: cpack failed, see $build/cpack.log" >&2
  exit 1
}
deb=$(ls -t "$build"/dressup_*.deb | head -n 1)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
