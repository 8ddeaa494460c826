#!/usr/bin/env bash
# Makes the game's sounds: the songs (scripts/songs.py, rendered by scripts/make_music.py with
# FluidSynth and the General MIDI sound font, encoded to Ogg Vorbis) and the effects
# (scripts/make_effects.py), then measures their loudness into docs/sound-levels.md.
#   scripts/make_music.sh                 everything
#   scripts/make_music.sh world3 title    only these songs (and no effects)
# MUSIC_SHOTS=DIR also saves a spectrogram of each song in DIR.
# The rendered files are committed; CI does not render.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(fluidsynth fluid-soundfont-gm vorbis-tools sox ffmpeg python3-numpy python3-scipy)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's python3, which has numpy and scipy from the packages above.
PY=/usr/bin/python3
"$PY" scripts/make_music.py "$@"
if [ $# -eq 0 ]; then
  "$PY" scripts/make_effects.py
fi
"$PY" scripts/measure_loudness.py > docs/sound-levels.md || { cat docs/sound-levels.md; echo "a song misses the loudness target" >&2; exit 1; }
