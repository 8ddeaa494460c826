#!/usr/bin/env bash
# Takes the README's screenshots from the real game: a level in play (W1L7 played by its solution)
# and the main menu. Uses the release build (scripts/play.sh builds it); writes docs/images/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${GAME:-$root/build/release/app/game}"
out="$root/docs/images"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
shot() {  # shot NAME ARGS...: one headless run from a fresh save and settings
    local name="$1"; shift
    rm -rf "$tmp/config" "$tmp/data"
    "$game" --headless --config-dir "$tmp/config" --data-dir "$tmp/data" "$@" --screenshot "$out/$name.png" >/dev/null 2>&1
    echo "$out/$name.png"
}
shot level --scene W1L7 --input-script "$root/assets/levels/world1/W1L7.solution" --frames 1000
shot main-menu --scene "Main Menu" --frames 300
