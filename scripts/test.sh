#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
# Tests run without a display or a sound card: drawing goes to EGL, sound to a loopback device.
unset DISPLAY WAYLAND_DISPLAY || true
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 900)
# The readers of outside data under libFuzzer for a few seconds each (clang build in build/fuzz).
scripts/fuzz.sh 5

# ---- The web edition: built with Emscripten (scripts/build-web.sh) and played in headless
# Chromium by scripts/web-test.sh; one line tells the outcome, and a failure fails the script.
if JOBS="$jobs" scripts/web-test.sh; then
  echo "web: ok"
else
  echo "web: FAILED"
  exit 1
fi
