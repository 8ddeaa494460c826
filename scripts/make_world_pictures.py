#!/usr/bin/env python3
"""Draws the level select's world pictures into assets/sprites/menus/: one small scene per world
number (1..9 the main worlds, 10/20/30 the companion pack's phases, 40 the reset pack), each in
the colours the level select gives that world, with the cat and a hint of what the world holds.

Run from anywhere: scripts/make_world_pictures.py. Only the standard library is used."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_rgba  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "menus")
W, H = 320, 180

# The level select's pairs (primary, secondary) per world number.
PAIRS = {
    1: ((0.1019608, 0.6470588, 0.8666667), (0.05, 0.55, 0.7)),
    2: ((0.2412414, 0.748, 0.7132353), (0.1, 0.6, 0.55)),
    3: ((0.07, 0.794, 0.55), (0.055, 0.6, 0.25)),
    4: ((0.383, 1.0, 0.201), (0.2, 0.7, 0.2)),
    5: ((0.527, 0.33, 0.735), (0.4, 0.2, 0.6)),
    6: ((0.875, 0.29, 0.29), (0.7, 0.2, 0.2)),
    7: ((0.941, 0.443, 0.277), (0.7, 0.32, 0.2)),
    8: ((0.528, 0.779, 0.287), (0.4, 0.56, 0.2)),
    9: ((0.1, 0.1, 0.1), (0.2, 0.2, 0.2)),
}
PACK = ((0.176, 0.176, 0.176), (0.353, 0.353, 0.353))
CAT = (0.98, 0.62, 0.22)
WHITE = (0.96, 0.96, 0.94)
GREY = (0.55, 0.56, 0.60)


# Signed distances in pixels (negative inside); x right, y down from the top-left corner.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hx, hy, rr=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hx + rr, abs(y - cy) - hy + rr
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rr
    return d


def triangle(ax, ay, bx, by, cx, cy):
    pts = [(ax, ay), (bx, by), (cx, cy)]

    def d(x, y):
        best = float("inf")
        inside = True
        sign = None
        for i in range(3):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 3]
            ex, ey = x2 - x1, y2 - y1
            wx, wy = x - x1, y - y1
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            cross = ex * wy - ey * wx
            s = cross >= 0
            if sign is None:
                sign = s
            elif s != sign:
                inside = False
        return -best if inside else best
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cat(cx, cy, s=1.0):
    """Nine round bodies with two ears, the cat of the game."""
    parts = [circle(cx, cy, 9 * s)]
    for i in range(8):
        a = i * math.pi / 4
        parts.append(circle(cx + 11 * s * math.cos(a), cy + 9 * s * math.sin(a), 5.5 * s))
    parts.append(triangle(cx - 12 * s, cy - 6 * s, cx - 4 * s, cy - 10 * s, cx - 11 * s, cy - 19 * s))
    parts.append(triangle(cx + 12 * s, cy - 6 * s, cx + 4 * s, cy - 10 * s, cx + 11 * s, cy - 19 * s))
    return union(*parts)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, f):
    return tuple(max(0.0, min(1.0, v * f)) for v in c)


def ground_blocks(primary, y=140, gaps=()):
    """The floor as a row of blocks, with gaps (x ranges) left open."""
    shapes = []
    x = 0
    while x < W:
        if not any(a <= x < b for a, b in gaps):
            shapes.append((box(x + 16, y + 22, 15, 22, 3), shade(primary, 0.85)))
            shapes.append((box(x + 16, y + 3, 15, 3, 1.5), shade(primary, 1.15)))
        x += 32
    return shapes


def scene(number):
    primary, secondary = PAIRS.get(number, PACK)
    sky_top, sky_bottom = shade(secondary, 0.45), shade(secondary, 1.0)
    if number == 9:
        sky_top, sky_bottom = (0.03, 0.03, 0.04), (0.16, 0.16, 0.18)
    shapes = []
    if number == 1:  # melting through a gap
        shapes += ground_blocks(primary, gaps=[(128, 160)])
        shapes += [(box(144, 168, 16, 12, 6), shade(CAT, 0.9)), (cat(70, 118), CAT)]
    elif number == 2:  # steam rising
        shapes += ground_blocks(primary)
        for i, (x, y, r) in enumerate([(150, 70, 12), (168, 62, 14), (186, 72, 11), (230, 40, 9), (244, 36, 10)]):
            shapes.append((circle(x, y, r), WHITE))
        shapes.append((cat(80, 118), CAT))
    elif number == 3:  # things to press and push
        shapes += ground_blocks(primary)
        shapes += [(box(200, 128, 12, 8, 3), (0.9, 0.3, 0.3)), (box(200, 137, 18, 4, 2), GREY),
                   (box(250, 118, 18, 18, 2), (0.72, 0.52, 0.30)), (cat(90, 118), CAT)]
    elif number == 4:  # a grey square
        shapes += ground_blocks(primary)
        shapes += [(box(190, 118, 18, 18, 2), GREY), (cat(110, 118), CAT)]
    elif number == 5:  # held in place: spikes all round
        shapes += ground_blocks(primary)
        for x in range(10, W, 24):
            shapes.append((triangle(x, 140, x + 20, 140, x + 10, 124), WHITE))
        shapes += [(box(160, 96, 26, 5, 2), shade(primary, 0.8)), (cat(160, 78), CAT)]
    elif number == 6:  # platforms that fade away
        shapes += ground_blocks(primary, gaps=[(96, 224)])
        for i, x in enumerate([110, 160, 210]):
            shapes.append((box(x, 120 - i * 18, 20, 5, 2), mix(sky_bottom, shade(primary, 1.1), 1.0 - 0.3 * i)))
        shapes.append((cat(60, 118), CAT))
    elif number == 7:  # lava
        shapes.append((box(160, 165, 170, 20), (1.0, 0.42, 0.12)))
        for x in range(0, W + 20, 40):
            shapes.append((circle(x, 148, 12), (1.0, 0.55, 0.15)))
        shapes += [(box(70, 120, 40, 6, 2), shade(primary, 0.8)), (box(240, 100, 40, 6, 2), shade(primary, 0.8)),
                   (cat(70, 102), CAT)]
    elif number == 8:  # what is left
        shapes += ground_blocks(primary, gaps=[(64, 128), (192, 288)])
        shapes += [(box(150, 96, 10, 4, 1), shade(primary, 0.9)), (box(240, 80, 8, 4, 1), shade(primary, 0.9)),
                   (cat(40, 118), CAT)]
    elif number == 9:  # the way out
        shapes += ground_blocks((0.28, 0.28, 0.30))
        shapes += [(box(250, 108, 22, 32, 4), (1.0, 0.93, 0.70)), (box(250, 110, 16, 28, 3), (1.0, 0.98, 0.88)),
                   (cat(120, 118), CAT)]
    elif number in (10, 20, 30):  # the companion block on its own
        shapes += ground_blocks((0.45, 0.45, 0.47))
        cx = 150
        if number == 10:  # boost
            for i in range(3):
                shapes.append((triangle(60 + i * 22, 104, 60 + i * 22, 132, 78 + i * 22, 118), WHITE))
        elif number == 20:  # jump: an arc of dots
            for i in range(7):
                t = i / 6
                shapes.append((circle(70 + 80 * t, 128 - 70 * math.sin(math.pi * t), 3), WHITE))
            cx = 200
        shapes.append((box(cx, 124, 14, 14, 2), (0.82, 0.84, 0.88) if number != 30 else (0.55, 0.58, 0.66)))
        if number == 30:  # ghost: a faint double
            shapes.append((box(cx + 40, 116, 14, 14, 2), (0.42, 0.44, 0.50)))
    elif number == 40:  # the reset: the track played backwards
        shapes += ground_blocks((0.45, 0.45, 0.47))
        for i in range(4):
            shapes.append((triangle(250 - i * 40, 70, 250 - i * 40, 96, 232 - i * 40, 83), WHITE))
        shapes.append((cat(270, 118), CAT))
    return sky_top, sky_bottom, shapes


def draw(number):
    sky_top, sky_bottom, shapes = scene(number)
    data = bytearray()
    for py in range(H):
        for px in range(W):
            x, y = px + 0.5, py + 0.5
            c = mix(sky_top, sky_bottom, y / H)
            for f, col in shapes:
                d = f(x, y)
                if d < 1.0:
                    a = max(0.0, min(1.0, 0.5 - d))
                    c = mix(c, col, a)
            data += bytes(int(max(0.0, min(1.0, v)) * 255 + 0.5) for v in c) + b"\xff"
    return data


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in list(range(1, 10)) + [10, 20, 30, 40]:
        write_rgba(os.path.join(OUT, "world_%d.png" % n), W, H, draw(n))


if __name__ == "__main__":
    main()
