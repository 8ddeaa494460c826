#!/usr/bin/env python3
"""Draws placeholder sprites for level objects (blocks, spikes, enemies, crushers, buttons, pads, doors, hearts, ...) into
assets/sprites/level/ as PNG files with their sprite settings (NAME.json).

Every sprite is a simple shape with a dark outline so it reads on light and dark backgrounds.
Run from anywhere: scripts/make_placeholder_art.py. Only the standard library is used.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_rgba  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "level")
SIZE = 64


def cover(d, px=1.0):
    """Coverage of a signed distance d (in texture units, negative inside) over one pixel."""
    return max(0.0, min(1.0, 0.5 - d / px))


# Signed distances in units where the picture spans -1..1 (y up).
def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hx, hy, r=0.0):
    qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def polygon(x, y, pts):
    """Signed distance to a simple polygon given by its corners (any winding)."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def triangle(x, y, ax, ay, bx, by, cx, cy):
    return polygon(x, y, [(ax, ay), (bx, by), (cx, cy)])


def union(*ds):
    return min(ds)


def heart(x, y):
    y = y + 0.15
    a = circle(x, y, -0.32, 0.25, 0.38)
    b = circle(x, y, 0.32, 0.25, 0.38)
    t = triangle(x, y, -0.68, 0.12, 0.68, 0.12, 0.0, -0.75)
    return union(a, b, t)


STAR = [((0.92 if k % 2 == 0 else 0.4) * math.cos(math.pi / 2 + k * math.pi / 5),
         (0.92 if k % 2 == 0 else 0.4) * math.sin(math.pi / 2 + k * math.pi / 5) - 0.05) for k in range(10)]


def star(x, y):
    return polygon(x, y, STAR)


# Each sprite: layers of (distance function, colour), drawn in order with a dark outline.
OUTLINE = (0.08, 0.08, 0.1)


def sprite(layers, outline=0.07):
    px = 2.0 / SIZE
    out = bytearray(SIZE * SIZE * 4)
    for j in range(SIZE):
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = 1 - (j + 0.5) / SIZE * 2
            r = g = b = a = 0.0
            for k, (fn, col) in enumerate(layers):
                d = fn(x, y)
                if k == 0 and outline > 0:
                    ca = cover(d, px)
                    r, g, b, a = (r * (1 - ca) + OUTLINE[0] * ca, g * (1 - ca) + OUTLINE[1] * ca,
                                  b * (1 - ca) + OUTLINE[2] * ca, a + ca * (1 - a))
                    d = d + outline
                c = cover(d, px)
                alpha = col[3] if len(col) > 3 else 1.0
                c *= alpha
                r, g, b = r * (1 - c) + col[0] * c, g * (1 - c) + col[1] * c, b * (1 - c) + col[2] * c
                a = a + c * (1 - a)
            o = (j * SIZE + i) * 4
            out[o:o + 4] = bytes(int(max(0.0, min(1.0, v)) * 255 + 0.5) for v in (r, g, b, a))
    return out


def spikes(x, y):
    # Three spikes standing on the bottom edge.
    return min(triangle(x, y, cx - 0.33, -1, cx + 0.33, -1, cx, 0.9) for cx in (-0.66, 0.0, 0.66))


