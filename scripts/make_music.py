#!/usr/bin/python3
"""Renders the game's songs (scripts/songs.py) to assets/sounds/music/NAME.ogg.

Each song is written out as a Standard MIDI File holding its form three times over (a tune that
plays once, such as the cinematics', holds it once and rings out), rendered by
FluidSynth with the General MIDI sound font, and one period is cut from the middle of the render:
what follows the cut's last sample is the start of the next pass, so the loop has no seam. The cut
is then brought to the loudness target (integrated, measured by ffmpeg's ebur128), held below the
peak ceiling by a look-ahead limiter that wraps round the loop, and encoded to Ogg Vorbis.

  scripts/make_music.py                 every song
  scripts/make_music.py world3 title    only these
  scripts/make_music.py --list          names, lengths and forms, without rendering
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

import numpy as np
from scipy import ndimage

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure_loudness  # noqa: E402
import songs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "sounds", "music")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
PPQ = 480
TARGET_LUFS = -16.0
CEILING_DB = -2.0      # sample ceiling of the limiter; leaves room for the encoder's overshoot
VORBIS_QUALITY = "3"
FADE_SAMPLES = 2048    # the cut's first samples blend from the next pass into this one
ONCE_TAIL = 3.0        # seconds a tune that does not loop rings on after its last bar

NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
}
NUMERALS = {"I": 0, "II": 2, "III": 4, "IV": 5, "V": 7, "VI": 9, "VII": 11}

# General MIDI percussion keys.
KICK, SNARE, RIM, CLAP, HAT, PEDAL_HAT, OPEN_HAT, CRASH, RIDE, TAMB, SHAKER = 36, 38, 37, 39, 42, 44, 46, 49, 51, 54, 70
TOM_LO, TOM_MID, TOM_HI, WOOD, TRIANGLE, BRUSH = 45, 47, 50, 76, 81, 40

# 16-step grids per bar of four beats (12 steps for three beats): the velocity of each hit, or 0.
DRUMS = {
    "pop": {KICK: "9...9...9..7....", SNARE: "....9.......9...", HAT: "7.5.7.5.7.5.7.5."},
    "drive": {KICK: "9..69...9..69...", SNARE: "....9.......9..5", HAT: "7575757575757575"},
    "halftime": {KICK: "9.........7.....", SNARE: "........9.......", HAT: "6.4.6.4.6.4.6.4."},
    "four": {KICK: "9...9...9...9...", CLAP: "....8.......8...", OPEN_HAT: "..6...6...6...6.", SHAKER: "5555555555555555"},
    "shuffle": {KICK: "9.....7.9.....7.", SNARE: "....8.......8...", RIDE: "7..57..57..57..5"},
    "brush": {KICK: "7.......6.......", BRUSH: "....6.......6...", RIDE: "6..46..46..46..4", PEDAL_HAT: "....5.......5..."},
    "tribal": {TOM_LO: "9..6..9...6.9...", TOM_MID: "......7.......7.", SHAKER: "5.3.5.3.5.3.5.3.", KICK: "9.......9......."},
    "march": {SNARE: "8.5.8.558.5.8.55", KICK: "9.......9.......", CRASH: "................"},
    "sparse": {KICK: "8...............", RIM: "........6.......", SHAKER: "4.3.4.3.4.3.4.3."},
    "clock": {WOOD: "7...5...6...5...", KICK: "7.......7.......", TRIANGLE: "..............4."},
    "waltz": {KICK: "9...........", SNARE: "....6...6...", HAT: "6.4.6.4.6.4."},
    "waltzbrush": {KICK: "7...........", BRUSH: "....5...5...", RIDE: "6..46..46..4"},
    "none": {},
}
FILLS = {4: {SNARE: "........7.7.8899"}, 3: {SNARE: "......7.8.99"}}
GENTLE_FILLS = {4: {TOM_HI: "........6...", TOM_MID: "..........6.", TOM_LO: "............6..."},
                3: {TOM_MID: "......5...5."}}


def key_root(name):
    return NOTE_NAMES[name]


def parse_chord(sym, root):
    """A chord symbol relative to the key ("vi", "bVII", "V7", "IVmaj7", "ii7", "V/V", "Isus4")
    as (bass pitch class, list of pitch classes)."""
    s = sym
    shift = 0
    while s and s[0] in "b#":
        shift += -1 if s[0] == "b" else 1
        s = s[1:]
    i = 0
    while i < len(s) and s[i] in "IViv":
        i += 1
    num, rest = s[:i], s[i:]
    minor = num.islower()
    base = (root + NUMERALS[num.upper()] + shift) % 12
    third = 3 if minor else 4
    fifth = 7
    tones = [0, third, fifth]
    if rest.startswith("dim"):
        tones = [0, 3, 6]
        rest = rest[3:]
    elif rest.startswith("aug"):
        tones = [0, 4, 8]
        rest = rest[3:]
    if rest == "7":
        tones.append(10)
    elif rest == "maj7":
        tones.append(11)
    elif rest == "6":
        tones.append(9)
    elif rest == "9":
        tones += [10, 14]
    elif rest == "add9":
        tones.append(14)
    elif rest == "sus4":
        tones = [0, 5, 7]
    elif rest == "sus2":
        tones = [0, 2, 7]
    elif rest:
        raise ValueError("unknown chord " + sym)
    return base, [(base + t) % 12 if t < 12 else (base + t) for t in tones]


def parse_melody(text, root, scale, octave, beats_per_bar, where):
    """Melody text: bars split by "|", notes by spaces. A note is a scale degree (1..7, 8 and up
    for the octave above) with
    optional "#"/"b", "'" (octave up) or "," (octave down) marks and ":beats" (default 1);
    "r" is a rest, "-" holds the previous note on. Returns (start beat, length, pitch) notes."""
    notes = []
    beat = 0.0
    bars = [b for b in text.split("|")]
    for n, bar in enumerate(bars):
        bar_start = n * beats_per_bar
        if abs(beat - bar_start) > 1e-6:
            raise ValueError(f"{where}: bar {n} starts at beat {beat - n * beats_per_bar + bar_start}, not {bar_start}")
        for tok in bar.split():
            length = 1.0
            if ":" in tok:
                tok, d = tok.split(":")
                length = float(d)
            if tok == "r":
                pass
            elif tok == "-":
                start, ln, p = notes[-1]
                notes[-1] = (start, ln + length, p)
            else:
                digits = len(tok) - len(tok.lstrip("0123456789"))
                deg = int(tok[:digits])
                pitch = root + scale[(deg - 1) % 7] + 12 * ((deg - 1) // 7) + 12 * octave
                for c in tok[digits:]:
                    pitch += {"#": 1, "b": -1, "'": 12, ",": -12}[c]
                notes.append((beat, length, pitch))
            beat += length
    if abs(beat - len(bars) * beats_per_bar) > 1e-6:
        raise ValueError(f"{where}: {beat} beats, {len(bars) * beats_per_bar} expected")
    return notes, len(bars)


class Track:
    def __init__(self, channel, program, volume=100, pan=64, reverb=50, chorus=0):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        self.setup = [(0xC0 | channel, program), (0xB0 | channel, 7, volume), (0xB0 | channel, 10, pan),
                      (0xB0 | channel, 91, reverb), (0xB0 | channel, 93, chorus)]

    def note(self, beat, length, pitch, velocity):
        if not (0 <= pitch <= 127) or length <= 0:
            return
        v = max(1, min(127, int(velocity)))
        on = int(round(beat * PPQ))
        off = max(on + 1, int(round((beat + length) * PPQ)) - 4)
        self.events.append((on, 1, bytes([0x90 | self.channel, pitch, v])))
        self.events.append((off, 0, bytes([0x80 | self.channel, pitch, 0])))

    def cc(self, beat, number, value):
        self.events.append((int(round(beat * PPQ)), 0, bytes([0xB0 | self.channel, number, value])))


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, tempo, tracks, numerator):
    def chunk(kind, data):
        return kind + struct.pack(">I", len(data)) + data

    head = struct.pack(">HHH", 1, len(tracks) + 1, PPQ)
    us = int(round(60_000_000 / tempo))
    meta = (var_len(0) + b"\xFF\x51\x03" + us.to_bytes(3, "big") + var_len(0) + b"\xFF\x58\x04" +
            bytes([numerator, 2, 24, 8]) + var_len(0) + b"\xFF\x2F\x00")
    body = [chunk(b"MTrk", meta)]
    for t in tracks:
        data = bytearray()
        for ev in t.setup:
            data += var_len(0) + bytes(ev)
        last = 0
        for tick, _, ev in sorted(t.events, key=lambda e: (e[0], e[1])):
            data += var_len(tick - last) + ev
            last = tick
        data += var_len(0) + b"\xFF\x2F\x00"
        body.append(chunk(b"MTrk", bytes(data)))
    with open(path, "wb") as f:
        f.write(chunk(b"MThd", head) + b"".join(body))


def voicing(tones, low, high):
    """The chord's pitch classes as pitches in low..high, each tone once, closest stacking."""
    out = []
    for pc in tones:
        p = low + ((pc - low) % 12)
        while p in out:
            p += 12
        if p <= high:
            out.append(p)
    return sorted(out)


