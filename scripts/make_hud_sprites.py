#!/usr/bin/env python3
"""Draws the level HUD's sprites (PNG) into assets/sprites/hud/.

Run from the repository root: scripts/make_hud_sprites.py. Only the standard library is used.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "hud")


def write_png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b, a = pixel((x + 0.5) / w, 1.0 - (y + 0.5) / h)
            row += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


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
    write_png(os.path.join(OUT, "button.png"), 64, 64, disc)
    write_png(os.path.join(OUT, "sound_on.png"), 64, 64, lambda u, v: speaker(u, v, True))
    write_png(os.path.join(OUT, "sound_off.png"), 64, 64, lambda u, v: speaker(u, v, False))


if __name__ == "__main__":
    main()
