#!/usr/bin/env bash
# Runs inside a clean Debian root (tools/fresh-root.sh --package): checks the game's package
# with Debian's own checkers (lintian --pedantic: no error and no warning, every remaining note
# overridden with its reason; hardening-check on the installed binary), and, given a second
# build of the same commit, that both are the same bytes; installs it with apt, which brings
# the runtime libraries from Debian; plays the installed game headless as a player would;
# purges the package and the libraries it brought, and shows that nothing of it is left while
# the player's settings and photos stay.
#
#   package-check.sh DEB PLAY_SCRIPT [SECOND_DEB]
set -euo pipefail
deb=$1
script=$2
second=${3:-}
export DEBIAN_FRONTEND=noninteractive

# Every path of the root but the ones that change with any apt run or belong to the session.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
    -o -path /var/cache -o -path /var/log -o -path /var/lib/apt -o -path /var/lib/dpkg \
    -o -path /home -o -path /root \) -prune -o -print | sort
}
step() { echo "package-check: $*"; }

useradd --create-home --shell /bin/bash player
step "apt-get update"
apt-get update -qq

if [ -n "$second" ]; then
  if cmp -s "$deb" "$second"; then
    step "two builds of the same commit are the same: $(sha256sum "$deb" | cut -c1-16)"
  else
    step "two builds of the same commit differ:"
    cmp "$deb" "$second" || true
    dpkg-deb -c "$deb" >/tmp/repro-a.txt
    dpkg-deb -c "$second" >/tmp/repro-b.txt
    diff /tmp/repro-a.txt /tmp/repro-b.txt | head -n 20 || true
    mkdir -p /tmp/repro/a /tmp/repro/b
    dpkg-deb -R "$deb" /tmp/repro/a
    dpkg-deb -R "$second" /tmp/repro/b
    diff -rq /tmp/repro/a /tmp/repro/b | head -n 20 || true
    exit 1
  fi
fi

# The checkers come before the snapshot: what they bring is not the game's to take away.
step "installing Debian's package checkers (lintian, hardening-check)"
apt-get install -y -qq --no-install-recommends lintian devscripts >/tmp/apt-checkers.log 2>&1 || {
  cat /tmp/apt-checkers.log
  exit 1
}
step "lintian --pedantic"
# As the player, since lintian warns when it runs as root.
cp "$deb" /tmp/lint.deb && chmod 644 /tmp/lint.deb
runuser -u player -- lintian --pedantic --display-info --show-overrides /tmp/lint.deb >/tmp/lintian.txt 2>&1 || true
sed 's/^/  | /' /tmp/lintian.txt
if grep -E '^[EW]: ' /tmp/lintian.txt >/dev/null; then
  step "lintian reports errors or warnings"
  exit 1
fi
if grep -E '^[IPX]: ' /tmp/lintian.txt >/dev/null; then
  step "lintian has notes without an override"
  exit 1
fi
snapshot >/tmp/before.txt
step "installing $(basename "$deb")"
apt-get install -y -qq --no-install-recommends "$deb" >/tmp/apt-install.log 2>&1 || {
  cat /tmp/apt-install.log
  exit 1
}
grep -E '^(Setting up|Unpacking)' /tmp/apt-install.log | sed -n 's/^Setting up \([^ ]*\).*/  set up \1/p'
dpkg-query -W -f='package-check: installed ${Package} ${Version}\n' dressup
game=/usr/games/dressup
test -x "$game" || { step "no $game in the package"; exit 1; }
# Bookworm's C start files carry no control-flow property, so the linker can mark no binary
# of this release with it (Debian's own /usr/bin/ls fails that check too); what the compiler's
# -fcf-protection put into our code is checked apart: its branch targets are marked.
step "hardening-check --nocfprotection $game"
hardening-check --nocfprotection "$game" >/tmp/hardening.txt 2>&1 || {
  sed 's/^/  | /' /tmp/hardening.txt
  step "hardening-check failed"
  exit 1
}
sed 's/^/  | /' /tmp/hardening.txt
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  targets=$(objdump -d --no-show-raw-insn "$game" | grep -c 'endbr64' || true)
  step "control-flow protection: $targets marked branch targets"
  [ "$targets" -gt 1000 ] || { step "the binary was built without -fcf-protection"; exit 1; }
fi

as_player() { runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin:/usr/games LANG=C.UTF-8 "$@"; }
step "dressup --version: $(as_player dressup --version)"
as_player dressup --check | tail -n 1 | sed 's/^/package-check: dressup --check: /'
step "playing $(basename "$script") headless as the player"
cp "$script" /tmp/installed.play
chmod 644 /tmp/installed.play
as_player dressup --headless --no-open --network up --today 2026-12-23 --script /tmp/installed.play \
  >/tmp/play.log 2>&1 || {
  cat /tmp/play.log
  exit 1
}
grep -E "no assets folder" /tmp/play.log && exit 1
step "a start in a window (SDL's dummy video), no audio driver named: what reaches the terminal"
as_player env SDL_VIDEODRIVER=dummy dressup --frames 30 --no-open --network up 2>&1 >/dev/null | sed 's/^/  | /'

step "purging dressup and what it brought"
apt-get purge -y -qq dressup >/tmp/apt-purge.log 2>&1
apt-mark manual lintian devscripts >/dev/null
apt-get autoremove --purge -y -qq >>/tmp/apt-purge.log 2>&1
if dpkg-query -W dressup >/dev/null 2>&1; then
  step "dressup is still known to dpkg"
  exit 1
fi
snapshot >/tmp/after.txt
if ! diff /tmp/before.txt /tmp/after.txt >/tmp/left.txt; then
  step "left behind or taken away by the install and the purge:"
  cat /tmp/left.txt
  exit 1
fi
step "nothing is left: $(wc -l </tmp/before.txt) paths before the install, the same after the purge"

step "the player's files stay:"
find /home/player/.local/share/dressup /home/player/Pictures/DressUp -type f | sed 's/^/  /'
test -s /home/player/.local/share/dressup/settings.txt
test "$(find /home/player/Pictures/DressUp -name '*.png' | wc -l)" -ge 1
step "passed"
