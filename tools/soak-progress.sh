#!/usr/bin/env bash
# Where a running (or finished) long soak stands: each process's last progress line and the
# totals over them. Progress lines come every 100,000 events, so a running soak has done at
# least what this prints; a process that stopped on a failure is named.
#
#   tools/soak-progress.sh                 # build/soak/soak-runs
#   tools/soak-progress.sh DIR             # the soak-runs folder of another build
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-build/soak/soak-runs}
[[ -d $runs ]] || { echo "soak-progress: no folder $runs" >&2; exit 2; }

shopt -s nullglob
outs=("$runs"/seed*.out)
((${#outs[@]})) || { echo "soak-progress: no seed*.out in $runs" >&2; exit 2; }

ev=0 fr=0 rs=0 done=0 running=0 failed=0
for out in "${outs[@]}"; do
  seed=${out##*/seed}
  seed=${seed%.out}
  # The final summary ("soak: N events, ...") once a process ends; until then its progress line.
  last=$(grep -E "^soak: [0-9]+ events|^soak: seed $seed: " "$out" | tail -n 1 || true)
  state=running
  if [[ $last =~ ^soak:\ ([0-9]+)\ events,\ ([0-9]+)\ frames,.*\ ([0-9]+)\ restarts, ]]; then
    e=${BASH_REMATCH[1]} f=${BASH_REMATCH[2]} r=${BASH_REMATCH[3]}
    if [[ $last == *"every check held"* ]]; then state=done; ((++done)); else state=FAILED; ((++failed)); fi
  elif [[ $last =~ ^soak:\ seed\ [0-9]+:\ ([0-9]+)\ events,\ ([0-9]+)\ frames,\ ([0-9]+)\ restarts ]]; then
    e=${BASH_REMATCH[1]} f=${BASH_REMATCH[2]} r=${BASH_REMATCH[3]}
  else
    e=0 f=0 r=0
  fi
  if [[ $state == running ]]; then
    if pgrep -f -- "--monkey $seed " >/dev/null; then ((++running)); else state="stopped (see seed$seed.err)"; ((++failed)); fi
  fi
  printf "seed %s: %d events, %d frames, %d restarts, %s\n" "$seed" "$e" "$f" "$r" "$state"
  # Plain assignments: an arithmetic command that comes to 0 would end the script under set -e.
  ev=$((ev + e)) fr=$((fr + f)) rs=$((rs + r))
done
printf "soak-progress: at least %d events, %d frames, %d restarts over %d processes (%d running, %d done, %d failed or stopped)\n" \
  "$ev" "$fr" "$rs" "${#outs[@]}" "$running" "$done" "$failed"
