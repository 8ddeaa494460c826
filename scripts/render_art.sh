#!/usr/bin/env bash
# Renders the vector art under art/sprites/ to the sprites under assets/sprites/ (same path,
# .svg -> .png) with librsvg's rsvg-convert, at each drawing's own size. Edit a drawing (by hand or
# in Inkscape) and rerun. Installs librsvg2-bin from Debian when it is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v rsvg-convert >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends librsvg2-bin
fi
cd "$root/art/sprites"
find . -name '*.svg' | sort | while read -r svg; do
  out="$root/assets/sprites/${svg%.svg}.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert -o "$out" "$svg"
  echo "$out"
done
