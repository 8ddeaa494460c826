#!/usr/bin/env python3
"""Writes the stand-in main levels "W1L1".."W9L10" into assets/scenes/stand-in-levels/.

Every stand-in is the same small room: the cat on the left, the exit door on the right, the
level HUD, the loading cover. They let the level-to-level road run until the real levels
replace them; delete the folder (or rerun with --remove) when they do.
"""
import json
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "stand-in-levels"


def block(name, tag, position, scale, color):
    return {
        "name": name,
        "tag": tag,
        "static": True,
        "position": position,
        "scale": scale,
        "components": [
            {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "SpriteRenderer", "sprite": "Square", "color": color, "sortingOrder": 10},
        ],
    }


def level():
    grey = [0.3, 0.33, 0.4, 1]
    return {
        "objects": [
            {
                "name": "Main Camera",
                "position": [0, -0.6, -10],
                "components": [
                    {
                        "type": "Camera",
                        "projection": "Orthographic",
                        "orthographicSize": 3,
                        "backgroundColor": [0.12, 0.13, 0.2, 1],
                    }
                ],
            },
            {"template": "Level HUD", "name": "Canvas"},
            {"template": "EventSystem", "name": "EventSystem"},
            {"template": "Loading Cover", "name": "Loading Cover"},
            block("Floor", "Floor", [0, -3, 0], [12, 1, 1], grey),
            block("Wall Left", "Wall", [-5.5, 0.5, 0], [1, 8, 1], grey),
            block("Wall Right", "Wall", [5.5, 0.5, 0], [1, 8, 1], grey),
            {"template": "Exit Door", "name": "Exit Door", "position": [4.2, -2.0, 0]},
            {"template": "Cat", "name": "Cat", "position": [-3.8, -2.1, 0]},
        ]
    }


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    if "--remove" in sys.argv[1:]:
        return
    OUT.mkdir(parents=True)
    for world in range(1, 10):
        for number in range(1, 11):
            path = OUT / f"W{world}L{number}.json"
            path.write_text(json.dumps(level(), indent=1) + "\n")


if __name__ == "__main__":
    main()
