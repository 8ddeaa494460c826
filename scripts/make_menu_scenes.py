#!/usr/bin/env python3
"""Writes the start-up and menu scenes: "Boot", "Plain Boot", "Intro" and "Main Menu"
(assets/scenes/menus/). Rerun after changing this file; the scene files are its output."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes", "menus")

BOLD = "DejaVuSans-Bold"
REGULAR = "DejaVuSans"

# Colours of the menu.
INK = [0.96, 0.94, 0.90, 1]          # text on dark
DIM_INK = [0.72, 0.74, 0.82, 1]
PANEL = [0.11, 0.12, 0.20, 1]         # panels and cards are opaque: nothing behind shows through
BUTTON_COLORS = {
    "normal": [0.20, 0.23, 0.36, 0.95],
    "selected": [0.98, 0.60, 0.20, 1.0],   # the focus: warm orange, unmistakable
    "pressed": [0.80, 0.44, 0.12, 1.0],
    "disabled": [0.30, 0.30, 0.34, 0.55],
}
# A control whose face shows its state (a toggle) shows the focus as a frame around the face.
FRAME_COLORS = {
    "normal": [1, 1, 1, 0],
    "selected": BUTTON_COLORS["selected"],
    "pressed": BUTTON_COLORS["pressed"],
    "disabled": [1, 1, 1, 0],
}


def rect(size, anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (1, 1))


def obj(name, components=(), children=(), position=(0, 0), oid=None, active=True, scale=None):
    o = {"name": name, "id": oid or name, "position": [position[0], position[1], 0], "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = list(scale)
    return o


def text(name, value, size, position=(0, 0), box=(600, 60), font=REGULAR, color=INK, align="middleCenter",
         oid=None, enabled=True, wrap=True):
    t = {"type": "Text", "text": value, "fontSize": size, "font": font, "alignment": align, "color": color,
         "raycastTarget": False, "wrap": wrap}
    if not enabled:
        t["enabled"] = False
    return obj(name, [rect(box), t], position=position, oid=oid)


def call(method, target="Canvas", type_="TitleScreen", argument=None):
    c = {"target": target, "type": type_, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, label, position, size=(280, 46), font_size=24, on_click=(), nav=None, oid=None, interactable=True,
           label_name=None, active=True):
    b = {"type": "Button", "colors": BUTTON_COLORS, "onClick": list(on_click)}
    if nav:
        b["navigation"] = dict(nav, mode="explicit")
    if not interactable:
        b["interactable"] = False
    oid = oid or name
    label_obj = text(label_name or (name + " Label"), label, font_size, box=size, font=BOLD,
                     oid=oid + "/label")
    return obj(name, [rect(size), {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]}, b],
               [label_obj], position, oid=oid, active=active)


def panel(name, children, y, oid=None, components=()):
    return obj(name, [rect((1280, 720))] + list(components), children, (0, y), oid=oid)


def card(name, size, position, children=(), color=PANEL, oid=None, scale=None):
    return obj(name, [rect(size), {"type": "Image", "color": color, "raycastTarget": False}],
               children, position, oid=oid, scale=scale)


def camera(background):
    return {"name": "Main Camera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "projection": "Orthographic", "orthographicSize": 5, "backgroundColor": background}]}


def write(name, objects):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- boot scenes

def boot_scenes():
    write("Boot", [
        camera([0, 0, 0, 1]),
        {"name": "This is not Steam", "components": [{"type": "SteamScript"}, {"type": "SteamScriptConverter"}]},
    ])
    write("Plain Boot", [
        camera([0, 0, 0, 1]),
        {"name": "Boot Loader", "components": [{"type": "BootToIntro"}]},
    ])


# ---------------------------------------------------------------- intro

def cat_logo(prefix, centre, radius, body, color):
    """Nine round bodies: eight in a ring around one, with two ears."""
    import math
    parts = [obj(prefix + " Ear Left", [rect((body * 1.3, body * 1.3)),
                                         {"type": "Image", "sprite": "Triangle", "color": color,
                                          "raycastTarget": False}],
                 position=(centre[0] - radius * 0.75, centre[1] + radius * 1.05)),
             obj(prefix + " Ear Right", [rect((body * 1.3, body * 1.3)),
                                          {"type": "Image", "sprite": "Triangle", "color": color,
                                           "raycastTarget": False}],
                 position=(centre[0] + radius * 0.75, centre[1] + radius * 1.05))]
    for i in range(8):
        a = math.pi / 2 + i * math.pi / 4
        parts.append(obj("%s Body %d" % (prefix, i + 1),
                         [rect((body, body)), {"type": "Image", "sprite": "Circle", "color": color,
                                               "raycastTarget": False}],
                         position=(round(centre[0] + radius * math.cos(a), 2),
                                   round(centre[1] + radius * math.sin(a), 2))))
    parts.append(obj(prefix + " Body 0", [rect((body * 1.5, body * 1.5)),
                                          {"type": "Image", "sprite": "Circle", "color": color,
                                           "raycastTarget": False}], position=centre))
    return parts


def intro():
    logo = obj("Logo", [rect((700, 420)), {"type": "LogoScript"}],
               cat_logo("Logo", (0, 70), 62, 46, [0.98, 0.62, 0.22, 1]) + [
                   text("Logo Title", "Nine Lives", 72, (0, -80), (700, 100), BOLD),
                   text("Logo Studio", "a small studio game", 24, (0, -140), (700, 40), REGULAR, DIM_INK)],
               position=(0, 20))
    cover = obj("Cover", [stretch(), {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                          {"type": "ScreenFade"}])
    fade_away = obj("Fade Away", [stretch(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}])
    loading = text("Text", "Loading...", 28, (-40, 40), (300, 50), REGULAR, DIM_INK, "lowerRight", enabled=False)
    loading["components"][0] = rect((300, 50), (1, 0), (1, 0), (1, 0))
    write("Intro", [
        camera([0.06, 0.06, 0.10, 1]),
        {"template": "EventSystem", "name": "EventSystem"},
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
            [logo, cover, fade_away, loading]),
    ])


# ---------------------------------------------------------------- main menu

def nav(up=None, down=None, left=None, right=None):
    n = {}
    for k, v in (("up", up), ("down", down), ("left", left), ("right", right)):
        if v:
            n[k] = v
    return n


def title_panel():
    order = ["Start Button", "Extras Button", "Settings Button", "Credits Button", "Exit Button"]
    labels = {"Start Button": "Start", "Extras Button": "Extras", "Settings Button": "Settings",
              "Credits Button": "Credits", "Exit Button": "Exit"}
    handlers = {"Start Button": "StartButton", "Extras Button": "ExtrasButtonFunctionActivationFunction",
                "Settings Button": "SettingsButtonFunctionActivationFunction",
                "Credits Button": "CreditsButtonFunctionActivationFunction", "Exit Button": "ExitButton"}
    ys = {"Start Button": 40, "Extras Button": -25, "Settings Button": -75, "Credits Button": -125,
          "Exit Button": -175}
    buttons = []
    for i, name in enumerate(order):
        big = name == "Start Button"
        buttons.append(button(name, labels[name], (0, ys[name]), (320, 56) if big else (280, 44),
                              30 if big else 22, [call(handlers[name])] if handlers[name] else [],
                              nav(up=order[i - 1] if i > 0 else None,
                                  down=order[i + 1] if i + 1 < len(order) else None)))
    links = obj("Social Buttons Parent", [rect((200, 44))], [
        button("Chat Link Button", "Chat", (-66, 0), (60, 36), 14, [call("DiscordButton")]),
        button("Social Link Button", "Follow", (0, 0), (60, 36), 14, [call("TwitterButton")]),
        button("Blog Link Button", "Blog", (66, 0), (60, 36), 14, [call("TumblrButton")]),
    ], position=(0, -8))
    sections = [
        card("Section 1", (200, 76), (-330, -285), [text("Section 1 Text", "Community", 14, (0, 24), (200, 22),
                                                         REGULAR, DIM_INK), links]),
        card("Section 2", (180, 76), (-110, -285), [text("Section 2 Text", "90 levels\nin nine worlds", 16,
                                                         box=(170, 70))]),
        card("Section 3", (180, 76), (110, -285), [text("Section 3 Text", "one cat,\nnine soft bodies", 16,
                                                        box=(170, 70))]),
        card("Section 4", (180, 76), (330, -285), [text("Section 4 Text", "melt, steam\nand climb", 16,
                                                        box=(170, 70))]),
    ]
    return panel("Title Screen", [
        text("Game Title", "Nine Lives", 104, (0, 215), (1000, 130), BOLD, INK),
        text("Game Tagline", "a puzzle platformer about a very soft cat", 24, (0, 140), (900, 40), REGULAR,
             DIM_INK),
    ] + buttons + sections + [
        text("Menu Hint", "Arrows or stick to move, Return to choose, Escape to go back", 15, (0, -340),
             (900, 26), REGULAR, DIM_INK),
    ], 0)


def credits_panel():
    lines = ("Design, code and art\nthe Nine Lives team\n\n"
             "Built with Box2D, SDL2, OpenGL, OpenAL Soft,\nlibsndfile, nlohmann-json and Dear ImGui\n\n"
             "Thank you for playing.")
    return panel("Credits Screen", [
        card("Credits Card", (760, 520), (0, 10), [
            text("Credits Title", "Credits", 56, (0, 195), (700, 80), BOLD),
            text("Credits Text", lines, 24, (0, 10), (700, 280)),
            button("Credits Back Button", "Back", (0, -200), on_click=[call("CreditsBackButtonFunctionActivationFunction")]),
        ]),
    ], 800)


RESOLUTIONS = ["1280 x 720", "1280 x 800", "1280 x 960", "1280 x 1024", "1440 x 900", "1600 x 900",
               "1600 x 1200", "1680 x 1050", "1920 x 1080", "1920 x 1200", "2048 x 1536", "2560 x 1140",
               "2560 x 1600", "2880 x 1800"]


def settings_call(method):
    return call(method, target="Setting Screen", type_="SettingsScreenScript")


def toggle(name, on, method, position, up=None, down=None, left=None, right=None):
    """A frame (the focus) around a face that keeps its colour, with the check mark on it."""
    return obj(name, [rect((50, 50)), {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]},
                      {"type": "Toggle", "isOn": on, "colors": FRAME_COLORS,
                       "targetGraphic": {"ref": name, "type": "Image"},
                       "checkmark": {"ref": name + "/check", "type": "Image"},
                       "onValueChanged": [settings_call(method)],
                       "navigation": dict(nav(up, down, left, right), mode="explicit")}],
               [obj(name + " Face", [rect((40, 40)), {"type": "Image", "sprite": "RoundedSquare",
                                                      "color": BUTTON_COLORS["normal"][:3] + [1],
                                                      "raycastTarget": False}], oid=name + "/face"),
                obj(name + " Checkmark", [rect((22, 22)), {"type": "Image", "sprite": "Circle", "color": INK,
                                                           "raycastTarget": False}], oid=name + "/check")],
               position)


def slider(name, lo, hi, value, method, position, up=None, down=None, left=None, right=None, width=200):
    return obj(name, [rect((width, 14)), {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]},
                      {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": True, "value": value,
                       "colors": BUTTON_COLORS, "handleRect": name + "/handle",
                       "onValueChanged": [settings_call(method)],
                       "navigation": dict(nav(up, down, left, right), mode="explicit")}],
               [obj(name + " Handle", [rect((24, 24)), {"type": "Image", "sprite": "Circle", "color": INK,
                                                        "raycastTarget": False}], oid=name + "/handle")],
               position)


def settings_panel():
    """Two columns of labelled rows; every control writes its stored key at once."""
    lx, rx = -470, 40        # label x of the two columns
    cx_l, cx_r = -160, 390   # control x of the two columns
    def y(i):
        return 190 - i * 42
    def label(name, value, x, row):
        return text(name, value, 21, (x + 150, y(row)), (300, 38), align="middleLeft")
    left = ["Resolution Dropdown", "Fullscreen Toggle", "Vsync Toggle", "Target FPS Slider",
            "Cat Light Accuracy Slider", "Metaballs Toggle", "Magnets Toggle", "Fog Toggle", "Lava Fog Toggle",
            "Bloom Toggle"]
    right = ["Companion Vignette Toggle", "Companion Bloom Toggle", "Companion Sun Shafts Toggle", "Mute Toggle",
             "Main Volume Slider", "Music Volume Slider", "Menu Animations Toggle"]
    bottom = ["Map Controls", "Privacy Policy Button", "Apply Button"]
    def links(col, i):
        other = right if col is left else left
        up = col[i - 1] if i > 0 else None
        down = col[i + 1] if i + 1 < len(col) else bottom[0]
        side = other[min(i, len(other) - 1)]
        return dict(up=up, down=down, left=side if col is right else None, right=side if col is left else None)
    kids = [text("Settings Title", "Settings", 48, (0, 262), (700, 64), BOLD),
            text("Settings Left Heading", "Display and effects", 18, (lx + 150, 226), (300, 28), BOLD, DIM_INK,
                 "middleLeft"),
            text("Settings Right Heading", "Companion pack, sound and menu", 18, (rx + 150, 226), (400, 28), BOLD,
                 DIM_INK, "middleLeft")]
    rows_l = [("Resolution", None), ("Full screen", "ToggleFullscreen"), ("Vertical sync", "ToggleVsync"),
              ("Frame rate", "UpdateFPSSettings"), ("Light detail", "UpdateLightDetailSetting"),
              ("Blob look of the cat", "ToggleMetaballs"), ("Magnet sparks", "ToggleMagnets"), ("Fog", "ToggleFog"),
              ("Lava fog", "ToggleLavaFog"), ("Bloom", "ToggleBloom")]
    for i, (caption, method) in enumerate(rows_l):
        name = left[i]
        kids.append(label(name.replace(" Dropdown", "").replace(" Toggle", "").replace(" Slider", "") + " Label",
                          caption, lx, i))
        l = links(left, i)
        if name == "Resolution Dropdown":
            kids.append(obj(name, [rect((230, 36)), {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]},
                                   {"type": "Dropdown", "options": RESOLUTIONS, "value": 0, "itemHeight": 30,
                                    "colors": BUTTON_COLORS,
                                    "captionText": {"ref": name + "/caption", "type": "Text"},
                                    "onValueChanged": [settings_call("UpdateWindowSettings")],
                                    "navigation": dict(nav(**l), mode="explicit")}],
                            [text(name + " Caption", RESOLUTIONS[0], 19, box=(220, 36), font=BOLD,
                                  oid=name + "/caption")], (cx_l + 40, y(i))))
        elif name == "Target FPS Slider":
            kids.append(slider(name, 20, 61, 60, method, (cx_l + 20, y(i)), **l, width=170))
            kids.append(text("Target FPS Display Text", "60", 20, (cx_l + 150, y(i)), (70, 36), BOLD))
        elif name == "Cat Light Accuracy Slider":
            kids.append(slider(name, 1, 5, 4, method, (cx_l + 20, y(i)), **l, width=170))
            kids.append(text("Cat Light Accuracy Display Text", "4", 20, (cx_l + 150, y(i)), (70, 36), BOLD))
        else:
            on = name not in ("Fullscreen Toggle", "Vsync Toggle")
            kids.append(toggle(name, on, method, (cx_l - 55, y(i)), **l))
    rows_r = [("Companion vignette", "ToggleCompanionVignette"), ("Companion bloom", "ToggleCompanionBloom"),
              ("Companion sun shafts", "ToggleCompanionSunShafts"), ("Mute everything", "ToggleMute"),
              ("Main volume", "UpdateMainVolumeSetting"), ("Music volume", "UpdateMusicVolumeSetting"),
              ("Menu animations", "ToggleMenuAnimations")]
    for i, (caption, method) in enumerate(rows_r):
        name = right[i]
        kids.append(label(name.replace(" Toggle", "").replace(" Slider", "") + " Label", caption, rx, i))
        l = links(right, i)
        if name in ("Main Volume Slider", "Music Volume Slider"):
            kids.append(slider(name, 0, 100, 100, method, (cx_r + 20, y(i)), **l, width=170))
            kids.append(text(name.replace("Slider", "Display Text"), "100", 20, (cx_r + 150, y(i)), (70, 36), BOLD))
        else:
            kids.append(toggle(name, name != "Mute Toggle", method, (cx_r - 55, y(i)), **l))
    by = -260
    kids += [
        button("Map Controls", "Controls", (-300, by), (220, 44), 20,
               on_click=[call("KeyMappingButtonFunctionActivationFunction")],
               nav=nav(up="Bloom Toggle", right="Privacy Policy Button")),
        button("Privacy Policy Button", "Privacy", (0, by), (220, 44), 20, on_click=[settings_call("PrivacyPolicyButton")],
               nav=nav(up="Bloom Toggle", left="Map Controls", right="Apply Button")),
        button("Apply Button", "Apply", (300, by), (220, 44), 20, on_click=[settings_call("CloseButton")],
               nav=nav(up="Menu Animations Toggle", left="Privacy Policy Button")),
    ]
    return panel("Setting Screen", [card("Settings Card", (1180, 640), (0, 0), kids)], 800,
                 components=[{"type": "SettingsScreenScript",
                              "musicVolumeSelector": {"ref": "Music Volume Slider", "type": "Slider"}}])


BINDING_ROWS = [("Left", "LeftKeyboardKeyCode", "LeftKeyboardKeyCodeSecondary", None),
                ("Right", "RightKeyboardKeyCode", "RightKeyboardKeyCodeSecondary", None),
                ("Jump", "JumpKeyboardKeyCode", "JumpKeyboardKeyCodeSecondary", "JumpButtonController"),
                ("Melt", "LiquidKeyboardKeyCode", "LiquidKeyboardKeyCodeSecondary", "LiquidButtonController"),
                ("Steam", "SteamKeyboardKeyCode", "SteamKeyboardKeyCodeSecondary", "SteamButtonController"),
                ("Switch", "SwitchKeyboardKeyCode", "SwitchKeyboardKeyCodeSecondary", "SwitchButtonController"),
                ("Bomb", "SummonKeyboardKeyCode", "SummonKeyboardKeyCodeSecondary", "SummonButtonController"),
                ("Pause", "PauseKeyboardKeyCode", "PauseKeyboardKeyCodeSecondary", "PauseButtonController")]


def key_bindings_table():
    """The 22 stored bindings, one row per action; KeyBindingsDisplay fills the "<key> Text" cells."""
    columns = [(-290, "Action"), (-130, "Key"), (20, "Second key"), (170, "Controller")]
    kids = [text("Bindings Heading %d" % i, caption, 18, (x, 150), (150, 30), BOLD, DIM_INK)
            for i, (x, caption) in enumerate(columns)]
    for r, (action, key, second, button_key) in enumerate(BINDING_ROWS):
        y = 112 - r * 36
        kids.append(text(action + " Binding Label", action, 20, (columns[0][0], y), (150, 32), font=BOLD))
        for (x, _), k in zip(columns[1:], (key, second, button_key)):
            kids.append(text((k or action + "Stick") + " Text", "" if k else "Stick", 20, (x, y), (150, 32),
                             color=INK if k else DIM_INK))
    return obj("Key Bindings Table", [rect((640, 340))], kids, (-90, 10))


def key_mapping_panel():
    return panel("Key Mapping Screen", [
        card("Key Mapping Card", (1180, 640), (0, 0), [
            text("Key Mapping Title", "Controls", 56, (0, 212), (700, 80), BOLD),
            key_bindings_table(),
            button("Select Keyboard Mappings Button", "Keyboard", (330, 60), (220, 46),
                   nav=nav(down="Select Controller Mappings Button")),
            button("Select Controller Mappings Button", "Controller", (330, 0), (220, 46),
                   nav=nav(up="Select Keyboard Mappings Button", down="Key Mapping Back Button")),
            button("Key Mapping Back Button", "Back", (330, -170), (220, 46),
                   on_click=[call("KeyMappingBackButtonFunctionActivationFunction")],
                   nav=nav(up="Select Controller Mappings Button")),
        ]),
    ], 800, components=[{"type": "KeyBindingsDisplay"}])


def extras_call(method):
    return call(method, target="Extras Screen", type_="ExtrasScreenScript")


def extras_panel():
    tabs = [("Test Levels Button", "Test levels", "SelectTestLevels"),
            ("Unused Music Button", "Unused music", "SelectUnusedMusic"),
            ("Development Notes Button", "Notes", "SelectDevNotes"),
            ("Cat Button", "The cat", "SelectCat"),
            ("Distant Autumn Button", "Distant Autumn", "SelectDistantAutumn"),
            ("Close Extras Screen Button", "Back", None)]
    column = []
    for i, (name, caption, method) in enumerate(tabs):
        click = [extras_call(method)] if method else [call("ExtrasBackButtonFunctionActivationFunction")]
        column.append(button(name, caption, (-380, 150 - i * 56), (240, 46), 20, on_click=click,
                             nav=nav(up=tabs[i - 1][0] if i > 0 else None,
                                     down=tabs[i + 1][0] if i + 1 < len(tabs) else None)))
    def content(name, children):
        return obj(name, [rect((640, 440))], children, (150, 0))
    songs = [button("Play Song %d Button" % n, "Song %d" % n, (-160 + (n - 1) * 106, 40), (96, 44), 18,
                    on_click=[extras_call("PlaySong%d" % n)],
                    nav=nav(left="Play Song %d Button" % (n - 1) if n > 1 else "Unused Music Button",
                            right="Play Song %d Button" % (n + 1) if n < 4 else "Stop Songs Button"))
             for n in range(1, 5)]
    songs.append(button("Stop Songs Button", "Stop", (0, -40), (160, 44), 18, on_click=[extras_call("StopAllSongs")],
                        nav=nav(left="Play Song 4 Button")))
    contents = [
        content("Test Levels Content", [
            text("Test Levels Text", "Two rooms we built to try the cat out.", 22, (0, 120), (600, 60)),
            button("Test Level Game Button", "Test room", (-120, 20), (220, 46), 20,
                   on_click=[extras_call("LoadGameTestLevel")], nav=nav(left="Test Levels Button",
                                                                        right="Test Level Office Button")),
            button("Test Level Office Button", "Office", (120, 20), (220, 46), 20,
                   on_click=[extras_call("LoadOfficeLevel")], nav=nav(left="Test Level Game Button")),
        ]),
        content("Unused Music Content", [text("Unused Music Text", "Tunes that did not make it in.", 22, (0, 120),
                                              (600, 60))] + songs),
        content("Development Notes Content", [text("Development Notes Text",
                                                   "The cat started as one ball. Nine soft bodies held by springs "
                                                   "made it a cat: it squeezes, melts and climbs.", 22, (0, 40),
                                                   (600, 200))]),
        content("Cat Content", cat_logo("Extras Cat", (0, 60), 70, 52, [0.98, 0.62, 0.22, 1]) +
                [text("Cat Text", "Nine bodies, one cat.", 24, (0, -90), (600, 50))]),
        content("Distant Autumn Content", [
            text("Distant Autumn Text", "Distant Autumn: the story of the companion, told in pictures.", 22,
                 (0, 100), (600, 90)),
            button("Story Button", "Read the story", (0, 0), (260, 46), 20, on_click=[extras_call("ReadStory")],
                   nav=nav(left="Distant Autumn Button")),
        ]),
    ]
    script = {"type": "ExtrasScreenScript", "a": {"ref": "extras-songs", "type": "AudioSource"},
              "menuMusic": {"ref": "Menu Music", "type": "AudioSource"},
              "testLevelsContent": "Test Levels Content", "unusedMusicContent": "Unused Music Content",
              "devNotesContent": "Development Notes Content", "catContent": "Cat Content",
              "distantAutumnContent": "Distant Autumn Content",
              "song1": "music/level", "song2": "music/extra2", "song3": "music/extra3",
              "song4": "music/extra4"}
    return panel("Extras Screen", [
        card("Extras Card", (1080, 560), (0, 0), [
            text("Extras Title", "Extras", 48, (0, 235), (700, 64), BOLD)] + column + contents),
        {"name": "Extras Songs", "id": "extras-songs", "components": [{"type": "AudioSource", "playOnCreate": False, "loop": True, "stream": True}]},
    ], 800, components=[script])


def unlock_notification():
    return card("Unlock Notification", (640, 300), (0, 0), [
        text("Unlock Notification Title", "Well done!", 44, (0, 95), (600, 60), BOLD),
        text("Unlock Notification Text", "The companion pack, the reset pack\nand the extras are open now.", 24,
             (0, 15), (600, 90)),
        button("Unlock Notification Done Button", "Done", (0, -95), on_click=[call("DestroyUnlockNotification")]),
    ], color=[0.16, 0.17, 0.28, 1], scale=(0, 0, 0))


# ---------------------------------------------------------------- level select

# The level select's own look: buttons take the colours of the chosen world (their faces are
# tinted by the colour theming); the focus shows as a white frame around the face.
LS_START = [0.25, 0.29, 0.48, 1]          # faces and the "Primary Color" hills before theming
LS_START_SECONDARY = [0.11, 0.12, 0.20, 0.92]  # list backgrounds before theming
LS_FRAME_COLORS = {"normal": [1, 1, 1, 0], "selected": [1, 1, 1, 1], "pressed": [0.85, 0.85, 0.85, 1],
                   "disabled": [1, 1, 1, 0]}
WORLD_PICTURES = {n: "menus/world_%d" % n for n in list(range(1, 10)) + [10, 20, 30, 40]}


def ls_call(method, argument=None):
    return call(method, target="Level Select Canvas", type_="LevelSelectMenu", argument=argument)


def ls_button(name, label, position, size, font_size, on_click, nav_links, label_name=None):
    """A level-select button: a frame (the focus), a face the colour theming tints, a label."""
    face = obj(name + " Face", [rect((size[0] - 8, size[1] - 8)),
                                {"type": "Image", "sprite": "RoundedSquare", "color": LS_START}], oid=name + "/face")
    label_obj = text(label_name or (name + " Label"), label, font_size, box=(size[0] - 12, size[1] - 8), font=BOLD,
                     oid=name + "/label")
    b = {"type": "Button", "colors": LS_FRAME_COLORS, "onClick": list(on_click),
         "targetGraphic": {"ref": name, "type": "Image"}}
    if nav_links:
        b["navigation"] = dict(nav_links, mode="explicit")
    return obj(name, [rect(size), {"type": "Image", "sprite": "RoundedSquare", "color": [1, 1, 1, 1]}, b],
               [face, label_obj], position, oid=name)


def clip_area(name, size, position, children):
    r = rect(size)
    r["clipChildren"] = True
    return obj(name, [r], children, position)


def room_lists():
    """The ten rooms of each track in two rows of five, in play order."""
    tracks = [("Level List Default", "Level %d", "LoadLevel", list(range(1, 11)), "World 1 Button", -700),
              ("Level List Companion", "Companion Level %d", "LoadLevelCompanion", list(range(1, 11)),
               "World 1 Companion Button", -1000),
              ("Level List Reset", "Reset Level %d", "LoadLevelReset", list(range(10, 0, -1)), None, -1000)]
    lists = []
    for list_name, pattern, method, order, above, x in tracks:
        names = [pattern % r for r in order]
        items = []
        for i, r in enumerate(order):
            col, row = i % 5, i // 5
            links = nav(up=(above if row == 0 else names[i - 5]) if (row == 1 or above) else None,
                        down=names[i + 5] if row == 0 else "Level Pack 0 Button",
                        left=names[i - 1] if col > 0 else None, right=names[i + 1] if col < 4 else None)
            label = ("Void" if r == 10 else "World %d" % r) if method == "LoadLevelReset" else "Room %d" % r
            items.append(ls_button(pattern % r, label, ((col - 2) * 150, 42 - row * 84), (140, 70), 22,
                                   [ls_call(method, r)], links, label_name=(pattern % r) + " Text"))
        lists.append(obj(list_name, [rect((750, 168)), {"type": "LevelList"}], items, (x, 0)))
    return lists


def world_lists():
    main = [ls_button("World %d Button" % w, str(w), ((w - 5) * 84, 0), (76, 60), 28,
                      [ls_call("ChangeWorld", float(w))],
                      nav(left="World %d Button" % (w - 1) if w > 1 else None,
                          right="World %d Button" % (w + 1) if w < 9 else None))
            for w in range(1, 10)]
    phases = [ls_button("World %d Companion Button" % p, "Phase %d" % p, ((p - 2) * 200, 0), (190, 60), 24,
                        [ls_call("ChangeWorld", float(10 * p))],
                        nav(left="World %d Companion Button" % (p - 1) if p > 1 else None,
                            right="World %d Companion Button" % (p + 1) if p < 3 else None))
              for p in range(1, 4)]
    reset = [text("World Reset Label", "The Reset", 26, box=(400, 60), font=BOLD)]

    def holder(name, children):
        return obj(name, [rect((770, 76)), {"type": "Image", "color": LS_START_SECONDARY, "raycastTarget": False}],
                   children, (1000, 0), oid=name)
    return [holder("World List", main), holder("World List Companion", phases), holder("World List Reset", reset)]


def pack_list():
    captions = ["Main track", "Companion pack", "Reset pack"]
    methods = ["SelectDefaultPack", "SelectCompanionPack", "SelectResetPack"]
    buttons = [ls_button("Level Pack %d Button" % p, captions[p], ((p - 1) * 250, 0), (240, 54), 22,
                         [call(methods[p])],
                         nav(up="Level 10", left="Level Pack %d Button" % (p - 1) if p > 0 else None,
                             right="Level Pack %d Button" % (p + 1) if p < 2 else None),
                         label_name="Level Pack %d Button Text" % p)
               for p in range(3)]
    return obj("Pack List", [rect((770, 70)), {"type": "Image", "color": LS_START_SECONDARY,
                                               "raycastTarget": False}],
               buttons, (-1000, 0), oid="Pack List")


def world_info():
    return obj("World Info", [rect((380, 560)), {"type": "Image", "color": PANEL, "raycastTarget": False}], [
        text("World Name", "World 1", 38, (0, 238), (350, 56), BOLD),
        obj("World Image", [rect((340, 192)), {"type": "Image", "sprite": WORLD_PICTURES[1],
                                               "raycastTarget": False}], position=(0, 100)),
        text("World Description", "", 24, (0, -60), (340, 110)),
        text("World Hint", "Rooms open one after another.", 16, (0, -240), (340, 30), REGULAR, DIM_INK),
    ], (700, 0))


def ui_colors():
    c = {"type": "UIColors", "mainCamera": "Main Camera", "startColorSecondary": LS_START_SECONDARY}
    for n in range(1, 11):
        c["level%dImage" % n] = {"ref": "Level %d/face" % n, "type": "Image"}
        c["level%dCompanionImage" % n] = {"ref": "Companion Level %d/face" % n, "type": "Image"}
        c["level%dResetImage" % n] = {"ref": "Reset Level %d/face" % n, "type": "Image"}
    for w in range(1, 10):
        c["world%dImage" % w] = {"ref": "World %d Button/face" % w, "type": "Image"}
    for p in range(1, 4):
        c["world%dCompanionImage" % p] = {"ref": "World %d Companion Button/face" % p, "type": "Image"}
    c["worldSelectBackground"] = {"ref": "World List", "type": "Image"}
    c["worldSelectBackgroundCompanion"] = {"ref": "World List Companion", "type": "Image"}
    c["worldSelectBackgroundReset"] = {"ref": "World List Reset", "type": "Image"}
    c["packSelectBackground"] = {"ref": "Pack List", "type": "Image"}
    for p in range(3):
        c["levelPack%dButtonImage" % p] = {"ref": "Level Pack %d Button/face" % p, "type": "Image"}
    return c


def level_select_canvas():
    """The level select at the places a finished exit leaves it; the main menu's sequences bring
    its lists in. Each strip clips its lists, so they slide in and out of their own band."""
    menu = {"type": "LevelSelectMenu"}
    for n, sprite in WORLD_PICTURES.items():
        menu["world%dImage" % n] = sprite
    bg = obj("Level Select Background", [stretch(), {"type": "Image", "color": [0.02, 0.02, 0.05, 0],
                                                     "raycastTarget": False}])
    worlds = clip_area("Worlds Area", (780, 84), (-190, 232), world_lists())
    rooms = clip_area("Rooms Area", (780, 190), (-190, 48),
                      [obj("Rooms Holder", [rect((0, 0))], room_lists(), (100, 0))])
    # An opaque card behind the worlds, the rooms and the packs, like the world's card beside
    # it, so the menu's world (the cat) never shows between the buttons.
    lists_card = obj("Level Select Card", [rect((800, 480)), {"type": "Image", "color": PANEL,
                                                              "raycastTarget": False}], position=(-190, 46))
    packs = clip_area("Packs Area", (780, 76), (-190, -140), [pack_list()])
    info = clip_area("World Info Area", (390, 580), (440, 0),
                     [obj("World Info Holder", [rect((0, 0))], [world_info()], (-200, 0))])
    loading = text("Loading Text", "Loading...", 30, (-190, -225), (600, 50), BOLD, INK, enabled=False)
    heading = text("Level Select Heading", "Choose a world, then a room", 20, (-190, 300), (780, 34), REGULAR,
                   DIM_INK)
    hint = text("Level Select Hint", "Escape or the back button returns to the title", 16, (-190, -320),
                (780, 28), REGULAR, DIM_INK)
    exit_button = button("Level Select Exit Button", "Back", (-480, -275), (160, 44), 20,
                         [call("ExitLevelSelectButton")])
    back = button("Level Select Back Button", "Back", (-1000, -300), (160, 44))
    return obj("Level Select Canvas",
               [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 1}, menu, ui_colors()],
               [bg, lists_card, heading, worlds, rooms, packs, info, loading, hint, exit_button, back])


def primary_color_hills():
    """Three hills at the foot of the menu world; the colour theming tints them."""
    hills = [(-5.5, -6.2, 5.0), (0.8, -6.9, 5.6), (6.6, -6.0, 4.6)]
    return [{"name": "Primary Color %d" % (i + 1), "position": [x, y, 0], "scale": [s, s, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Circle", "color": LS_START, "sortingOrder": 1}]}
            for i, (x, y, s) in enumerate(hills)]


# ---------------------------------------------------------------- developer tools

def widget_test():
    """A developer's room for the small menu widgets: a scroll view the arrows drive, the on-screen
    log, the promotional caption (keys 1..9) and the pause test (Escape)."""
    lines = "\n".join("Line %d of a long list the arrow keys scroll through" % n for n in range(1, 41))
    content = obj("Scroll Content", [rect((560, 40 * 24), pivot=(0.5, 1)),
                                     {"type": "Text", "text": lines, "fontSize": 20, "font": REGULAR,
                                      "alignment": "upperLeft", "color": INK, "raycastTarget": False}],
                  position=(0, 160), oid="Scroll Content")
    view = obj("Scroll View", [rect((600, 320)), {"type": "Image", "color": PANEL},
                               {"type": "MoveScrollRect", "content": {"ref": "Scroll Content", "type": "UiRect"},
                                "horizontal": False, "movementType": "clamped", "logClicks": True}],
               [content], (0, 40))
    caption = obj("Promo Caption", [rect((600, 80)),
                                    {"type": "Text", "text": "Nine Lives", "fontSize": 48, "font": BOLD,
                                     "alignment": "middleCenter", "color": INK, "raycastTarget": False},
                                    {"type": "PromoTextScript", "t": "Canvas/Promo Caption", "speed": 0.0005}],
                  position=(0, 270), scale=(0.5, 0.5, 1))
    hint = text("Widget Hint", "Click the list, then arrows; 1-9 change the caption; Escape pauses", 18,
                (0, -300), (1000, 30), REGULAR, DIM_INK)
    write("Widget Test", [
        camera([0.07, 0.08, 0.14, 1]),
        {"template": "EventSystem", "name": "EventSystem"},
        {"name": "AAAA0000_README_IMPORTANT", "components": [{"type": "AAAA0000_README_IMPORTANT"}]},
        {"name": "Screenshot Marker", "components": [{"type": "TakeScreenshot"}]},
        {"name": "On Screen Log", "components": [{"type": "OnScreenLog"}]},
        {"name": "Pause Test", "components": [{"type": "TestCoroutine"}]},
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
            [caption, view, hint]),
    ])


# The menu cat's colour: its bodies and the blob they make.
MENU_CAT = [0.98, 0.62, 0.22, 1]


def menu_cat_cutout():
    """The material that fills the menu cat's blob with its colour (the level cat's cut-out takes
    the cat's colour from its body as it plays; the menu cat's stays as it is)."""
    path = os.path.join(ROOT, "assets", "materials", "Menu Cat Cutout.json")
    with open(path, "w") as f:
        json.dump({"shader": "AlphaCutout", "colors": {"_Color": MENU_CAT}, "floats": {"_Cutoff": 0.4}}, f)
        f.write("\n")


def menu_cat():
    """The cat that sits beside the menu until the main track is done: nine round bodies, one blob
    in the blob look."""
    import math
    parts = []
    for i in range(8):
        a = i * math.pi / 4
        parts.append({"name": "Player Body %d" % (i + 1),
                      "position": [round(0.55 * math.cos(a), 3), round(0.45 * math.sin(a), 3), 0],
                      "scale": [0.42, 0.42, 1],
                      "components": [{"type": "SpriteRenderer", "sprite": "Circle",
                                      "color": MENU_CAT, "sortingOrder": 5}]})
    parts.append({"name": "Player Body 0", "scale": [0.6, 0.6, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Circle", "color": [1.0, 0.70, 0.32, 1], "sortingOrder": 6}]})
    for side in (-1, 1):
        parts.append({"name": "Player Ear %s" % ("Left" if side < 0 else "Right"),
                      "position": [0.38 * side, 0.62, 0], "scale": [0.34, 0.34, 1],
                      "components": [{"type": "SpriteRenderer", "sprite": "Triangle",
                                      "color": MENU_CAT, "sortingOrder": 4}]})
    for p in parts:
        p["layer"] = 8
    return {"name": "Player", "layer": 8, "position": [-6.6, -0.6, 0], "children": parts}


def backdrop():
    """Soft round shapes behind the menu."""
    shapes = [(-7.5, 3.5, 3.2, 0.05), (7.2, -2.8, 4.0, 0.06), (4.5, 4.2, 1.6, 0.05), (-3.8, -4.6, 2.2, 0.04)]
    return [{"name": "Backdrop Shape %d" % (i + 1), "position": [x, y, 0], "scale": [s, s, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Circle", "color": [0.55, 0.62, 1.0, a],
                             "sortingOrder": 0}]}
            for i, (x, y, s, a) in enumerate(shapes)] + primary_color_hills()


def main_menu():
    canvas = obj("Canvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0},
        {"type": "TitleScreen", "musicObject": "Music",
         "titleScreen": "Title Screen", "creditsScreen": "Credits Screen", "settingsScreen": "Setting Screen",
         "keyMappingScreen": "Key Mapping Screen", "extrasScreen": "Extras Screen",
         "levelSelectCanvas": "Level Select Canvas",
         "levelListDefault": "Level List Default", "levelListCompanion": "Level List Companion",
         "levelListReset": "Level List Reset", "worldList": "World List",
         "worldListCompanion": "World List Companion", "worldListReset": "World List Reset",
         "packList": "Pack List", "worldInfo": "World Info",
         "levelSelectBG": {"ref": "Level Select Background", "type": "Image"}},
    ], [title_panel(), credits_panel(), settings_panel(), key_mapping_panel(), extras_panel(),
        unlock_notification()])
    cameras = [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "projection": "Perspective", "fieldOfView": 60, "depth": 0,
             "backgroundColor": [0.07, 0.08, 0.14, 1], "cullingMask": -257},
            {"type": "MainMenu43Support"}]},
        # The menu cat's nine bodies run together into one blob, as the level cat's do: drawn
        # inside the menu's camera, filled with the cat's colour by its cut-out.
        {"name": "Metaball Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "viewOf": "Main Camera", "projection": "Perspective", "fieldOfView": 60,
             "depth": -1, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0], "cullingMask": 256,
             "drawInto": "Main Camera"},
            {"type": "MetaballEffect", "blurShader": "BlurFourTap", "CutOutMaterial": "Menu Cat Cutout"}]},
        {"name": "Menu Music", "components": [{"type": "AudioSource", "clip": "music/title", "loop": True, "stream": True}]},
    ]
    menu_cat_cutout()
    write("Main Menu", cameras + backdrop() + [menu_cat(),
        {"template": "EventSystem", "name": "EventSystem"},
        {"name": "Save Data Writer", "components": [{"type": "SaveDataWriter"}]},
        canvas, level_select_canvas()] + online_service_objects())


def online_service_objects():
    import menu_services
    return [menu_services.news_canvas(), menu_services.phone_services()]


def online_service_scenes():
    import menu_services
    menu_services.write_scenes(write)


if __name__ == "__main__":
    boot_scenes()
    online_service_scenes()
    intro()
    main_menu()
    widget_test()
