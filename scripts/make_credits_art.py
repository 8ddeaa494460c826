#!/usr/bin/env python3
"""Draws the picture that rises at the end of the main credits (a sleeping cat curled in a ball)
into assets/sprites/credits/cute.png. Only the standard library is used."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_shader  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "credits")
SIZE = 256
PX = 2.0 / SIZE


def cover(d):
    return max(0.0, min(1.0, 0.5 - d / PX))


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def triangle(x, y, a, b, c):
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        return ((x - p[0]) * ey - (y - p[1]) * ex) / math.hypot(ex, ey)
    e = (edge(a, b), edge(b, c), edge(c, a))
    return min(max(e), max(-v for v in e))  # either winding


FUR = (0.93, 0.6, 0.3)
DARK = (0.25, 0.16, 0.12)
PINK = (0.95, 0.55, 0.6)


def pixel(u, v):
    x, y = u * 2 - 1, v * 2 - 1
    body = ellipse(x, y, 0.05, -0.25, 0.78, 0.5)
    head = circle(x, y, -0.42, -0.02, 0.36)
    ear1 = triangle(x, y, (-0.72, 0.18), (-0.62, 0.52), (-0.45, 0.28))
    ear2 = triangle(x, y, (-0.38, 0.3), (-0.2, 0.55), (-0.12, 0.22))
    shape = min(body, head, ear1, ear2)
    a = cover(shape)
    outline = cover(abs(shape) - 0.025)
    col = FUR
    # closed eyes: two small arcs
    for ex in (-0.56, -0.3):
        arc = abs(circle(x, y, ex, 0.02, 0.07)) - 0.012
        if y < 0.02:
            col = tuple(c * (1 - cover(arc)) + d * cover(arc) for c, d in zip(col, DARK))
    nose = circle(x, y, -0.43, -0.1, 0.035)
    col = tuple(c * (1 - cover(nose)) + p * cover(nose) for c, p in zip(col, PINK))
    stripe = cover(abs(math.sin((x - 0.05) * 9.0)) * 0.06 - 0.012) * cover(body + 0.08) * (1.0 if x > -0.02 else 0.0)
    col = tuple(c * (1 - 0.35 * stripe) for c in col)
    col = tuple(c * (1 - outline) + d * outline for c, d in zip(col, DARK))
    return (*col, max(a, outline))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_shader(os.path.join(OUT, "cute.png"), SIZE, SIZE, pixel)


if __name__ == "__main__":
    main()
