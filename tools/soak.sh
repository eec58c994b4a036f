#!/usr/bin/env bash
# The long random-input soak: the real game under AddressSanitizer and
# UndefinedBehaviorSanitizer (optimised, so it gets through millions of events), split over
# several processes with their own seeds. Exits 1 on any failed check, sanitizer report or
# crash, naming the seed and the replay log.
#
#   tools/soak.sh                      # 10 million events over nproc - 1 processes
#   tools/soak.sh -e 200000 -j 4 -s 50 # 200,000 events, 4 processes, seeds 50..53
#   tools/soak.sh -b build/release     # an existing build (any kind) instead of build/soak
# Each process writes a progress line every 100,000 events to <build>/soak-runs/seedN.out.
set -euo pipefail
cd "$(dirname "$0")/.."

events=10000000
jobs=$(( $(nproc) > 2 ? $(nproc) - 1 : 1 ))
seed=1000
build=build/soak
while getopts "e:j:s:b:h" opt; do
  case $opt in
    e) events=$OPTARG ;;
    j) jobs=$OPTARG ;;
    s) seed=$OPTARG ;;
    b) build=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 2 ;;
  esac
done

if [[ $build == build/soak ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_SANITIZE=ON \
        -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF >/dev/null
  cmake --build "$build" --target dressup assets
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Shorter allocation stacks: unwinding every malloc was a tenth of the soak's time.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=8
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

runs=$build/soak-runs
rm -rf "$runs"
mkdir -p "$runs"
per=$(( (events + jobs - 1) / jobs ))
echo "soak: $events events over $jobs processes ($per each), seeds $seed..$((seed + jobs - 1)), logs in $runs"
start=$(date +%s)
pids=()
for ((i = 0; i < jobs; i++)); do
  s=$((seed + i))
  "$build/dressup" --monkey "$s" --events "$per" --frame-budget 10 --soak-dir "$runs/seed$s" \
    >"$runs/seed$s.out" 2>"$runs/seed$s.err" &
  pids+=($!)
done

# Ctrl-C or a TERM stops every process after its current event; each still reports.
trap 'echo "soak: stopping..."; kill -TERM "${pids[@]}" 2>/dev/null || true' INT TERM

failed=0
for ((i = 0; i < jobs; i++)); do
  s=$((seed + i))
  status=0
  while kill -0 "${pids[$i]}" 2>/dev/null; do wait "${pids[$i]}" || status=$?; done
  if ((status != 0 && status < 128)); then failed=1; fi
  if ! grep -q "every check held" "$runs/seed$s.out"; then
    failed=1
    echo "soak: seed $s FAILED (exit or check); see $runs/seed$s.err:"
    grep -E "^soak:|ERROR: AddressSanitizer|runtime error|LeakSanitizer" "$runs/seed$s.err" | head -20 || true
  fi
done

# Totals over every process.
cat "$runs"/seed*.out | awk -v secs=$(( $(date +%s) - start )) '
  /^soak: [0-9]+ events/ {
    ev += $2; fr += $4
    for (i = 1; i <= NF; i++) {
      if ($(i+1) == "restarts,") rs += $i
      if ($(i+1) == "photos,") ph += $i
      if ($(i+1) == "advert" && $(i+2) ~ /^requests/) { ad += $i; u = $(i+3); gsub(/\(/, "", u); un += u }
    }
    if (match($0, /\(([A-Za-z0-9]+ [0-9]+(, )?)+\)/)) {
      n = split(substr($0, RSTART + 1, RLENGTH - 2), parts, ", ")
      for (k = 1; k <= n; k++) { split(parts[k], p, " "); sc[p[1]] += p[2] }
    }
  }
  END {
    line = ""
    for (s in sc) line = line (line == "" ? "" : ", ") s " " sc[s]
    printf "soak: total %d events, %d frames, %d restarts, %d photos, %d advert requests (%d for an underage player), %d s\n", ev, fr, rs, ph, ad, un, secs
    printf "soak: events per scene: %s\n", line
  }'
if ((failed)); then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: no crash, no sanitizer report, every check held"
