#!/usr/bin/env bash
# Takes a headless screenshot of every scene into docs/screenshots/ and docs/screenshots/wide/
# (the README shows them):
# builds the game, then plays tools/screenshots.play with fresh settings and adverts offline.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build/play}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target dressup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same walk twice: at 16:9 into docs/screenshots/, and at 19.5:9 (2340x1080, most phones)
# into docs/screenshots/wide/, kept at half size so the committed pictures stay small.
shoot() {  # SIZE OUT_DIR
  mkdir -p "$2"
  sed "s|docs/screenshots/|$2/|g" tools/screenshots.play > "$work/$1.play"
  rm -rf "$work/data" "$work/gallery"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/dressup" --headless --size "$1" --no-open --ads offline \
    --today 2026-12-23 --data-dir "$work/data" --gallery-dir "$work/gallery" --log "$work/game.log" \
    --script "$work/$1.play"
}
shoot 1920x1080 docs/screenshots
shoot 1170x540 docs/screenshots/wide
ls docs/screenshots docs/screenshots/wide
