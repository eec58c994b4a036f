#!/usr/bin/env bash
# Whole-process benchmarks of the game on the two benchmark screens (content/bench: an opaque
# 1920x1080 background, 30 sprites of 400x600 with alpha and one button; flat SVG art, and
# the same layout on painted art), against our plain SDL2 program (bench/plain) on the same
# pictures, and the cost of the game's animated scenes drawn only where they change. Every
# figure is taken RUNS times after one warm-up run, interleaved (game, plain, game, plain),
# and printed as min, median and max. Window figures run under Xvfb, the others headless.
#
#   tools/perf.sh                 builds build/perf (Release) and prints the table
#   tools/perf.sh --runs 3        fewer runs (default 5)
#   tools/perf.sh --micro         also runs the micro-benchmarks (bench/, Google Benchmark)
#   tools/perf.sh --build DIR     another build folder (configured as Release here)
#   tools/perf.sh --only NAMES    only these figures (comma-separated: startup,idle,uncapped,
#                                 playthrough,encode,photo,pinned,painted,scenes,instructions)
#
# "instructions" counts instructions with callgrind (valgrind) instead of timing: the same for
# the same binary and inputs whatever else the machine does, so a change's cost compares
# across runs and machines. Taken once (they do not vary): per start-up and per painted full
# redraw for the game and the plain program, and per frame of the main menu (headless, at the
# game's 24 fps, drawn where it changes).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

RUNS=5
BUILD=build/perf
MICRO=0
ONLY=""
ARGS=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --micro) MICRO=1; shift ;;
    --only) ONLY=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "perf.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

if [ -z "${DRESSUP_PERF_UNDER_XVFB:-}" ]; then
  bash tools/setup.sh
  fresh_build=()
  [ -f "$BUILD/CMakeCache.txt" ] || fresh_build=(-G Ninja -DDRESSUP_TESTS=OFF)
  cmake -S . -B "$BUILD" "${fresh_build[@]}" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_BENCH=ON >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" --target dressup dressup_bench plain_sdl assets
  # One X server for every window run; the screen is as large as the window.
  exec env DRESSUP_PERF_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "${ARGS[@]}"
fi

