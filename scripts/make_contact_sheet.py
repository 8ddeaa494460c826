#!/usr/bin/env python3
"""Takes one mid-level screenshot of every world and of both packs from the real game, in the blob
look, and puts them on a contact sheet: docs/images/worlds.png, with its greyscale twin
docs/images/worlds-grey.png (the look must read without colour: what kills, what is ground).

  scripts/make_contact_sheet.py [--game build/release/app/game] [--shots DIR]

Each shot plays the level's own solution from a fresh save with the first start's settings (the
blob look) to a moment chosen below, where hazards are in view. --shots keeps the full-size
screenshots in DIR. Only the standard library is used (PNG read and written here).
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_rgba  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# (label, level, frame of its solution to stop at): a moment with the world's hazards in view.
SHOTS = [
    ("World 1", "W1L9", 420), ("World 2", "W2L8", 260), ("World 3", "W3L1", 250),
    ("World 4", "W4L3", 420), ("World 5", "W5L7", 200), ("World 6", "W6L7", 300),
    ("World 7", "W7L3", 360), ("World 8", "W8L8", 300), ("World 9", "W9L7", 360),
    ("Companion pack", "LP1L7", 240), ("Reset pack", "LP2L3", 300),
]
COLUMNS = 3
SCALE = 3  # each shot at a third of its size


def read_png(path):
    """RGBA rows of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("%s: only 8-bit RGB or RGBA" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def shoot(game, level, frame, out):
    solution = None
    for dirpath, _, files in os.walk(os.path.join(ROOT, "assets", "levels")):
        if level + ".solution" in files:
            solution = os.path.join(dirpath, level + ".solution")
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "config")
        os.makedirs(config)
        # The first start's settings as far as the look goes: the blob look, fog and lava sparks.
        with open(os.path.join(config, "settings.json"), "w") as f:
            json.dump({"UseMetaballs": 1, "FogSetting": 1, "LavaFogSetting": 1, "BloomSetting": 1}, f)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        args = [game, "--headless", "--config-dir", config, "--data-dir", os.path.join(tmp, "data"),
                "--scene", level, "--frames", str(frame), "--screenshot", out]
        if solution:
            args[2:2] = ["--input-script", solution]
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "game"))
    ap.add_argument("--shots", default=None)
    opts = ap.parse_args()
    shots_dir = opts.shots or tempfile.mkdtemp()
    os.makedirs(shots_dir, exist_ok=True)
    tiles = []
    for label, level, frame in SHOTS:
        path = os.path.join(shots_dir, "%s.png" % level)
        shoot(opts.game, level, frame, path)
        tiles.append(read_png(path))
        print(path)
    tw, th = tiles[0][0] // SCALE, tiles[0][1] // SCALE
    gap = 6
    rows_n = (len(tiles) + COLUMNS - 1) // COLUMNS
    w, h = COLUMNS * tw + (COLUMNS + 1) * gap, rows_n * th + (rows_n + 1) * gap
    sheet = bytearray([18, 18, 22, 255] * (w * h))
    for k, (width, height, bpp, rows) in enumerate(tiles):
        ox = gap + (k % COLUMNS) * (tw + gap)
        oy = gap + (k // COLUMNS) * (th + gap)
        for y in range(th):
            src = rows[min(height - 1, y * SCALE + SCALE // 2)]
            base = ((oy + y) * w + ox) * 4
            for x in range(tw):
                s = min(width - 1, x * SCALE + SCALE // 2) * bpp
                sheet[base + x * 4:base + x * 4 + 3] = src[s:s + 3]
    out = os.path.join(ROOT, "docs", "images")
    os.makedirs(out, exist_ok=True)
    write_rgba(os.path.join(out, "worlds.png"), w, h, bytes(sheet))
    grey = bytearray(sheet)
    for i in range(0, len(grey), 4):
        v = int(0.2126 * grey[i] + 0.7152 * grey[i + 1] + 0.0722 * grey[i + 2] + 0.5)
        grey[i:i + 3] = bytes((v, v, v))
    write_rgba(os.path.join(out, "worlds-grey.png"), w, h, bytes(grey))
    print(os.path.join(out, "worlds.png"))
    print(os.path.join(out, "worlds-grey.png"))


if __name__ == "__main__":
    main()
