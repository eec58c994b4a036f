#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for RUNS executions (default 10 million)
# on a seed corpus made from the real content files and the hostile cases of fuzz/seeds.py (deep,
# wide, prefab bombs), with inputs up to 1 MB. Crashes land in build/fuzz/crashes/.
#   tools/fuzz.sh [RUNS] [target...]      targets: scene clip settings richtext script png
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
runs=${1:-10000000}; shift || true
targets=${*:-scene clip settings richtext script png}
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

seed() {   # seed DIR FILES...
  local dir=$1; shift
  mkdir -p "$dir"
  for f in "$@"; do
    if [ -f "$f" ]; then cp "$f" "$dir/$(basename "$f" | tr ' ' _)"; fi
  done
}
corpus=build/fuzz/corpus
seed $corpus/scene content/scenes/*.json content/prefabs/*.json tests/play/scenes/*.json
seed $corpus/clip content/animations/*.json
seed $corpus/settings tests/core/data/*.txt
printf 'MusicVolume = float:0.5\nAge = int:20\n' > $corpus/settings/basic.txt
seed $corpus/richtext "content/texts/Privacy Policy/"*.txt
seed $corpus/script tests/play/*.play
# The art's small pictures (the album's and the closet's decoder is the same one).
seed $corpus/png $(find build/release/assets -name '*.png' -size -64k 2>/dev/null | head -200)
python3 fuzz/seeds.py $corpus
mkdir -p build/fuzz/crashes build/fuzz/logs
# Split the runs over parallel jobs; each job logs to build/fuzz/logs/<target>/fuzz-N.log.
jobs=${FUZZ_JOBS:-$(( $(nproc) > 9 ? 8 : ($(nproc) > 1 ? $(nproc) - 1 : 1) ))}
per=$(( (runs + jobs - 1) / jobs ))
root=$PWD
for t in $targets; do
  echo "== fuzz_$t: $runs runs in $jobs jobs =="
  mkdir -p build/fuzz/logs/$t
  (cd build/fuzz/logs/$t && rm -f fuzz-*.log &&
   ASAN_OPTIONS=detect_leaks=0 "$root/build/fuzz/fuzz_$t" -runs="$per" -max_len=1048576 -rss_limit_mb=4096 \
     -jobs="$jobs" -workers="$jobs" -artifact_prefix="$root/build/fuzz/crashes/$t-" \
     "$root/$corpus/$t" >/dev/null 2>&1) || true
  done_runs=$(cat build/fuzz/logs/$t/fuzz-*.log | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{s+=$1} END {print s+0}')
  crashes=$(ls build/fuzz/crashes/ 2>/dev/null | grep -c "^$t-" || true)
  echo "fuzz_$t: $done_runs executions, $crashes crash files"
done
