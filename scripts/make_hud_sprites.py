#!/usr/bin/env python3
"""Draws the level HUD's sprites (PNG) into assets/sprites/hud/.

Run from the repository root: scripts/make_hud_sprites.py. Only the standard library is used.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_shader  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "hud")


def disc(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    a = max(0.0, min(1.0, (0.48 - d) * 60))
    return (1, 1, 1, a)


def speaker(u, v, waves):
    # A speaker: a box and a cone, with sound waves or a cross beside it.
    white = (1, 1, 1, 1)
    if 0.15 <= u <= 0.3 and 0.38 <= v <= 0.62:
        return white
    if 0.3 <= u <= 0.5 and abs(v - 0.5) <= 0.12 + (u - 0.3) * 1.2:
        return white
    if waves:
        for r in (0.16, 0.28):
            d = math.hypot(u - 0.5, v - 0.5)
            if abs(d - r) < 0.03 and u > 0.55:
                return white
    else:
        if 0.58 <= u <= 0.88 and 0.35 <= v <= 0.65:
            if abs((u - 0.58) - (v - 0.35)) < 0.04 or abs((u - 0.58) - (0.65 - v)) < 0.04:
                return white
    return (0, 0, 0, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_shader(os.path.join(OUT, "button.png"), 64, 64, disc)
    write_shader(os.path.join(OUT, "sound_on.png"), 64, 64, lambda u, v: speaker(u, v, True))
    write_shader(os.path.join(OUT, "sound_off.png"), 64, 64, lambda u, v: speaker(u, v, False))


if __name__ == "__main__":
    main()
