#!/usr/bin/env bash
# Plays every tools/shots/*.play headless at each landscape aspect a phone or tablet has, into
# build/screen-sizes/<size>/. Each script starts on a fresh game (stored settings, gallery and
# age answer included) and writes its screenshots under a plain file name, so the shots of
# one scene at every size sit side by side in the size folders.
#
#   tools/screen-sizes.sh [BINARY] [SIZE...]    # default build/release/dressup; 1440x1080 1920x1080 2340x1080 2520x1080
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/dressup}
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1440x1080 1920x1080 2340x1080 2520x1080)
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "screen-sizes: no game binary at $bin (build it, or give its path)" >&2; exit 2; }
out=$root/build/screen-sizes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for size in "${sizes[@]}"; do
    mkdir -p "$out/$size"
    for play in "$root"/tools/shots/*.play; do
        name=$(basename "$play" .play)
        run=$work/$size-$name
        mkdir -p "$run"
        # Screenshots are written relative to the size's folder.
        if ! (cd "$out/$size" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --size "$size" --no-open \
                --ads offline --today 2026-12-23 --seed 1 --data-dir "$run/data" --gallery-dir "$run/gallery" \
                --log "$run/game.log" --script "$play" >"$run/out.txt" 2>&1); then
            echo "screen-sizes: $name at $size failed:" >&2
            tail -n 3 "$run/out.txt" "$run/game.log" >&2
            failed=1
        fi
    done
    echo "$size: $(ls "$out/$size" | wc -l) screenshots in $out/$size"
done
exit $failed
