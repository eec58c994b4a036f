#!/usr/bin/env bash
# Takes a headless screenshot of every scene into docs/screenshots/ (the README shows them):
# builds the game, then plays tools/screenshots.play with fresh settings and adverts offline.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build/play}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target dressup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/screenshots
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/dressup" --headless --size 1920x1080 --no-open --ads offline \
  --today 2026-12-23 --data-dir "$work/data" --gallery-dir "$work/gallery" --log "$work/game.log" \
  --script tools/screenshots.play
ls docs/screenshots
