#!/usr/bin/env bash
# The web edition's browser test: builds the web edition (scripts/build-web.sh), installs
# Debian's Chromium and the test's one npm package (playwright-core, into build/web/browser-test),
# and plays the page in headless Chromium (web/test/browser_test.mjs). Screenshots go to
# build/web/shots (or SHOTS_DIR). DESKTOP_GAME=path/to/game adds the frame-rate comparison.
# Exits non-zero when the build or the test fails. Builds honour JOBS (default 4).
set -euo pipefail
source "$(dirname "$0")/web-env.sh"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: chromium"
  $(web_need_root) apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $(web_need_root) apt-get install -y -qq --no-install-recommends chromium
fi
if ! command -v npm >/dev/null; then
  echo "Installing: npm"
  $(web_need_root) apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $(web_need_root) apt-get install -y -qq --no-install-recommends nodejs npm
fi

"$ROOT/scripts/build-web.sh"

TEST="$WEB/browser-test"
export npm_config_cache="$WEB/npm-cache"  # nothing is kept outside build/
mkdir -p "$TEST"
cp "$ROOT/web/test/package.json" "$ROOT/web/test/package-lock.json" "$ROOT/web/test/browser_test.mjs" "$TEST/"
if ! cmp -s "$TEST/package-lock.json" "$TEST/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$TEST" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$TEST/package-lock.json" "$TEST/node_modules/.installed-lock.json"
fi
unset DISPLAY
node "$TEST/browser_test.mjs" "$WEB/site" "$ROOT" "${SHOTS_DIR:-$WEB/shots}"
