#!/usr/bin/env bash
# Builds the game and starts it; every argument goes to the game (try --help or --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON >/dev/null
cmake --build build/release --target game
exec build/release/app/game "$@"
