#!/usr/bin/env python3
"""Writes the backdrop of every world: the template "Backdrop N" (assets/templates/world_look/)
that each level of world N gets behind its tiles, with its materials "Backdrop N Far" (which draws
the sky above its ridge) and "Backdrop N Near" (assets/materials/), and the fog colours of "World Fog".

The backdrop is the first thing a level's camera draws: the sky with both bands in one opaque pass
over the whole picture (shaders "SilhouetteSky<Far><Near>", written here), then the decorations.
A backdrop is a sky gradient behind the play plane, two bands of silhouettes at depth (so the
perspective camera moves them at their own rate) and the turning and breathing decorations in the
near band, faint, darker and less saturated than the world's tint so the play plane stays the
brightest band.
The colours follow each world's tint; edit WORLDS and rerun. Only the standard library is used.
"""
import colorsys
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TEMPLATES = os.path.join(ROOT, "templates", "world_look")
MATERIALS = os.path.join(ROOT, "materials")

# The world tints (the tint table of the world look) and each world's mood: sky value at the top
# and at the horizon, the silhouette styles of the far and the near band (0 hills, 1 peaks,
# 2 towers, 3 tree tops) and how many bumps a unit they have.
WORLDS = {
    "1": dict(tint=(0.1019608, 0.6470588, 0.8666667), top=0.10, bottom=0.24, far=(1, 0.09), near=(0, 0.16)),
    "2": dict(tint=(0.2412414, 0.748, 0.7132353), top=0.09, bottom=0.22, far=(0, 0.07), near=(3, 0.35)),
    "3": dict(tint=(0.07, 0.794, 0.345), top=0.08, bottom=0.21, far=(0, 0.06), near=(3, 0.45)),
    "4": dict(tint=(0.383, 0.853, 0.201), top=0.09, bottom=0.24, far=(1, 0.08), near=(0, 0.2)),
    "5": dict(tint=(0.527, 0.33, 0.735), top=0.05, bottom=0.14, far=(2, 0.22), near=(1, 0.12)),
    "6": dict(tint=(0.875, 0.29, 0.29), top=0.05, bottom=0.15, far=(1, 0.07), near=(2, 0.3)),
    "7": dict(tint=(0.941, 0.443, 0.277), top=0.06, bottom=0.17, far=(0, 0.05), near=(1, 0.14)),
    "8": dict(tint=(0.528, 0.779, 0.287), top=0.08, bottom=0.22, far=(3, 0.25), near=(0, 0.18)),
    "9": dict(tint=(0.35, 0.35, 0.45), top=0.02, bottom=0.05, far=(2, 0.2), near=(1, 0.1)),
    "LP1": dict(tint=(1.0, 0.517, 0.0), top=0.07, bottom=0.18, far=(0, 0.06), near=(3, 0.3)),
}

# The silhouette styles by number; the backdrop's shader is "SilhouetteSky<Far><Near>" (the ridge
# style is chosen when a shader is built: the software renderer works out every side of a branch).
STYLES = ["Hills", "Peaks", "Towers", "Trees"]
SHADERS = os.path.join(ROOT, "shaders")


def sky_shader(w):
    return "SilhouetteSky%s%s" % (STYLES[w["far"][0]], STYLES[w["near"][0]])


def write_shaders():
    """One shader for each pair of styles the worlds use; the others are removed."""
    wanted = {}
    for w in WORLDS.values():
        wanted[sky_shader(w) + ".glsl"] = (w["far"][0], w["near"][0])
    for name in os.listdir(SHADERS):
        if name.startswith("Silhouette") and name not in wanted:
            os.remove(os.path.join(SHADERS, name))
    for name, (far, near) in sorted(wanted.items()):
        with open(os.path.join(SHADERS, name), "w") as f:
            f.write("// A backdrop's sky and bands, the far ridge %s, the near %s (see include/silhouette_sky.glsl;\n"
                    "// written by scripts/make_backdrops.py).\n#define RIDGE %d\n#define RIDGE_NEAR %d\n"
                    "#include \"include/silhouette_sky.glsl\"\n" % (STYLES[far].lower(), STYLES[near].lower(), far, near))


def shade(rgb, saturation, value):
    """The colour of hue `rgb` with its saturation scaled and its value set."""
    h, s, _ = colorsys.rgb_to_hsv(*rgb)
    r, g, b = colorsys.hsv_to_rgb(h, min(1.0, s * saturation), value)
    return [round(r, 3), round(g, 3), round(b, 3), 1]


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def band(name, z, material, colour, height, base, order):
    """A silhouette band: 4000 wide, `height` units high, its bottom `base` below the map's floor."""
    return {"name": name, "position": [0, height / 2 - base, z], "scale": [4000, height, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "level/tile", "material": material,
                            "color": colour, "sortingOrder": order}]}


