#!/usr/bin/env bash
# Builds the web edition: the libraries (scripts/web-deps.sh, once), then the game compiled to
# WebAssembly with Debian's Emscripten, and puts it beside the hosting page in build/web/site:
#   build/web/site/index.html, game.js, game.wasm, game.data
# Open it with any local web server, e.g.
#   python3 -m http.server -d build/web/site 8080 --bind 127.0.0.1   ->  http://127.0.0.1:8080/
# Builds honour JOBS (default 4); wrap the call in `slot` on a shared machine.
set -euo pipefail
source "$(dirname "$0")/web-env.sh"
JOBS="${JOBS:-4}"

"$ROOT/scripts/web-deps.sh"

BUILD="$WEB/game"
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF \
  -DGAME_WEB_PREFIX="$WEB_PREFIX" "${LAUNCHER[@]}" > "$WEB/configure.log" 2>&1 \
  || { tail -40 "$WEB/configure.log"; echo "build-web: configuring failed" >&2; exit 1; }
cmake --build "$BUILD" -j"$JOBS" --target game

SITE="$WEB/site"
mkdir -p "$SITE"
cp "$ROOT"/web/index.html "$ROOT"/web/page.js "$ROOT"/web/page.css "$SITE"/
cp "$BUILD"/app/game.js "$BUILD"/app/game.wasm "$BUILD"/app/game.data "$SITE"/
echo "build-web: the web edition is in $SITE"
