#!/usr/bin/python3
"""Measures the loudness of the game's sounds with ffmpeg's EBU R128 meter and prints a Markdown
table: every song's integrated loudness and true peak against the target (-16 LUFS within 1 LU,
peaks below -1 dBFS), and every effect's peak and loudest momentary loudness (400 ms) beside the
music as the game plays it (the music player's volume 0.5, -6 dB). Exits with status 1 when a
song misses the target.

  scripts/measure_loudness.py > docs/sound-levels.md
"""
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOUNDS = os.path.join(ROOT, "assets", "sounds")
TARGET, TOLERANCE, CEILING = -16.0, 1.0, -1.0


def measure(path, pad=0.0):
    """(integrated LUFS, true peak dBFS, loudest momentary LUFS) of a file; short effects are
    padded with silence so that the 400 ms window covers them."""
    af = f"apad=pad_dur={pad}," if pad else ""
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-v", "verbose", "-i", path, "-af",
                        af + "ebur128=peak=true:framelog=verbose", "-f", "null", "-"],
                       capture_output=True, text=True, check=True)
    momentary = [float(m) for m in re.findall(r" M:\s*(-?[\d.]+)", r.stderr)]
    lufs = peak = None
    for line in r.stderr.splitlines()[-20:]:
        line = line.strip()
        if line.startswith("I:"):
            lufs = float(line.split()[1])
        if line.startswith("Peak:"):
            peak = float(line.split()[1])
    return lufs, peak, max(momentary) if momentary else None


def main():
    ok = True
    print("# Sound levels\n")
    print("Written by `scripts/measure_loudness.py` (ffmpeg's EBU R128 meter), which `scripts/make_music.sh` runs after")
    print(f"rendering. Songs: {TARGET:.0f} LUFS integrated within {TOLERANCE:.0f} LU, true peak below {CEILING:.0f} dBFS.")
    print("Spectrograms of six of them: `docs/images/music-sonograms.png`.\n")
    print("| song | length (s) | integrated (LUFS) | true peak (dBFS) | in range |")
    print("|---|---:|---:|---:|---|")
    for path in sorted(glob.glob(os.path.join(SOUNDS, "music", "*.ogg"))):
        r = subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True)
        lufs, peak, _ = measure(path)
        good = abs(lufs - TARGET) <= TOLERANCE and peak < CEILING
        ok &= good
        print(f"| {os.path.basename(path)[:-4]} | {float(r.stdout):.1f} | {lufs:.1f} | {peak:.1f} | {'yes' if good else 'NO'} |")
    print()
    print(f"Music plays at the music player's volume 0.5: about {TARGET - 6:.0f} LUFS at the listener.")
    print()
    print("| effect | length (s) | true peak (dBFS) | loudest 400 ms (LUFS) |")
    print("|---|---:|---:|---:|")
    for path in sorted(glob.glob(os.path.join(SOUNDS, "*", "*.wav"))):
        r = subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True)
        _, peak, mom = measure(path, pad=0.5)
        name = os.path.relpath(path, SOUNDS)[:-4]
        print(f"| {name} | {float(r.stdout):.2f} | {peak:.1f} | {mom:.1f} |")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
