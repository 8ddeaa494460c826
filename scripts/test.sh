#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# first the readers of outside data under libFuzzer for a few seconds each (clang build in
# build/fuzz), then the web edition in headless Chromium, then the test programs. The output ends
# with ctest's summary and one closing line "N passed, N failed" that counts all three.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
mkdir -p build/test/logs

# The fuzz programs: their lines, then the tests. A failure here does not skip the tests.
fuzz_status=0
scripts/fuzz.sh 5 2>&1 | tee build/test/logs/fuzz.log || fuzz_status=$?
fuzz_passed=$(grep -c '^fuzz_[a-z_]*: ok,' build/test/logs/fuzz.log || true)
fuzz_failed=$(grep -c '^fuzz_[a-z_]*: FAILED,' build/test/logs/fuzz.log || true)
if [ "$fuzz_status" -ne 0 ] && [ "$fuzz_failed" -eq 0 ]; then fuzz_failed=1; fi  # the fuzz build itself

# The web edition: built with Emscripten (scripts/build-web.sh) and played in headless Chromium by
# scripts/web-test.sh; one line tells the outcome. A failure here does not skip the tests.
web_passed=0
web_failed=0
if JOBS="$jobs" scripts/web-test.sh 2>&1 | tee build/test/logs/web.log; then
  echo "web: ok"
  web_passed=1
else
  echo "web: FAILED"
  web_failed=1
fi

# Tests run without a display or a sound card: drawing goes to EGL, sound to a loopback device.
unset DISPLAY WAYLAND_DISPLAY || true
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
test_status=0
(cd build/test && ctest --output-on-failure -j "$jobs" --timeout 900) 2>&1 | tee build/test/logs/ctest.log ||
  test_status=$?
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' build/test/logs/ctest.log | tail -1 || true)
if [ -n "$summary" ]; then
  tests_total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  tests_failed=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
else
  tests_total=0
  tests_failed=1  # ctest ended without its summary
fi
tests_passed=$((tests_total - tests_failed))

echo "fuzz programs: $fuzz_passed passed, $fuzz_failed failed; web edition: $web_passed passed, $web_failed failed; tests: $tests_passed passed, $tests_failed failed"
echo "$((tests_passed + fuzz_passed + web_passed)) passed, $((tests_failed + fuzz_failed + web_failed)) failed"
if [ "$fuzz_status" -ne 0 ] || [ "$test_status" -ne 0 ] || [ "$fuzz_failed" -ne 0 ] || [ "$web_failed" -ne 0 ] || [ "$tests_failed" -ne 0 ]; then
  exit 1
fi
