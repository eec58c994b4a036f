#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for RUNS executions (default 10 million)
# on a seed corpus made from the real content files. Crashes land in build/fuzz/crashes/.
#   tools/fuzz.sh [RUNS] [target...]      targets: scene clip settings richtext script
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
runs=${1:-10000000}; shift || true
targets=${*:-scene clip settings richtext script}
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
seed $corpus/settings tests/platform/data/*.txt
printf 'MusicVolume = float:0.5\nAge = int:20\n' > $corpus/settings/basic.txt
seed $corpus/richtext "content/texts/Privacy Policy/"*.txt
seed $corpus/script tests/play/*.play
mkdir -p build/fuzz/crashes
for t in $targets; do
  echo "== fuzz_$t: $runs runs =="
  ASAN_OPTIONS=detect_leaks=0 build/fuzz/fuzz_$t -runs="$runs" -max_len=65536 -jobs=1 \
    -artifact_prefix=build/fuzz/crashes/$t- -print_final_stats=1 $corpus/$t 2>&1 | tail -n 12
done