SPRITES = {
    "block": [(lambda x, y: box(x, y, 0, 0, 1, 1), (0.45, 0.47, 0.55)),
              (lambda x, y: box(x, y, 0, 0, 0.72, 0.72, 0.05), (0.55, 0.58, 0.66))],
    "spikes": [(spikes, (0.85, 0.15, 0.15)), (lambda x, y: spikes(x, y + 0.25) + 0.12, (0.95, 0.45, 0.4))],
    "enemy": [(lambda x, y: union(circle(x, y, 0, -0.1, 0.8), box(x, y, 0, -0.55, 0.8, 0.35)), (0.55, 0.2, 0.65)),
              (lambda x, y: circle(x, y, -0.3, 0.1, 0.2), (1, 1, 1)),
              (lambda x, y: circle(x, y, 0.3, 0.1, 0.2), (1, 1, 1)),
              (lambda x, y: circle(x, y, -0.25, 0.08, 0.09), (0.05, 0.05, 0.05)),
              (lambda x, y: circle(x, y, 0.35, 0.08, 0.09), (0.05, 0.05, 0.05)),
              (lambda x, y: triangle(x, y, -0.5, 0.45, -0.05, 0.3, -0.5, 0.32), (0.05, 0.05, 0.05)),
              (lambda x, y: triangle(x, y, 0.5, 0.45, 0.5, 0.32, 0.05, 0.3), (0.05, 0.05, 0.05))],
    "door": [(lambda x, y: union(box(x, y, 0, -0.25, 0.7, 0.75), circle(x, y, 0, 0.5, 0.7)), (0.5, 0.3, 0.15)),
             (lambda x, y: union(box(x, y, 0, -0.3, 0.5, 0.62), circle(x, y, 0, 0.35, 0.5)), (0.65, 0.42, 0.22)),
             (lambda x, y: circle(x, y, 0.3, -0.2, 0.08), (0.95, 0.8, 0.3))],
    "heart": [(heart, (0.9, 0.15, 0.25)), (lambda x, y: circle(x, y, -0.35, 0.35, 0.12), (1, 0.6, 0.65))],
    "star": [(star, (1.0, 0.82, 0.2))],
    "button": [(lambda x, y: box(x, y, 0, -0.75, 0.95, 0.25, 0.05), (0.35, 0.35, 0.4)),
               (lambda x, y: box(x, y, 0, -0.35, 0.6, 0.2, 0.12), (0.9, 0.2, 0.2))],
    "lava": [(lambda x, y: y - 0.55 - 0.12 * math.sin(x * 6), (0.95, 0.35, 0.05)),
             (lambda x, y: union(circle(x, y, -0.5, -0.2, 0.18), circle(x, y, 0.35, 0.05, 0.14),
                                 circle(x, y, 0.1, -0.6, 0.2)), (1.0, 0.75, 0.15))],
    "fire": [(lambda x, y: union(circle(x, y, 0, -0.35, 0.6), triangle(x, y, -0.58, -0.2, 0.58, -0.2, 0.05, 0.95)),
              (0.95, 0.35, 0.05)),
             (lambda x, y: union(circle(x, y, 0, -0.45, 0.35), triangle(x, y, -0.33, -0.35, 0.33, -0.35, 0, 0.4)),
              (1.0, 0.85, 0.2))],
    "crate": [(lambda x, y: box(x, y, 0, 0, 0.95, 0.95, 0.04), (0.62, 0.42, 0.2)),
              (lambda x, y: max(abs(x - y) / math.sqrt(2) - 0.08, box(x, y, 0, 0, 0.75, 0.75)), (0.45, 0.28, 0.12)),
              (lambda x, y: max(abs(x + y) / math.sqrt(2) - 0.08, box(x, y, 0, 0, 0.75, 0.75)), (0.45, 0.28, 0.12))],
    "key": [(lambda x, y: union(max(circle(x, y, -0.45, 0.2, 0.4), -circle(x, y, -0.45, 0.2, 0.17)),
                                box(x, y, 0.3, 0.2, 0.55, 0.1), box(x, y, 0.6, 0.0, 0.08, 0.2),
                                box(x, y, 0.35, 0.02, 0.07, 0.15)), (0.95, 0.8, 0.25))],
    "magnet": [(lambda x, y: union(max(circle(x, y, 0, 0.1, 0.85), -circle(x, y, 0, 0.1, 0.42), -y - 0.1 + 0.2),
                                   box(x, y, -0.635, -0.45, 0.215, 0.45), box(x, y, 0.635, -0.45, 0.215, 0.45)),
                (0.85, 0.15, 0.2)),
               (lambda x, y: union(box(x, y, -0.635, -0.75, 0.215, 0.15), box(x, y, 0.635, -0.75, 0.215, 0.15)),
                (0.85, 0.85, 0.9))],
    "black_hole": [(lambda x, y: circle(x, y, 0, 0, 0.95), (0.35, 0.15, 0.5)),
                   (lambda x, y: circle(x, y, 0, 0, 0.65), (0.15, 0.05, 0.25)),
                   (lambda x, y: circle(x, y, 0, 0, 0.35), (0.0, 0.0, 0.0))],
    "flipper": [(lambda x, y: union(circle(x, y, -0.7, 0, 0.28), circle(x, y, 0.75, 0, 0.15),
                                    polygon(x, y, [(-0.7, 0.28), (-0.7, -0.28), (0.75, -0.15), (0.75, 0.15)])),
                 (0.2, 0.55, 0.9)),
                (lambda x, y: circle(x, y, -0.7, 0, 0.1), (0.9, 0.9, 0.95))],
    "platform": [(lambda x, y: box(x, y, 0, 0, 0.98, 0.4, 0.2), (0.3, 0.6, 0.35)),
                 (lambda x, y: max(box(x, y, 0, 0, 0.8, 0.22), math.sin(x * 9) * 0.15), (0.45, 0.75, 0.45))],
    "flag": [(lambda x, y: union(box(x, y, -0.6, 0, 0.06, 0.95), triangle(x, y, -0.54, 0.9, -0.54, 0.1, 0.8, 0.5)),
              (0.2, 0.75, 0.3)),
             (lambda x, y: box(x, y, -0.6, 0, 0.04, 0.93), (0.85, 0.85, 0.85))],
    "bomb": [(lambda x, y: union(circle(x, y, -0.05, -0.15, 0.7), box(x, y, 0.35, 0.55, 0.15, 0.12)), (0.15, 0.15, 0.2)),
             (lambda x, y: circle(x, y, -0.3, 0.1, 0.15), (0.5, 0.5, 0.6)),
             (lambda x, y: circle(x, y, 0.6, 0.75, 0.13), (1.0, 0.7, 0.1))],
    "companion": [(lambda x, y: box(x, y, 0, 0, 0.8, 0.8, 0.15), (0.35, 0.75, 0.95)),
                  (lambda x, y: circle(x, y, -0.3, 0.15, 0.16), (1, 1, 1)),
                  (lambda x, y: circle(x, y, 0.3, 0.15, 0.16), (1, 1, 1)),
                  (lambda x, y: circle(x, y, -0.27, 0.13, 0.07), (0.05, 0.05, 0.05)),
                  (lambda x, y: circle(x, y, 0.33, 0.13, 0.07), (0.05, 0.05, 0.05))],
    # Crushers, timed hazards and the smaller enemies.
    "crusher": [(lambda x, y: union(box(x, y, 0, 0.15, 0.95, 0.8, 0.04),
                                    *[triangle(x, y, cx - 0.19, -0.62, cx + 0.19, -0.62, cx, -0.98)
                                      for cx in (-0.76, -0.38, 0.0, 0.38, 0.76)]), (0.42, 0.44, 0.5)),
                (lambda x, y: box(x, y, 0, 0.2, 0.75, 0.6, 0.05), (0.55, 0.57, 0.63)),
                (lambda x, y: union(box(x, y, -0.35, 0.3, 0.17, 0.05), box(x, y, 0.35, 0.3, 0.17, 0.05)),
                 (0.1, 0.1, 0.12)),
                (lambda x, y: union(circle(x, y, -0.33, 0.1, 0.11), circle(x, y, 0.33, 0.1, 0.11)), (0.95, 0.2, 0.1))],
    "z_block": [(lambda x, y: box(x, y, 0, 0, 0.97, 0.97, 0.1), (0.2, 0.25, 0.45)),
                (lambda x, y: box(x, y, 0, 0, 0.78, 0.78, 0.08), (0.3, 0.4, 0.75)),
                (lambda x, y: union(box(x, y, 0, 0.45, 0.45, 0.1), box(x, y, 0, -0.45, 0.45, 0.1),
                                    polygon(x, y, [(0.3, 0.4), (0.45, 0.35), (-0.3, -0.4), (-0.45, -0.35)])),
                 (0.95, 0.95, 1.0))],
    "floor_enemy": [(lambda x, y: union(circle(x, y, 0, -0.45, 0.55), box(x, y, 0, -0.75, 0.9, 0.2, 0.18)),
                     (0.3, 0.6, 0.2)),
                    (lambda x, y: union(circle(x, y, -0.25, -0.3, 0.15), circle(x, y, 0.25, -0.3, 0.15)), (1, 1, 1)),
                    (lambda x, y: union(circle(x, y, -0.3, -0.32, 0.07), circle(x, y, 0.2, -0.32, 0.07)),
                     (0.05, 0.05, 0.05))],
    "mole": [(lambda x, y: union(circle(x, y, 0, -0.1, 0.75), box(x, y, 0, -0.6, 0.75, 0.4)), (0.45, 0.3, 0.2)),
             (lambda x, y: circle(x, y, 0, -0.2, 0.22), (0.95, 0.55, 0.6)),
             (lambda x, y: union(circle(x, y, -0.3, 0.2, 0.1), circle(x, y, 0.3, 0.2, 0.1)), (0.05, 0.05, 0.05)),
             (lambda x, y: union(box(x, y, -0.08, -0.52, 0.06, 0.1), box(x, y, 0.08, -0.52, 0.06, 0.1)), (1, 1, 1))],
    "hopping_spike": [(lambda x, y: union(circle(x, y, 0, 0, 0.5),
                                          *[triangle(x, y, 0.4 * math.cos(a + 0.5), 0.4 * math.sin(a + 0.5),
                                                     0.4 * math.cos(a - 0.5), 0.4 * math.sin(a - 0.5),
                                                     0.97 * math.cos(a), 0.97 * math.sin(a))
                                            for a in [k * math.pi / 4 for k in range(8)]]), (0.75, 0.1, 0.15)),
                      (lambda x, y: circle(x, y, 0, 0, 0.3), (0.95, 0.4, 0.35))],
    "burner": [(lambda x, y: box(x, y, 0, -0.6, 0.95, 0.35, 0.08), (0.3, 0.28, 0.28)),
               (lambda x, y: union(*[box(x, y, cx, -0.45, 0.06, 0.12) for cx in (-0.6, -0.3, 0.0, 0.3, 0.6)]),
                (0.95, 0.45, 0.1))],
    # Buttons, barriers, platforms, force fields and toys.
    "exploding_wall": [(lambda x, y: box(x, y, 0, 0, 0.9, 0.97, 0.03), (0.55, 0.45, 0.4)),
                       (lambda x, y: union(*[box(x, y, cx, cy, 0.38, 0.2, 0.02)
                                             for cx, cy in ((-0.42, 0.7), (0.42, 0.7), (0, 0.25), (-0.42, -0.2),
                                                            (0.42, -0.2), (0, -0.65))]), (0.7, 0.6, 0.52)),
                       (lambda x, y: max(abs(y - 0.6 * x) - 0.04, box(x, y, 0.1, 0, 0.5, 0.6)), (0.2, 0.15, 0.12))],
    "vanishing_floor": [(lambda x, y: box(x, y, 0, 0, 0.98, 0.45, 0.1), (0.55, 0.5, 0.75)),
                        (lambda x, y: union(*[circle(x, y, cx, 0, 0.09) for cx in (-0.6, -0.2, 0.2, 0.6)]),
                         (0.85, 0.8, 1.0))],
    "bounce_pad": [(lambda x, y: box(x, y, 0, -0.7, 0.95, 0.25, 0.08), (0.3, 0.3, 0.35)),
                   (lambda x, y: union(max(abs(y + 0.2 - 0.35 * math.sin(x * 12)) - 0.08, box(x, y, 0, -0.2, 0.8, 0.4))),
                    (0.9, 0.85, 0.2)),
                   (lambda x, y: triangle(x, y, -0.3, 0.35, 0.3, 0.35, 0, 0.85), (0.35, 0.85, 0.4))],
    "bumper": [(lambda x, y: circle(x, y, 0, 0, 0.95), (0.9, 0.3, 0.55)),
               (lambda x, y: circle(x, y, 0, 0, 0.6), (1.0, 0.6, 0.75)),
               (lambda x, y: circle(x, y, -0.15, 0.15, 0.2), (1, 0.9, 0.95))],
    "booster": [(lambda x, y: box(x, y, 0, 0, 0.97, 0.5, 0.1), (0.15, 0.35, 0.6)),
                (lambda x, y: union(triangle(x, y, -0.7, 0.35, -0.7, -0.35, -0.15, 0),
                                    triangle(x, y, -0.05, 0.35, -0.05, -0.35, 0.5, 0)), (0.4, 0.9, 1.0))],
    "roof": [(lambda x, y: box(x, y, 0, 0, 0.98, 0.4, 0.05), (0.35, 0.3, 0.25)),
             (lambda x, y: union(*[box(x, y, cx, -0.3, 0.05, 0.12) for cx in (-0.75, -0.45, -0.15, 0.15, 0.45, 0.75)]),
              (0.75, 0.65, 0.45))],
    "spark": [(lambda x, y: circle(x, y, 0, 0, 0.9), (1.0, 0.6, 0.15, 0.35)),
              (lambda x, y: circle(x, y, 0, 0, 0.55), (1.0, 0.8, 0.3, 0.7)),
              (lambda x, y: circle(x, y, 0, 0, 0.25), (1.0, 1.0, 0.8))],
}

# Particles are drawn without the outline, so they read as glow.
NO_OUTLINE = {"spark"}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in sorted(SPRITES.items()):
        write_rgba(os.path.join(OUT, name + ".png"), SIZE, SIZE, sprite(layers, 0.0 if name in NO_OUTLINE else 0.07))
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump({"pixelsPerUnit": SIZE, "pivot": [0.5, 0.5]}, f)
            f.write("\n")
    print("wrote %d sprites into %s" % (len(SPRITES), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
