#!/usr/bin/env bash
# Runs .ci/run from a fresh clone inside a clean Debian bookworm root, the closest thing to a
# new CI machine: only the base C++ toolchain is in it, so anything tools/setup.sh forgets to
# install fails here first. Run it before every change to setup or the build.
#
#   tools/fresh-root.sh [--ref REF] [--cores N] [--keep] [--rebuild] [--package [--deb FILE]]
#
#   --ref REF    the commit to clone and test (default: HEAD; uncommitted changes are not in it)
#   --cores N    run on N cores only (CI machines may have 2)
#   --keep       keep the run's root afterwards, to look inside it
#   --rebuild    build the cached base root again
#   --package    instead of .ci/run: build the .deb here twice from two clones of REF in two
#                folders (tools/package.sh), then in the clean root compare the two, run lintian
#                and hardening-check, install it with apt, play the installed game, purge it
#                and show nothing of it is left (tools/package-check.sh)
#   --deb FILE   with --package, check this .deb instead of building two
#
# The base root is made once with debootstrap and cached in $DRESSUP_FRESH_ROOT_CACHE
# (default ~/.cache/dressup-fresh-root); every run starts from an untouched copy of it, so what
# setup installed in one run is gone in the next. The Debian mirror is the one this machine's
# apt uses, or $DRESSUP_DEBIAN_MIRROR. Needs root (debootstrap, chroot, mounts).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

ref=HEAD
cores=""
keep=0
rebuild=0
package=0
deb=""
while [ $# -gt 0 ]; do
  case "$1" in
    --ref) ref=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --rebuild) rebuild=1; shift ;;
    --package) package=1; shift ;;
    --deb) deb=$2; shift 2 ;;
    -h | --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fresh-root: unknown option $1" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root: needs root (debootstrap, chroot and mounts)" >&2
  exit 2
fi
if [ -n "$cores" ] && ! [[ "$cores" =~ ^[1-9][0-9]*$ ]]; then
  echo "fresh-root: --cores wants a positive number, not '$cores'" >&2
  exit 2
fi
sha=$(git -C "$repo" rev-parse --verify "$ref^{commit}") || {
  echo "fresh-root: no commit '$ref' in $repo" >&2
  exit 2
}
if [ "$ref" = HEAD ] && [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  echo "fresh-root: note: uncommitted changes are not tested, only $sha" >&2
fi

# What a new CI machine is said to have: the base toolchain, nothing of the game's own needs.
BASE_PACKAGES="g++,cmake,ninja-build,git,ca-certificates,googletest,libgtest-dev,libgmock-dev,libbenchmark-dev"

cache=${DRESSUP_FRESH_ROOT_CACHE:-$HOME/.cache/dressup-fresh-root}
base=$cache/base
mkdir -p "$cache"

mirror() {
  if [ -n "${DRESSUP_DEBIAN_MIRROR:-}" ]; then
    echo "$DRESSUP_DEBIAN_MIRROR"
    return
  fi
  # The first main Debian archive this machine's apt reads (deb822 or one-line form).
  local m
  m=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }')
  if [ -z "$m" ]; then
    m=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }')
  fi
  if [ -z "$m" ]; then
    echo "fresh-root: no Debian mirror in /etc/apt; set DRESSUP_DEBIAN_MIRROR" >&2
    exit 2
  fi
  echo "$m"
}

if [ "$rebuild" = 1 ] || [ ! -f "$base/.fresh-root-packages" ] ||
  [ "$(cat "$base/.fresh-root-packages")" != "$BASE_PACKAGES" ]; then
  if ! command -v debootstrap >/dev/null; then
    echo "fresh-root: installing debootstrap" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  fi
  url=$(mirror)
  echo "fresh-root: building the base root in $base (once)" >&2
  rm -rf "$base.new" "$base"
  # Built aside and moved into place, so a broken debootstrap never leaves a half root behind.
  debootstrap --variant=minbase --include="$BASE_PACKAGES" bookworm "$base.new" "$url" \
    >"$cache/debootstrap.log" 2>&1 || {
    echo "fresh-root: debootstrap failed, see $cache/debootstrap.log" >&2
    exit 1
  }
  echo "$BASE_PACKAGES" >"$base.new/.fresh-root-packages"
  mv "$base.new" "$base"
fi

run=$(mktemp -d "$cache/run-XXXXXX")
root=$run/root
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -R "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  if [ "$keep" = 1 ]; then
    echo "fresh-root: kept $run" >&2
  else
    rm -rf "$run"
  fi
}
trap cleanup EXIT

# An overlay over the base is instant; a copy is the fallback where overlays are not allowed.
mkdir -p "$root" "$run/upper" "$run/work"
if mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root" 2>/dev/null; then
  mounts+=("$root")
else
  echo "fresh-root: no overlay mounts here, copying the base root" >&2
  cp -a "$base/." "$root/"
fi
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && mounts+=("$root/sys")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounts+=("$root/dev")
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

if [ "$package" = 1 ]; then
  second=""
  if [ -z "$deb" ]; then
    # Two folders of different names and lengths, built one after the other: the same commit
    # must give the same bytes.
    for build in a second-build; do
      echo "fresh-root: building the package of $sha in $run/$build" >&2
      git clone -q --no-local "$repo" "$run/$build/src"
      git -C "$run/$build/src" checkout -q --detach "$sha"
      out=$(JOBS=${cores:-${JOBS:-}} bash "$run/$build/src/tools/package.sh" "$run/$build/build" | tail -n 1)
      if [ -z "$deb" ]; then deb=$out; else second=$out; fi
    done
  fi
  [ -f "$deb" ] || { echo "fresh-root: no package $deb" >&2; exit 2; }
  cp "$deb" "$root/tmp/" && chmod 644 "$root/tmp/$(basename "$deb")"
  if [ -n "$second" ]; then
    mkdir -p "$root/tmp/second" && cp "$second" "$root/tmp/second/"
    second=/tmp/second/$(basename "$second")
  fi
  git -C "$repo" show "$sha:tools/package-check.sh" >"$root/tmp/package-check.sh"
  git -C "$repo" show "$sha:tests/install/installed.play" >"$root/tmp/check.play"
  log=$cache/package-$(git -C "$repo" rev-parse --short "$sha").log
  echo "fresh-root: package check of $(basename "$deb") in a clean root; log in $log" >&2
  set +e
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash /tmp/package-check.sh "/tmp/$(basename "$deb")" /tmp/check.play $second 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  echo "fresh-root: package check exited $status" | tee -a "$log" >&2
  exit "$status"
fi

git clone -q --no-local "$repo" "$root/root/ci"
git -C "$root/root/ci" checkout -q --detach "$sha"

pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "0-$((cores - 1))")
fi
log=$cache/ci-$(git -C "$repo" rev-parse --short "$sha").log
echo "fresh-root: .ci/run at $sha${cores:+ on $cores cores}; log in $log" >&2
start=$(date +%s)
set +e
"${pin[@]}" chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/ci && .ci/run' 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
echo "fresh-root: .ci/run exited $status after $(($(date +%s) - start)) s" | tee -a "$log" >&2
exit "$status"
