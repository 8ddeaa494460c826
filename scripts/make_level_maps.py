#!/usr/bin/env python3
"""Draws every level file under assets/levels/ whole, one PNG per level, for looking at layouts.

    scripts/make_level_maps.py [OUT_DIR] [NAME ...]     (default OUT_DIR: build/level-maps)

Each map cell becomes a square of 8 pixels: solid tiles in their legend colour, the cat green,
the exit door orange, checkpoints blue, template placements in a colour of their own with the
placement's first letter, and the objects of the "objects" list as crosses; an object written
out with a scale and a sprite colour (a shelf, a roof, a strip) is drawn as its box.
"""
import json
import pathlib
import sys

from pngfile import write_rgba

ROOT = pathlib.Path(__file__).resolve().parent.parent
CELL = 8
ROLE_COLOURS = {"cat": (60, 220, 90), "hero": (90, 190, 250), "door": (240, 150, 40), "checkpoint": (70, 140, 255)}
SKY = (22, 24, 36)


def template_colour(name):
    # Hazards read red, the rest get a steady colour from their name.
    lowered = name.lower()
    if any(w in lowered for w in ("spike", "lava", "fire", "flame", "enemy", "crusher", "falling")):
        return (230, 50, 50)
    h = sum(ord(c) * 31 ** i for i, c in enumerate(name)) & 0xFFFFFF
    return (120 + (h & 0x7F), 120 + ((h >> 8) & 0x7F), 120 + ((h >> 16) & 0x7F))


def draw(level, out):
    rows = level["map"]
    legend = level.get("legend", {})
    w = max(len(r) for r in rows) * CELL
    h = len(rows) * CELL
    px = bytearray(bytes(SKY + (255,)) * (w * h))

    def fill(x0, y0, size, colour, inset=0):
        for y in range(y0 + inset, y0 + size - inset):
            for x in range(x0 + inset, x0 + size - inset):
                if 0 <= x < w and 0 <= y < h:
                    i = (y * w + x) * 4
                    px[i:i + 4] = bytes(colour) + b"\xff"

    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in ". ":
                continue
            entry = legend.get(ch)
            x, y = c * CELL, r * CELL
            if isinstance(entry, str):
                fill(x, y, CELL, ROLE_COLOURS.get(entry, (255, 0, 255)), 1)
            elif isinstance(entry, dict) and "solid" in entry:
                colour = [int(max(0, min(1, v)) * 255) for v in entry.get("color", [0.3, 0.33, 0.4, 1])[:3]]
                fill(x, y, CELL, colour)
            elif isinstance(entry, dict) and "template" in entry:
                fill(x, y, CELL, template_colour(entry["template"]), 1)
            else:
                fill(x, y, CELL, (255, 0, 255))
    tile = level.get("tile", 1.0)
    ox, oy = level.get("origin", [0, 0])
    for o in level.get("objects", []):
        pos = o.get("position")
        if not pos:
            continue
        sprite = next((c for c in o.get("components", []) if c.get("type") == "SpriteRenderer"), None)
        if "template" not in o and "scale" in o and sprite and "color" in sprite:
            sx, sy = o["scale"][0], o["scale"][1]
            colour = [int(max(0, min(1, v)) * 255) for v in sprite["color"][:3]]
            x0 = int((pos[0] - sx / 2 - ox) / tile * CELL)
            x1 = int((pos[0] + sx / 2 - ox) / tile * CELL)
            y0 = int((len(rows) - (pos[1] + sy / 2 - oy) / tile) * CELL)
            y1 = int((len(rows) - (pos[1] - sy / 2 - oy) / tile) * CELL)
            for y in range(y0, max(y1, y0 + 1)):
                for x in range(x0, max(x1, x0 + 1)):
                    fill(x, y, 1, colour)
            continue
        c = int((pos[0] - ox) / tile)
        r = len(rows) - 1 - int((pos[1] - oy) / tile)
        colour = template_colour(o.get("template", o.get("name", "")))
        for d in range(-3, 4):
            fill(c * CELL + CELL // 2 + d, r * CELL + CELL // 2, 1, colour)
            fill(c * CELL + CELL // 2, r * CELL + CELL // 2 + d, 1, colour)
    write_rgba(out, w, h, px)


def main():
    args = sys.argv[1:]
    out_dir = pathlib.Path(args.pop(0)) if args and not args[0].startswith(("W", "LP")) else ROOT / "build" / "level-maps"
    wanted = set(args)
    out_dir.mkdir(parents=True, exist_ok=True)
    for path in sorted((ROOT / "assets" / "levels").rglob("*.level")):
        if wanted and path.stem not in wanted:
            continue
        draw(json.loads(path.read_text()), out_dir / (path.stem + ".png"))
        print(out_dir / (path.stem + ".png"))


if __name__ == "__main__":
    main()
