#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs each for a given time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default 600 seconds, every target)
# Each run starts from its seed corpus in tests/fuzz/corpus/<target>/ and keeps what it finds
# new in build/fuzz/corpus/<target>/ (the seeds are never changed). A crash, a leak, a run that
# takes longer than 10 s on one input or one that needs more than 2 GB ends it with a failure;
# the input is saved in build/fuzz/artifacts/. Runs of several targets go in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(settings save_file input_script scene binding_names level_file); fi
jobs=${JOBS:-$(nproc)}
if [ ! -f build/fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON \
    -DGAME_TESTS=OFF -DGAME_BENCH=OFF >/dev/null
fi
cmake --build build/fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")
unset DISPLAY WAYLAND_DISPLAY || true
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz/artifacts build/fuzz/logs
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  build/fuzz/fuzz/fuzz_"$t" "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t-" >"build/fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$t: $result, $runs runs in ${seconds} s (log: build/fuzz/logs/$t.log)"
  if [ "$result" = FAILED ]; then tail -40 "build/fuzz/logs/$t.log"; fi
done
exit $status
