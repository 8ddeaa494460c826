#!/usr/bin/env bash
# Builds the game and starts it; every argument goes to the game (try --help or --headless).
# Paths given as arguments are taken relative to the folder the command is run from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON >/dev/null
cmake --build "$root/build/release" --target game
exec "$root/build/release/app/game" "$@"
