#!/usr/bin/env python3
"""Draws the cat's sprites (PNG) and synthesises its sounds (WAV) into assets/.

Run from the repository root: scripts/make_cat_assets.py. Only the standard library is used.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_shader  # noqa: E402
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SPRITES = os.path.join(ROOT, "sprites", "cat")
SOUNDS = os.path.join(ROOT, "sounds", "cat")

# The cat's normal colour (matches the body sprites' colour in the cat template).
CAT = (0.96, 0.58, 0.22)


def coverage(d, px):
    """Anti-aliased inside test: d is the signed distance (negative inside), px the pixel size."""
    return max(0.0, min(1.0, 0.5 - d / px))


def circle(u, v):
    d = math.hypot(u - 0.5, v - 0.5) - 0.48
    return (1.0, 1.0, 1.0, coverage(d, 1 / 64))


def ear(u, v):
    # A rounded triangle pointing up, darker inside.
    def tri(u, v, s):
        cx, base, top = 0.5, 0.05, 0.95
        if v < base:
            return base - v
        half = 0.45 * s * (top - v) / (top - base)
        return max(abs(u - cx) - half, v - top * s - (1 - s) * base)

    outer = tri(u, v, 1.0)
    a = coverage(outer, 1 / 64)
    inner = tri(u, v + 0.12, 0.6)
    k = coverage(inner, 1 / 64)
    col = [CAT[i] * (1 - k) + (1.0, 0.72, 0.72)[i] * k for i in range(3)]
    return (*col, a)


def tail(u, v):
    # A thick stroke curling up and over from the bottom-left, with rounded ends.
    cx, cy, r, w = 0.2, 0.5, 0.36, 0.085
    a0, a1 = math.radians(-100), math.radians(75)
    ang = math.atan2(v - cy, u - cx)
    if a0 <= ang <= a1:
        d = abs(math.hypot(u - cx, v - cy) - r) - w
    else:
        d = min(math.hypot(u - (cx + r * math.cos(a)), v - (cy + r * math.sin(a))) for a in (a0, a1)) - w
    return (*CAT, coverage(d, 1 / 64))


def face(u, v):
    # Two eyes, a small nose and whiskers on a transparent ground.
    dark = (0.12, 0.08, 0.08)
    best = 1.0
    for ex in (0.32, 0.68):
        best = min(best, math.hypot((u - ex) / 0.08, (v - 0.58) / 0.12) - 1.0)
    e = coverage(best * 0.08, 1 / 128)
    nose = coverage(math.hypot((u - 0.5) / 1.6, v - 0.42) - 0.035, 1 / 128)
    whisk = 0.0
    for side in (-1, 1):
        for k, dy in enumerate((-0.03, 0.02)):
            x0 = 0.5 + side * 0.16
            x1 = 0.5 + side * 0.46
            if min(x0, x1) <= u <= max(x0, x1):
                y = 0.4 + dy + (u - x0) * (0.08 * (k - 0.5)) * side
                whisk = max(whisk, coverage(abs(v - y) - 0.006, 1 / 128))
    a = max(e, nose, whisk * 0.8)
    return (*dark, a)


def tone(path, seconds, fn, rate=22050):
    n = int(seconds * rate)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        s = max(-1.0, min(1.0, fn(t, t / seconds)))
        frames += struct.pack("<h", int(s * 32767 * 0.6))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    write_shader(os.path.join(SPRITES, "body.png"), 64, 64, circle)
    write_shader(os.path.join(SPRITES, "ear.png"), 64, 64, ear)
    write_shader(os.path.join(SPRITES, "tail.png"), 64, 64, tail)
    write_shader(os.path.join(SPRITES, "face.png"), 128, 128, face)

    rnd = random.Random(7)
    # Jump: a short rising blip.
    tone(os.path.join(SOUNDS, "jump.wav"), 0.14,
         lambda t, p: math.sin(2 * math.pi * (380 + 900 * p) * t) * (1 - p) ** 1.5)
    # Seven water splashes: noisy bubbles of different pitch.
    for k in range(7):
        base = 260 + 70 * k
        tone(os.path.join(SOUNDS, "water%d.wav" % (k + 1)), 0.32,
             lambda t, p, base=base: (0.55 * math.sin(2 * math.pi * base * (1 + 0.6 * p) * t)
                                      + 0.45 * (rnd.random() * 2 - 1) * (1 - p)) * (1 - p) ** 2)
    # Steam: a soft hiss.
    tone(os.path.join(SOUNDS, "steam.wav"), 0.6,
         lambda t, p: (rnd.random() * 2 - 1) * 0.5 * math.sin(math.pi * p))


if __name__ == "__main__":
    main()
