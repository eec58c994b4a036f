#!/usr/bin/env bash
# Builds and runs every test: once in a normal build with warnings as errors, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, and once with ThreadSanitizer (the short
# soak included in each). Each suite is a preset of CMakePresets.json (build/release,
# build/asan, build/tsan), which also gives its environment: SDL's dummy drivers and, for the
# sanitizers, their options (tests/lsan.supp, tests/tsan.supp), so the tests found while
# building run under them too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)

run_suite() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"   # output on failure, 600 s a test
}

echo "== tests (release build) =="
run_suite release
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
run_suite asan
echo "== tests (ThreadSanitizer) =="
run_suite tsan