GAME=$ROOT/$BUILD/dressup
ASSETS=$ROOT/$BUILD/assets
WORK=$(mktemp -d /tmp/dressup-perf-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
RESULTS=$WORK/results
: > "$RESULTS"

want() { [ -z "$ONLY" ] || [[ ",$ONLY," == *",$1,"* ]]; }

# A fresh data and gallery folder for each run, so that no run sees another's settings.
fresh() {
  rm -rf "$WORK/data" "$WORK/gallery"
  mkdir -p "$WORK/data" "$WORK/gallery"
}
COMMON=(--data-dir "$WORK/data" --gallery-dir "$WORK/gallery" --no-open --today 2026-12-23)
SCREEN=Bench   # or BenchPainted: the benchmark screen the game figures run on
bench() { echo --scene-dir "$ASSETS/bench" --scene "$SCREEN" --fps 24; }
PLAIN=$ROOT/$BUILD/bench/plain_sdl
WINDOW=(--size 1920x1080)

# field LINE-PREFIX REGEX: the first capture of REGEX on the log's line that starts so.
field() { sed -n "s/^$1.*$2.*/\\1/p" "$WORK/log" | head -1; }

ms_since() { python3 -c "import sys; print('%.1f' % ((float(sys.argv[2]) - float(sys.argv[1])) * 1000))" "$1" "$2"; }

# Start-up to the first presented frame: from the launch here (bash's clock) to the wall
# clock the game logs once its first frame is on the screen; peak memory and the launch to
# the process's end (one frame, then quit) from the same run.
run_startup() {   # PREFIX... ; prints "startup_ms peak_mib exit_ms"
  fresh
  local t0 t1 t2
  t0=$EPOCHREALTIME
  "$@" /usr/bin/time -f "%M" -o "$WORK/mem" "$GAME" "${WINDOW[@]}" $(bench) "${COMMON[@]}" --report-timing --frames 1 2> "$WORK/log"
  t2=$EPOCHREALTIME
  t1=$(field "Start-up:" "at \([0-9.]*\) s (wall clock)")
  echo "$(ms_since "$t0" "$t1") $(python3 -c "import sys; print('%.1f' % (int(sys.argv[1]) / 1024))" "$(tail -1 "$WORK/mem")") $(ms_since "$t0" "$t2")"
}

# CPU of every thread of the process over 10 s of the static screen, in cores, and its
# wake-ups: the context switches of all its threads, a second.
cpu_ns() { local s=0 a f; for f in /proc/"$1"/task/*/schedstat; do read -r a _ < "$f" && s=$((s + a)); done; echo "$s"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}'; }
still_for_10s() {   # PID: prints "cores wake-ups-a-second" over the next 10 s, then ends it
  local pid=$1 c0 w0 t0 c1 w1 t1
  c0=$(cpu_ns "$pid"); w0=$(switches "$pid"); t0=$EPOCHREALTIME
  sleep 10
  c1=$(cpu_ns "$pid"); w1=$(switches "$pid"); t1=$EPOCHREALTIME
  kill -TERM "$pid"; wait "$pid" || true
  python3 -c "import sys; c0,c1,w0,w1,t0,t1=map(float,sys.argv[1:]); print('%.5f %.1f' % ((c1-c0)/1e9/(t1-t0), (w1-w0)/(t1-t0)))" \
    "$c0" "$c1" "$w0" "$w1" "$t0" "$t1"
}
run_idle() {
  fresh
  "$GAME" "${WINDOW[@]}" $(bench) "${COMMON[@]}" --report-timing 2> "$WORK/log" &
  local pid=$! i
  for i in $(seq 100); do grep -q "^Start-up:" "$WORK/log" && break; sleep 0.1; done
  sleep 2   # decode workers and the audio device settle
  still_for_10s "$pid"
}

# CPU per frame with no cap and a full redraw every frame (240 frames after the first).
run_uncapped() {   # PREFIX...
  fresh
  "$@" "$GAME" "${WINDOW[@]}" $(bench) "${COMMON[@]}" --report-timing --uncapped --frames 241 2> "$WORK/log"
  field "Timing:" "CPU \([0-9.]*\) ms per frame"
}

# The frame rate held at the 24 fps cap with a full redraw every frame, over 10 s.
run_held() {   # PREFIX...
  fresh
  "$@" "$GAME" "${WINDOW[@]}" $(bench) "${COMMON[@]}" --report-timing --full-redraw --frames 241 2> "$WORK/log"
  echo "$(field "Timing:" " \([0-9.]*\) frames per second") $(field "Timing:" "slowest frame \([0-9.]*\) ms")"
}

# One photo of the benchmark screen: the slowest frame after the first is the photo's frame
# (hiders off and the redraw, read-back, PNG encode, the export and the file written).
run_photo() {   # MODE PREFIX...
  local mode=$1; shift
  fresh
  local where=("${WINDOW[@]}")
  [ "$mode" = headless ] && where=(--headless)
  "$@" "$GAME" "${where[@]}" $(bench) "${COMMON[@]}" --report-timing --script "$ROOT/bench/play/photo.play" 2> "$WORK/log"
  field "Timing:" "slowest frame \([0-9.]*\) ms"
}

# The whole game along the play route (headless), peak resident memory.
run_playthrough() {
  fresh
  /usr/bin/time -f "%M" -o "$WORK/mem" "$GAME" --headless "${COMMON[@]}" --scene-dir "$ROOT/tests/play/scenes" \
    --script "$ROOT/tests/play/game_route.play" 2> "$WORK/log"
  python3 -c "import sys; print('%.1f' % (int(sys.argv[1]) / 1024))" "$(tail -1 "$WORK/mem")"
}

# The plain SDL2 program on the screen's pictures: start-up and peak memory, as run_startup.
plain_art() { [ "$SCREEN" = Bench ] && echo "$ASSETS/Bench" || echo "$ASSETS/BenchPainted"; }
run_plain_startup() {
  local t0 t1 t2
  t0=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$WORK/mem" "$PLAIN" "$(plain_art)" "$ASSETS/Bench/Button.png" --frames 1 > "$WORK/log"
  t2=$EPOCHREALTIME
  t1=$(field "Start-up:" "at \([0-9.]*\) s (wall clock)")
  echo "$(ms_since "$t0" "$t1") $(python3 -c "import sys; print('%.1f' % (int(sys.argv[1]) / 1024))" "$(tail -1 "$WORK/mem")") $(ms_since "$t0" "$t2")"
}
# Its CPU over 10 s at 24 fps (it draws every frame, as a simple game does).
run_plain_idle() {
  "$PLAIN" "$(plain_art)" "$ASSETS/Bench/Button.png" > "$WORK/log" &
  local pid=$! i
  for i in $(seq 100); do grep -q "^Start-up:" "$WORK/log" && break; sleep 0.1; done
  sleep 2
  still_for_10s "$pid"
}
run_plain_uncapped() {
  "$PLAIN" "$(plain_art)" "$ASSETS/Bench/Button.png" --uncapped --frames 241 > "$WORK/log"
  field "Timing:" "CPU \([0-9.]*\) ms per frame"
}

# A scene of the game in the window at 24 fps (the rate the menu's sound manager sets; a scene
# started on its own would run at the default 60), over 10 s once its opening settled, in
# cores; an age stored, so no question covers it. EXTRA: --whole-frames paints every frame whole.
run_scene_idle() {   # SCENE [EXTRA...]
  fresh
  local scene=$1; shift
  echo "Age = int:20" > "$WORK/data/settings.txt"
  "$GAME" "${WINDOW[@]}" "${COMMON[@]}" --network down --scene "$scene" --fps 24 --report-timing "$@" 2> "$WORK/log" &
  local pid=$! i
  for i in $(seq 100); do grep -q "^Start-up:" "$WORK/log" && break; sleep 0.1; done
  sleep 4   # the opening animations and the decode workers settle
  local c0 t0 c1 t1
  c0=$(cpu_ns "$pid"); t0=$EPOCHREALTIME
  sleep 10
  c1=$(cpu_ns "$pid"); t1=$EPOCHREALTIME
  kill -TERM "$pid"; wait "$pid" || true
  python3 -c "import sys; c0,c1,t0,t1=map(float,sys.argv[1:]); print('%.4f' % ((c1-c0)/1e9/(t1-t0)))" "$c0" "$c1" "$t0" "$t1"
}

# Instructions that "$@" runs, all threads, counted by callgrind.
instructions_of() {
  valgrind --tool=callgrind --callgrind-out-file="$WORK/callgrind.out" "$@" > /dev/null 2> "$WORK/callgrind.log"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$WORK/callgrind.log" | tail -1
}
# Millions of instructions per frame: the difference between two runs of different lengths,
# so start-up and exit cancel out.
per_frame() {   # FRAMES_A FRAMES_B COUNT_A COUNT_B
  python3 -c "import sys; a,b,ia,ib=map(int,sys.argv[1:]); print('%.2f' % ((ib-ia)/(b-a)/1e6))" "$@"
}
run_instructions() {
  if ! command -v valgrind > /dev/null; then
    echo "perf: no valgrind (Debian's valgrind package): the instruction counts are left out" >&2
    return
  fi
  fresh
  local painted=(--scene-dir "$ASSETS/bench" --scene BenchPainted --fps 24)
  local g1 p1 g31 g61 p31 p61 m25 m73
  g1=$(instructions_of "$GAME" "${WINDOW[@]}" "${painted[@]}" "${COMMON[@]}" --frames 1)
  p1=$(instructions_of "$PLAIN" "$ASSETS/BenchPainted" "$ASSETS/Bench/Button.png" --frames 1)
  g31=$(instructions_of "$GAME" "${WINDOW[@]}" "${painted[@]}" "${COMMON[@]}" --uncapped --frames 31)
  g61=$(instructions_of "$GAME" "${WINDOW[@]}" "${painted[@]}" "${COMMON[@]}" --uncapped --frames 61)
  p31=$(instructions_of "$PLAIN" "$ASSETS/BenchPainted" "$ASSETS/Bench/Button.png" --uncapped --frames 31)
  p61=$(instructions_of "$PLAIN" "$ASSETS/BenchPainted" "$ASSETS/Bench/Button.png" --uncapped --frames 61)
  echo "Age = int:20" > "$WORK/data/settings.txt"
  m25=$(instructions_of "$GAME" --headless "${COMMON[@]}" --network down --scene MainMenu --frames 25)
  m73=$(instructions_of "$GAME" --headless "${COMMON[@]}" --network down --scene MainMenu --frames 73)
  echo "instr_startup $(python3 -c "print('%.1f' % ($g1 / 1e6))")" >> "$RESULTS"
  echo "instr_plain_startup $(python3 -c "print('%.1f' % ($p1 / 1e6))")" >> "$RESULTS"
  echo "instr_redraw $(per_frame 31 61 "$g31" "$g61")" >> "$RESULTS"
  echo "instr_plain_redraw $(per_frame 31 61 "$p31" "$p61")" >> "$RESULTS"
  echo "instr_menu $(per_frame 25 73 "$m25" "$m73")" >> "$RESULTS"
}

# Runs "$@" once to warm up and RUNS times more; appends "NAME v1 v2 ..." per column.
measure() {   # NAME1[,NAME2] COMMAND...
  local names=$1; shift
  echo "  $names ..." >&2
  "$@" > /dev/null
  local r out=()
  for r in $(seq "$RUNS"); do out+=("$("$@")"); done
  record "$names" "${out[@]}"
}

record() {   # NAMES RESULT...
  local names=$1; shift
  local out=("$@") r
  local i=1 n
  for n in ${names//,/ }; do
    printf '%s' "$n" >> "$RESULTS"
    for r in "${out[@]}"; do printf ' %s' "$(echo "$r" | awk -v k=$i '{print $k}')" >> "$RESULTS"; done
    echo >> "$RESULTS"
    i=$((i + 1))
  done
}

# Two commands, each warmed up once, then run A B A B... RUNS times each.
measure_ab() {   # NAMES_A NAMES_B -- COMMAND_A... -- COMMAND_B...
  local na=$1 nb=$2; shift 3
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  echo "  $na / $nb ..." >&2
  "${a[@]}" > /dev/null
  "${b[@]}" > /dev/null
  local r oa=() ob=()
  for r in $(seq "$RUNS"); do
    oa+=("$("${a[@]}")")
    ob+=("$("${b[@]}")")
  done
  record "$na" "${oa[@]}"
  record "$nb" "${ob[@]}"
}

echo "perf: $RUNS runs after a warm-up; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for SCREEN in Bench BenchPainted; do
  p=""
  [ "$SCREEN" = BenchPainted ] && p=painted_
  if [ "$SCREEN" = Bench ] || want painted; then
    want startup && measure_ab ${p}startup,${p}memory,${p}exit ${p}plain_startup,${p}plain_memory,${p}plain_exit -- run_startup -- run_plain_startup
    want idle && measure_ab ${p}idle,${p}wakeups ${p}plain_idle,${p}plain_wakeups -- run_idle -- run_plain_idle
    want uncapped && measure_ab ${p}uncapped ${p}plain_uncapped -- run_uncapped -- run_plain_uncapped
  fi
done
SCREEN=Bench
if want scenes; then
  for scene in MainMenu LevelMap Hunt1; do
    measure_ab "scene_${scene}" "scene_${scene}_whole" -- run_scene_idle "$scene" -- run_scene_idle "$scene" --whole-frames
  done
fi
if want instructions; then
  echo "  instructions (callgrind) ..." >&2
  run_instructions
fi
want photo && measure photo_headless run_photo headless
want photo && measure photo_window run_photo window
want playthrough && measure playthrough run_playthrough
if want pinned; then
  measure pinned_startup,pinned_memory,pinned_exit run_startup taskset -c 0,1
  measure pinned_uncapped run_uncapped taskset -c 0,1
  measure pinned_fps,pinned_slowest run_held taskset -c 0,1
  measure pinned_photo run_photo window taskset -c 0,1
fi
if want encode; then
  echo "  encode ..." >&2
  "$ROOT/$BUILD/bench/dressup_bench" --benchmark_filter='BM_EncodeScenePng$' --benchmark_repetitions="$RUNS" \
    --benchmark_report_aggregates_only=false --benchmark_format=csv 2> /dev/null |
    awk -F, '/^"BM_EncodeScenePng"/ {printf " %.2f", $3} END {print ""}' | sed 's/^/encode/' >> "$RESULTS"
  taskset -c 0,1 "$ROOT/$BUILD/bench/dressup_bench" --benchmark_filter='BM_EncodeScenePng$' --benchmark_repetitions="$RUNS" \
    --benchmark_report_aggregates_only=false --benchmark_format=csv 2> /dev/null |
    awk -F, '/^"BM_EncodeScenePng"/ {printf " %.2f", $3} END {print ""}' | sed 's/^/pinned_encode/' >> "$RESULTS"
fi

python3 - "$RESULTS" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) > 1:
        rows[parts[0]] = [float(v) for v in parts[1:]]
# name: (what, unit, target, "<=" or ">=", the plain program's row). A target given as "0.5x"
# is that share of the plain program's median on the same pictures.
table = [
    ("startup", "start-up to the first presented frame (window)", "ms", 155.5, "<=", "plain_startup"),
    ("idle", "idle CPU of the static screen over 10 s (window)", "cores", 0.0005, "<=", "plain_idle"),
    ("wakeups", "wake-ups of the static screen (context switches, window)", "/s", 2, "<=", "plain_wakeups"),
    ("uncapped", "CPU per frame, uncapped, full redraw (window)", "ms", 13.2, "<=", "plain_uncapped"),
    ("memory", "peak memory, benchmark screen (window)", "MiB", 55, "<=", "plain_memory"),
    ("exit", "launch to the first frame and exit (window)", "ms", None, "<=", "plain_exit"),
    ("painted_exit", "painted: launch to the first frame and exit (window)", "ms", "0.5x", "<=", "painted_plain_exit"),
    ("painted_startup", "painted: start-up to the first frame (window)", "ms", None, "<=", "painted_plain_startup"),
    ("painted_memory", "painted: peak memory (window)", "MiB", "0.9x", "<=", "painted_plain_memory"),
    ("painted_uncapped", "painted: CPU per frame, uncapped, full redraw (window)", "ms", "0.5x", "<=", "painted_plain_uncapped"),
    ("painted_idle", "painted: idle CPU of the static screen (window)", "cores", "0.05x", "<=", "painted_plain_idle"),
    ("painted_wakeups", "painted: wake-ups of the static screen (window)", "/s", 2, "<=", "painted_plain_wakeups"),
    ("scene_MainMenu", "main menu at 24 fps, drawn where it changes (window)", "cores", 0.03, "<=", ""),
    ("scene_MainMenu_whole", "main menu at 24 fps, every frame painted whole", "cores", None, "<=", ""),
    ("scene_LevelMap", "map at 24 fps, drawn where it changes (window)", "cores", 0.02, "<=", ""),
    ("scene_LevelMap_whole", "map at 24 fps, every frame painted whole", "cores", None, "<=", ""),
    ("scene_Hunt1", "hunt at 24 fps, drawn where it changes (window)", "cores", 0.02, "<=", ""),
    ("scene_Hunt1_whole", "hunt at 24 fps, every frame painted whole", "cores", None, "<=", ""),
    ("playthrough", "peak memory, whole playthrough (headless)", "MiB", 80, "<=", ""),
    ("encode", "PNG encode of a 1920x1080 frame", "ms", 14, "<=", ""),
    ("photo_headless", "photo frame: redraw, read-back, encode, file (headless)", "ms", 41.6, "<=", ""),
    ("photo_window", "photo frame (window)", "ms", 41.6, "<=", ""),
    ("instr_startup", "painted: instructions, launch to the first frame and exit", "Minstr", None, "<=", "instr_plain_startup"),
    ("instr_redraw", "painted: instructions per full redraw, uncapped", "Minstr", None, "<=", "instr_plain_redraw"),
    ("instr_menu", "main menu: instructions per frame at 24 fps (headless)", "Minstr", None, "<=", ""),
    ("pinned_startup", "2 cores: start-up (window)", "ms", 155.5, "<=", ""),
    ("pinned_memory", "2 cores: peak memory, benchmark screen", "MiB", 55, "<=", ""),
    ("pinned_uncapped", "2 cores: CPU per frame, uncapped (window)", "ms", 13.2, "<=", ""),
    ("pinned_fps", "2 cores: frame rate, full redraw every frame at 24 fps", "fps", 23.8, ">=", ""),
    ("pinned_slowest", "2 cores: slowest of those frames (work)", "ms", 41.6, "<=", ""),
    ("pinned_photo", "2 cores: photo frame (window)", "ms", 41.6, "<=", ""),
    ("pinned_encode", "2 cores: PNG encode of a 1920x1080 frame", "ms", 14, "<=", ""),
]
w = 58
print(f"{'figure':<{w}} {'unit':>5} {'min':>8} {'median':>8} {'max':>8} {'target':>9} {'plain':>8} {'ratio':>6}  met")
for key, what, unit, target, op, plainkey in table:
    if key not in rows:
        continue
    v = rows[key]
    med = statistics.median(v)
    fmt = (lambda x: f"{x:8.4f}") if unit == "cores" else (lambda x: f"{x:8.1f}")
    plain = statistics.median(rows[plainkey]) if plainkey in rows else None
    ratio = f"{med / plain:5.2f}x" if plain else ""
    if isinstance(target, str):
        limit = float(target[:-1]) * plain if plain else None
        tgt = f"{op}{target}"
    else:
        limit = target
        tgt = f"{op}{target:g}" if target is not None else ""
    ok = "" if limit is None else ("yes" if (med <= limit if op == "<=" else med >= limit) else "NO")
    pl = fmt(plain) if plain is not None else ""
    print(f"{what:<{w}} {unit:>5} {fmt(min(v))} {fmt(med)} {fmt(max(v))} {tgt:>9} {pl:>8} {ratio:>6}  {ok}")
EOF

if [ "$MICRO" = 1 ]; then
  echo
  "$ROOT/$BUILD/bench/dressup_bench"
fi
