#!/usr/bin/env bash
# Builds the Debian package of the game: a release build without the tests and benchmarks,
# installed under /usr by CPack, its dependencies read off the libraries the binary links.
#
#   tools/package.sh [BUILD_DIR]     # default build/package; prints the .deb's path
#
# JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_WERROR=ON \
  -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || {
  echo "package: cpack failed, see $build/cpack.log" >&2
  exit 1
}
deb=$(ls -t "$build"/dressup_*.deb | head -n 1)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
