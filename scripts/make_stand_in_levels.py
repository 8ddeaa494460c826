#!/usr/bin/env python3
"""Writes the stand-in levels into assets/scenes/stand-in-levels/: the main levels "W1L1".."W9L10",
the companion pack "LP1L1".."LP1L30" and the reset pack "LP2L1".."LP2L10".

Every stand-in is the same small room: the player on the left, the exit on the right, the loading
cover. The six cinematic levels place the room where their cinematic's glide points are and put
the cinematic's trigger between the cat and the door. They let the level-to-level roads run until
the real levels replace them; delete the folder (or rerun with --remove) when they do.
"""
import json
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "stand-in-levels"
GREY = [0.3, 0.33, 0.4, 1]

# Scene: (trigger name, room centre); the room's floor lies under the cinematic's first point.
CINEMATICS = {
    "W2L1": ("Cinematic Trigger", (84.07, 4.5)),
    "W4L1": ("Steam Ring", (68.6, -5.5)),
    "W6L1": ("Cinematic Trigger", (23.5, -3.05)),
    "W7L1": ("Steam Ring Loss", (84.5, 64.29)),
    "W8L1": ("Cinematic Trigger", (142.8, 5.95)),
    "W9L1": ("Cinematic Trigger", (138.5, 35.78)),
}


def block(name, tag, position, scale):
    return {
        "name": name,
        "tag": tag,
        "static": True,
        "position": position,
        "scale": scale,
        "components": [
            {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "SpriteRenderer", "sprite": "Square", "color": GREY, "sortingOrder": 10},
        ],
    }


def room(cx, cy, camera_size=3.0):
    return [
        {
            "name": "Main Camera",
            "position": [cx, cy - 0.6 + (camera_size - 3.0), -10],
            "components": [
                {
                    "type": "Camera",
                    "projection": "Orthographic",
                    "orthographicSize": camera_size,
                    "backgroundColor": [0.12, 0.13, 0.2, 1],
                }
            ],
        },
        {"template": "Loading Cover", "name": "Loading Cover"},
        block("Floor", "Floor", [cx, cy - 3, 0], [12, 1, 1]),
        block("Wall Left", "Wall", [cx - 5.5, cy + 1.5, 0], [1, 10, 1]),
        block("Wall Right", "Wall", [cx + 5.5, cy + 1.5, 0], [1, 10, 1]),
    ]


def cat_level(door, cx=0.0, cy=0.0, camera_size=3.0):
    objects = [{"template": "Level HUD", "name": "Canvas"}, {"template": "EventSystem", "name": "EventSystem"}]
    objects += room(cx, cy, camera_size)
    objects.append({"template": door, "name": door, "position": [cx + 4.2, cy - 2.0, 0]})
    objects.append({"template": "Cat", "name": "Cat", "position": [cx - 3.8, cy - 2.1, 0]})
    return objects


def cinematic_level(trigger, centre):
    cx, cy = centre
    objects = cat_level("Exit Door", cx, cy, camera_size=4.5)
    objects += [
        {"template": "Cinematic Edges", "name": "Cinematic Edges"},
        {"name": "Health"},
        {
            "name": trigger,
            "position": [cx - 1.0, cy - 1.5, 0],
            "components": [
                {"type": "BoxCollider2D", "size": [0.6, 3], "isTrigger": True},
                {"type": "SpriteRenderer", "sprite": "level/star", "color": [1, 1, 1, 0.6], "sortingOrder": 4},
                {"type": "AudioSource", "clip": "music/cinematic", "playOnCreate": False},
                {"type": "Cinematic"},
            ],
        },
    ]
    if trigger == "Steam Ring":
        objects.append({"name": "Companion", "position": [cx + 5.0, cy + 2.0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "level/companion", "sortingOrder": 6}]})
    return objects


def companion_level(number):
    objects = [{"template": "Level HUD", "name": "Canvas"}, {"template": "EventSystem", "name": "EventSystem"}]
    objects += room(0.0, 0.0)
    objects += [
        {"template": "Real Companion", "name": "Real Companion", "position": [-3.8, -2.2, 0]},
        {"template": "Real Companion Timer", "name": "Real Companion Timer", "parent": "Canvas"},
    ]
    if number == 30:
        objects.append({"template": "Pack End", "name": "Pack End", "position": [4.2, -2.1, 0]})
    else:
        objects.append({"template": "LP1 Exit Door", "name": "LP1 Exit Door", "position": [4.2, -2.0, 0]})
    return objects


def reset_level(number):
    objects = cat_level("LP2 Exit Door")
    if number == 1:
        objects.append({
            "name": "Goodbye Canvas",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 110}],
            "children": [{
                "name": "Goodbye Text",
                "components": [
                    {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [1000, 120]},
                    {"type": "Text", "text": "Goodbye.", "fontSize": 48, "alignment": "middleCenter",
                     "color": [1, 1, 1, 0], "raycastTarget": False},
                ],
            }],
        })
    return objects


def main_level_look(objects):
    """The world's tint on the room's floor and walls, and the level's title at the top."""
    for o in objects:
        if o.get("name") in ("Floor", "Wall Left", "Wall Right"):
            o["components"].append({"type": "ColorChanger"})
    objects.append({
        "name": "Level Title Canvas",
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5}],
        "children": [{
            "name": "Level Title",
            "components": [
                {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -60],
                 "sizeDelta": [600, 80]},
                {"type": "Text", "text": "", "fontSize": 40, "alignment": "middleCenter", "color": [1, 1, 1, 1],
                 "raycastTarget": False},
                {"type": "LevelIntroText"},
            ],
        }],
    })
    return objects


def write(name, objects):
    (OUT / f"{name}.json").write_text(json.dumps({"objects": objects}, indent=1) + "\n")


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    if "--remove" in sys.argv[1:]:
        return
    OUT.mkdir(parents=True)
    for world in range(1, 10):
        for number in range(1, 11):
            name = f"W{world}L{number}"
            if name in CINEMATICS:
                write(name, main_level_look(cinematic_level(*CINEMATICS[name])))
            else:
                write(name, main_level_look(cat_level("Exit Door")))
    for number in range(1, 31):
        write(f"LP1L{number}", companion_level(number))
    for number in range(1, 11):
        write(f"LP2L{number}", reset_level(number))


if __name__ == "__main__":
    main()
