#!/usr/bin/env bash
# Builds the game and every test for arm64, a phone's CPU, with Debian's cross toolchain and the
# :arm64 multiarch libraries, and runs the whole suite under qemu-user, through binfmt: the code
# paths a phone runs (no SSE2, NEON, unsigned char, strict alignment) are compiled and tested
# here. The JNI tests run in an arm64 Java VM unpacked into the build folder.
#
#   tools/test-arm64.sh [CTEST_ARGS...]    # e.g. -R Png, or -j 4
#
# Too slow for CI's budget (everything is emulated): run it after a change to blending, PNG,
# blitting, threads or anything that depends on the CPU, and before a release. It needs root
# (or sudo) once, to install the packages and register qemu with binfmt_misc.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh arm64
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# binfmt: arm64 programs started by anything (the tests' own child processes, CMake scripts)
# run under qemu.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  $SUDO mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  conf=/usr/lib/binfmt.d/qemu-aarch64.conf
  [ -f "$conf" ] || { echo "test-arm64: $conf is missing (qemu-user-static)" >&2; exit 1; }
  $SUDO sh -c "cat '$conf' >'$binfmt/register'"
fi

# An arm64 JDK for the JNI tests: unpacked, not installed, since the host's own JDK would have
# to make way for it.
build=build/arm64
jdk_root=$build/jdk
if [ ! -x "$jdk_root/usr/lib/jvm/java-17-openjdk-arm64/lib/server/libjvm.so" ]; then
  rm -rf "$build/jdk-debs" "$jdk_root"
  mkdir -p "$build/jdk-debs" "$jdk_root"
  (cd "$build/jdk-debs" && apt-get download -q openjdk-17-jre-headless:arm64 openjdk-17-jdk-headless:arm64 >/dev/null)
  for d in "$build"/jdk-debs/*.deb; do dpkg-deb -x "$d" "$jdk_root"; done
fi
java_home=$(cd "$jdk_root/usr/lib/jvm/java-17-openjdk-arm64" && pwd)

jobs=$(nproc)
cmake --preset arm64 -DJAVA_HOME="$java_home" \
  -DJava_JAVAC_EXECUTABLE="$(command -v javac)" -DJava_JAR_EXECUTABLE="$(command -v jar)" >/dev/null
cmake --build --preset arm64 -j "$jobs"
file "$build/dressup" | grep -q 'ARM aarch64' || { echo "test-arm64: $build/dressup is not an arm64 binary" >&2; exit 1; }
# qemu-user runs the child of posix_spawn as a plain fork, without the memory it shares with
# its parent on a real CPU, so an opener that cannot be started shows up as one that started
# and exited 127: the two tests of that case would test the emulator, not the game.
emulator_only='AppOpenUrl.AnOpenerThatCannotStartReturnsFalseWithALogLine|FailingServices.AMissingUrlOpenerIsLoggedAndTheMenuStillWorks'
# ctest keeps only the last -E: one given here joins the emulator's instead of replacing it.
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = -E ] && [ $# -ge 2 ]; then
    emulator_only="$emulator_only|$2"
    shift 2
  else
    args+=("$1")
    shift
  fi
done
echo "== tests (arm64 under qemu-user) =="
ctest --preset arm64 -j "$jobs" -E "$emulator_only" "${args[@]}"