def decoration(template, x, y, z, colour, scale, extra=None):
    o = {"template": template, "position": [x, y, z], "scale": [scale, scale, 1],
         "components": [{"type": "SpriteRenderer", "color": colour, "sortingOrder": -130}]}
    if extra:
        o["components"].append(extra)
    return o


def backdrop(key, w):
    tint = w["tint"]
    sky_top = shade(tint, 0.6, w["top"] * 1.2)
    sky_bottom = shade(tint, 0.5, w["bottom"])
    far = shade(tint, 0.5, w["bottom"] * 0.85)
    near = shade(tint, 0.55, w["bottom"] * 0.65)
    deco = shade(tint, 0.4, min(0.45, w["bottom"] * 1.7))
    deco[3] = 0.55
    # The sky and both bands are drawn in one opaque pass by the far band's quad, tall enough for
    # every view, its floor line 40 of its 140 units up; the near band 9 units high lies at depth 6,
    # its bottom a unit below the map's floor (a picture-wide layer costs the software renderer
    # about a millisecond, so they share one).
    floor_line, far_z, far_height = 40 / 140, 15, 140
    near_z, near_height, near_bottom = 6, 9, -1
    write(os.path.join(MATERIALS, "Backdrop %s Far.json" % key),
          {"shader": sky_shader(w), "vectors": {"_Shape": [0.064, w["far"][1], 0, floor_line],
                                                "_NearBand": [near_z - far_z, 40 + near_bottom, near_height, far_height],
                                                "_NearShape": [0.5, w["near"][1], 0, 0.45]},
           "colors": {"_Top": sky_top, "_Bottom": sky_bottom, "_NearColor": near}})
    for stale in ("Backdrop %s Sky.json" % key, "Backdrop %s Near.json" % key):
        if os.path.exists(os.path.join(MATERIALS, stale)):
            os.remove(os.path.join(MATERIALS, stale))
    children = [band("Far Band", far_z, "Backdrop %s Far" % key, far, far_height, 40, -140)]
    # The decorations along the near band, a few screens apart, repeated over the longest level.
    decorations = []
    for i, x in enumerate(range(-40, 560, 26)):
        kind = i % 4
        y = 3.5 + (i * 7 % 5) * 0.6
        if kind == 0:
            decorations.append(decoration("Rotator", x, y, 5, deco, 2.4, None))
        elif kind == 1:
            # The breathing circle sets its own scale; its parent makes it large.
            decorations.append({"name": "Breath %d" % i, "position": [x, y, 5], "scale": [7, 7, 1],
                                "children": [decoration("Breathing Circle", 0, 0, 0, deco, 1,
                                                        None) | {"name": "Breathing Circle"}]})
        elif kind == 2:
            decorations.append(decoration("Spinner", x, y + 1, 5, deco, 2.0))
        else:
            decorations.append(decoration("Spinner 3D", x, y, 5, deco, 1.8))
        tile = decoration("Wall Decoration", x + 13, y - 1.5, 5, deco, 1.4)
        tile["components"][0]["sprite"] = "RoundedSquare"
        decorations.append(tile)
    for d in decorations:
        d.setdefault("name", d.get("template", "Decoration"))
    write(os.path.join(TEMPLATES, "Backdrop %s.json" % key),
          {"name": "Backdrop", "children": children + decorations})
    return sky_bottom


def main():
    write_shaders()
    fog_path = os.path.join(TEMPLATES, "World Fog.json")
    with open(fog_path) as f:
        fog = json.load(f)
    for c in fog["components"]:
        # The packs keep the designer's fog colour: a dark haze like the worlds'.
        if c.get("type") == "SpriteRenderer":
            c["color"] = [0.12, 0.13, 0.18, 0.2]
    for key, w in WORLDS.items():
        horizon = backdrop(key, w)
        if key.isdigit():
            # The fog takes the horizon's colour, a little lighter: a haze over the backdrop that
            # keeps it darker than the play plane.
            haze = shade(w["tint"], 0.4, min(1.0, w["bottom"] * 1.1))
            for c in fog["components"]:
                if c.get("type") == "FogScript":
                    c["world%sColor" % key] = haze
    write(fog_path, fog)


if __name__ == "__main__":
    main()
