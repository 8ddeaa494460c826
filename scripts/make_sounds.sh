#!/usr/bin/env bash
# Builds and runs the placeholder sound generator; writes assets/sounds/{health,level,music}/.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 scripts/make_sounds.cpp $(pkg-config --cflags --libs sndfile) -o "$tmp/make_sounds"
"$tmp/make_sounds" assets/sounds