def chord_pitches(tones, low, count):
    """`count` chord tones stacked upward from `low`."""
    pcs = [t % 12 for t in tones]
    out = []
    p = low
    while len(out) < count:
        if p % 12 in pcs:
            out.append(p)
        p += 1
    return out


class Arranger:
    """Turns a song's sections into MIDI notes on a few instrument tracks."""

    def __init__(self, song, seed):
        self.song = song
        self.meter = song.get("meter", 4)
        self.root = key_root(song["key"])
        self.scale = SCALES[song["mode"]]
        self.rng = random.Random(seed)
        inst = song["instruments"]
        self.tracks = {}
        ch = 0
        for role, voice in inst.items():
            if ch == 9:
                ch += 1
            program, volume, pan = (list(voice) + [100, 64])[:3] if isinstance(voice, (list, tuple)) else (voice, 100, 64)
            self.tracks[role] = Track(ch, program, volume, pan, reverb=song.get("reverb", 60), chorus=20)
            ch += 1
        self.drums = Track(9, song.get("kit", 0), song.get("drum_volume", 100), 64, reverb=40)

    def vel(self, base, spread=8):
        return base + self.rng.randint(-spread, spread)

    def section(self, start_bar, sec):
        m = self.meter
        chords = sec["chords"].split()
        bars = len(chords)
        beat0 = start_bar * m
        energy = sec.get("energy", 2)  # 0 quiet .. 3 full
        parsed = [parse_chord(c, self.root) for c in chords]

        # Melody (and its optional doubling an octave below or a third under).
        for role, key in (("lead", "melody"), ("lead2", "melody2")):
            text = sec.get(key)
            if not text:
                continue
            player = sec.get(role + "_inst", role if role in self.tracks else "lead")
            octave = sec.get(role + "_octave", self.song.get("lead_octave", 5))
            notes, mbars = parse_melody(text, self.root, self.scale, octave, m, f"{self.song['name']}:{key}")
            if mbars != bars:
                raise ValueError(f"{self.song['name']}: {key} has {mbars} bars, chords {bars}")
            t = self.tracks[player]
            for b, ln, p in notes:
                accent = 10 if abs(b % m) < 1e-6 else 0
                t.note(beat0 + b, ln * 0.95, p, self.vel(78 + 8 * energy // 3 + accent, 5))
            dbl = sec.get("double")
            if dbl and dbl in self.tracks:
                for b, ln, p in notes:
                    self.tracks[dbl].note(beat0 + b, ln * 0.95, p - 12, self.vel(62, 5))

        for i, (bass_pc, tones) in enumerate(parsed):
            b0 = beat0 + i * m
            nxt = parsed[(i + 1) % bars][0]
            self.bass_bar(sec.get("bass"), b0, bass_pc, tones, nxt, energy)
            self.pad_bar(sec.get("pad"), b0, tones, energy)
            self.arp_bar(sec.get("arp"), b0, tones, energy, i)
            fill = i == bars - 1 and sec.get("fill", True)
            self.drum_bar(sec.get("drums", "none"), b0, energy, fill, crash=(i == 0 and sec.get("crash", energy >= 2)))
        return bars

    def bass_bar(self, style, b0, pc, tones, nxt, energy):
        if not style or "bass" not in self.tracks:
            return
        t = self.tracks["bass"]
        m = self.meter
        low = self.song.get("bass_low", 33)
        r = low + ((pc - low) % 12)
        fifth = r + 7 if r + 7 <= low + 19 else r - 5
        v = 84 + 6 * energy
        if style == "whole":
            t.note(b0, m, r, self.vel(v))
        elif style == "half":
            t.note(b0, m / 2, r, self.vel(v))
            t.note(b0 + m / 2, m / 2, fifth if m == 4 else r, self.vel(v - 8))
        elif style == "eighths":
            for k in range(m * 2):
                t.note(b0 + k / 2, 0.45, r if k != m * 2 - 1 else fifth, self.vel(v - (6 if k % 2 else 0)))
        elif style == "rootfifth":
            for k in range(m):
                t.note(b0 + k, 0.9, r if k % 2 == 0 else fifth, self.vel(v - (6 if k % 2 else 0)))
        elif style == "walk":
            target = low + ((nxt - low) % 12)
            third = r + (tones[1] - tones[0]) % 12
            line = [r, third, fifth, target + (1 if target < fifth else -1)][:m]
            for k, p in enumerate(line):
                t.note(b0 + k, 0.9, p, self.vel(v - 4))
        elif style == "synco":
            for at, ln, p in ((0, 1.5, r), (1.5, 0.5, r), (2.5, 0.5, fifth), (3, 1, r + 12)):
                if at < m:
                    t.note(b0 + at, ln * 0.9, p, self.vel(v))
        elif style == "waltz":
            t.note(b0, 1, r, self.vel(v))
            t.note(b0 + 1, 2, fifth, self.vel(v - 12))
        elif style == "pedal":
            t.note(b0, m, low + ((self.root - low) % 12), self.vel(v - 10))
        else:
            raise ValueError("bass style " + style)

    def pad_bar(self, style, b0, tones, energy):
        if not style or "pad" not in self.tracks:
            return
        t = self.tracks["pad"]
        m = self.meter
        pitches = voicing(tones, self.song.get("pad_low", 55), 79)
        v = 52 + 8 * energy
        if style == "hold":
            for p in pitches:
                t.note(b0, m, p, self.vel(v, 3))
        elif style == "pulse":  # chord on every beat, for pianos and guitars
            for k in range(m):
                for p in pitches:
                    t.note(b0 + k, 0.8, p, self.vel(v + (8 if k == 0 else 0), 4))
        elif style == "offbeat":
            for k in range(m):
                for p in pitches:
                    t.note(b0 + k + 0.5, 0.4, p, self.vel(v, 4))
        elif style == "waltz":
            for k in (1, 2):
                for p in pitches:
                    t.note(b0 + k, 0.8, p, self.vel(v, 4))
        elif style == "charleston":
            for at, ln in ((0, 1.2), (1.5, 0.9), (3, 0.9)):
                if at < m:
                    for p in pitches:
                        t.note(b0 + at, ln, p, self.vel(v, 4))
        else:
            raise ValueError("pad style " + style)

    def arp_bar(self, style, b0, tones, energy, index):
        if not style or "arp" not in self.tracks:
            return
        t = self.tracks["arp"]
        m = self.meter
        low = self.song.get("arp_low", 60)
        ps = chord_pitches(tones, low, 6)
        v = 58 + 8 * energy
        if style == "up8":
            seq = [ps[0], ps[1], ps[2], ps[3], ps[4], ps[3], ps[2], ps[1]]
            for k in range(m * 2):
                t.note(b0 + k / 2, 0.5, seq[k % 8], self.vel(v - (6 if k % 2 else 0), 4))
        elif style == "up16":
            seq = [ps[0], ps[1], ps[2], ps[3], ps[4], ps[5], ps[4], ps[2]]
            for k in range(m * 4):
                t.note(b0 + k / 4, 0.25, seq[k % 8], self.vel(v - (8 if k % 2 else 0), 4))
        elif style == "broken":
            seq = [ps[0], ps[2], ps[1], ps[3]]
            for k in range(m * 2):
                t.note(b0 + k / 2, 0.9, seq[k % 4], self.vel(v - (6 if k % 2 else 0), 4))
        elif style == "triplet":
            seq = [ps[0], ps[1], ps[2], ps[3], ps[2], ps[1]]
            for k in range(m * 3):
                t.note(b0 + k / 3, 0.33, seq[k % 6], self.vel(v - (6 if k % 3 else 0), 4))
        elif style == "bells":  # one high chord tone a beat, slowly
            for k in range(0, m, 2 if m == 4 else 3):
                t.note(b0 + k, 2, ps[3 + (index + k) % 3], self.vel(v, 4))
        elif style == "stabs":
            for at in (0.5, 1.5, 2.5, 3.5)[: m]:
                for p in ps[1:4]:
                    t.note(b0 + at, 0.25, p, self.vel(v, 4))
        else:
            raise ValueError("arp style " + style)

    def drum_bar(self, style, b0, energy, fill, crash):
        m = self.meter
        steps = m * 4
        grid = DRUMS[style]
        if fill and style not in ("none",) and self.song.get("fills", True):
            fills = (FILLS if energy >= 2 else GENTLE_FILLS)[m]
            grid = dict(grid)
            for k, pat in fills.items():
                base = grid.get(SNARE if k == SNARE else k, "." * steps)
                # the fill takes over the last half bar
                merged = "".join(p if p != "." else (base[j] if j < steps // 2 else ".") for j, p in enumerate(pat.ljust(steps, ".")))
                grid[k] = merged
        scale = 0.55 + 0.15 * energy
        for k, pat in grid.items():
            if len(pat) != steps:
                raise ValueError(f"drum pattern {style} has {len(pat)} steps, {steps} expected")
            for j, c in enumerate(pat):
                if c != ".":
                    self.drums.note(b0 + j / 4, 0.24, k, self.vel(int(int(c) * 13 * scale), 4))
        if crash and style != "none":
            self.drums.note(b0, 1, CRASH, self.vel(int(95 * scale), 3))
            if KICK not in grid:
                self.drums.note(b0, 0.5, KICK, self.vel(int(95 * scale), 3))


def build(song):
    """The song's notes: its form once, as (arranger, bars of one pass)."""
    arr = Arranger(song, seed=song["name"])
    bar = 0
    secs = song["sections"]
    for name in song["form"].split():
        base = secs[name]
        sec = dict(secs[base["like"]], **{k: v for k, v in base.items() if k != "like"}) if "like" in base else base
        bar += arr.section(bar, sec)
    return arr, bar


def period_seconds(song, bars):
    return bars * song.get("meter", 4) * 60.0 / song["tempo"]


def render(song, work):
    arr, bars = build(song)
    m = song.get("meter", 4)
    pass_beats = bars * m
    tracks = list(arr.tracks.values()) + [arr.drums]
    passes = 1 if song.get("once") else 3
    for t in tracks:  # the same notes in every pass
        one = list(t.events)
        t.events = [(tick + k * pass_beats * PPQ, o, ev) for k in range(passes) for tick, o, ev in one]
    mid = os.path.join(work, song["name"] + ".mid")
    write_midi(mid, song["tempo"], tracks, m)
    raw = os.path.join(work, song["name"] + ".raw")
    subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-g", "0.5", "-T", "raw", "-O", "float",
                    "-o", "synth.reverb.active=1", "-o", "synth.chorus.active=1",
                    "-F", raw, SOUND_FONT, mid], check=True, stdout=subprocess.DEVNULL)
    x = np.fromfile(raw, dtype="<f4").reshape(-1, 2).astype(np.float64)
    p = int(round(period_seconds(song, bars) * RATE))
    if song.get("once"):  # a tune that plays once: its last chord rings out and fades
        tail = int(ONCE_TAIL * RATE)
        x = np.concatenate([x, np.zeros((max(0, p + tail - len(x)), 2))])[:p + tail]
        x[-tail:] *= np.cos(np.linspace(0, np.pi / 2, tail))[:, None] ** 2
        return x, bars
    if len(x) < 3 * p:
        x = np.concatenate([x, np.zeros((3 * p - len(x), 2))])
    c = quiet_cut(x, p)
    y = x[c:c + p].copy()
    w = (np.arange(FADE_SAMPLES) / FADE_SAMPLES)[:, None]
    y[:FADE_SAMPLES] = x[c + p:c + p + FADE_SAMPLES] * (1 - w) + y[:FADE_SAMPLES] * w
    return y, bars


def quiet_cut(x, p):
    """Where to cut the second pass: a few tens of milliseconds before its first downbeat, at the
    point where the level changes least, so the loop's seam never falls on a note's attack."""
    w = int(0.010 * RATE)

    def level(a):
        return 20 * np.log10(np.sqrt(np.mean(a * a)) + 1e-9)

    candidates = range(p - int(0.060 * RATE), p - int(0.015 * RATE), 11)
    return min(candidates, key=lambda c: abs(level(x[c - w:c]) - level(x[c:c + w])))


def integrated_lufs(path):
    """(integrated LUFS, true peak dBFS) of a file, as the loudness table measures it."""
    return measure_loudness.measure(path)[:2]


def write_wav(path, y):
    pcm = np.clip(np.round(y * 32767), -32768, 32767).astype("<i2")
    import wave
    with wave.open(path, "wb") as w:
        w.setnchannels(y.shape[1] if y.ndim > 1 else 1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def limit(y, ceiling):
    """Look-ahead peak limiter over a loop: the gain never lets a sample pass `ceiling` and moves
    over 10 ms; the filters wrap round, so the loop's end still meets its start."""
    a = np.max(np.abs(y), axis=1)
    want = np.minimum(1.0, ceiling / np.maximum(a, 1e-9))
    n = int(0.010 * RATE)
    g = ndimage.minimum_filter1d(want, size=2 * n + 1, mode="wrap")
    g = ndimage.uniform_filter1d(g, size=n, mode="wrap")
    g = np.minimum(g, ndimage.minimum_filter1d(want, size=3, mode="wrap"))
    return y * g[:, None]


def master(y, work, name):
    tmp = os.path.join(work, name + "_pre.wav")
    write_wav(tmp, y / max(1.0, np.max(np.abs(y))))
    scale = 1.0 / max(1.0, np.max(np.abs(y)))
    ceiling = 10 ** (CEILING_DB / 20)
    for _ in range(4):  # limiting lowers the loudness a little; a few rounds settle it
        lufs, _ = integrated_lufs(tmp)
        scale *= 10 ** ((TARGET_LUFS - lufs) / 20)
        z = limit(y * scale, ceiling)
        write_wav(tmp, z)
        if abs(integrated_lufs(tmp)[0] - TARGET_LUFS) < 0.2:
            break
    return tmp


def encode(wav, out):
    """Encodes beside the old file and then replaces it, so nothing ever reads a half-written song."""
    part = out + ".part"
    subprocess.run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "-o", part, wav], check=True)
    os.replace(part, out)


def spectrogram(path, png, title):
    subprocess.run(["sox", path, "-n", "remix", "-", "rate", "8k", "spectrogram", "-x", "1200", "-y", "257",
                    "-z", "90", "-t", title, "-o", png], check=True)


def main(argv):
    names = [a for a in argv if not a.startswith("-")]
    chosen = [s for s in songs.SONGS if not names or s["name"] in names]
    if "--list" in argv:
        for s in chosen:
            arr, bars = build(s)
            print(f"{s['name']:14} {period_seconds(s, bars):6.1f} s  {bars:3} bars  {s['form']}")
        return 0
    shots = os.environ.get("MUSIC_SHOTS")
    with tempfile.TemporaryDirectory() as work:
        for s in chosen:
            y, bars = render(s, work)
            secs = len(y) / RATE
            if not s.get("once") and not 90 <= secs <= 180:
                print(f"{s['name']}: {secs:.1f} s is outside 90..180 s", file=sys.stderr)
                return 1
            wav = master(y, work, s["name"])
            out = os.path.join(OUT_DIR, s["name"] + ".ogg")
            encode(wav, out)
            lufs, peak = integrated_lufs(out)
            print(f"{s['name']:14} {secs:6.1f} s  {lufs:6.1f} LUFS  true peak {peak:5.1f} dBFS  "
                  f"{os.path.getsize(out) // 1024} KB", flush=True)
            if shots:
                os.makedirs(shots, exist_ok=True)
                spectrogram(out, os.path.join(shots, s["name"] + ".png"), f"{s['name']} - {s.get('title', '')}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
