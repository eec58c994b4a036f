#!/usr/bin/env bash
# Runs inside a clean Debian root (tools/fresh-root.sh --package): installs the game's package
# with apt, which brings the runtime libraries from Debian; plays the installed game headless
# as a player would; purges the package and the libraries it brought, and shows that nothing of
# it is left while the player's settings and photos stay.
#
#   package-check.sh DEB PLAY_SCRIPT
set -euo pipefail
deb=$1
script=$2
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
snapshot >/tmp/before.txt
step "installing $(basename "$deb")"
apt-get install -y -qq --no-install-recommends "$deb" >/tmp/apt-install.log 2>&1 || {
  cat /tmp/apt-install.log
  exit 1
}
grep -E '^(Setting up|Unpacking)' /tmp/apt-install.log | sed -n 's/^Setting up \([^ ]*\).*/  set up \1/p'
dpkg-query -W -f='package-check: installed ${Package} ${Version}\n' dressup

as_player() { runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }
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
