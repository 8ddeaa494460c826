#!/usr/bin/python3
"""Synthesises the game's sound effects into assets/sounds/{cat,health,level}/ as 16-bit mono WAV
at 22,050 Hz. Every effect is built from oscillators, noise and filters with an envelope of its
own, then set to the peak level of the balance table below; the effects that the game picks
one of at random (the water drops, the hurt meows, the lava splashes) differ in pitch, shape and
length. Seeded, so a rerun writes the same files.

  scripts/make_effects.py           every effect
  scripts/make_effects.py --list    names, lengths and levels, without writing
"""
import os
import sys
import wave

import numpy as np
from scipy import signal

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")
RATE = 22050


def t_axis(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def env(t, attack, decay, hold=0.0, curve=1.0):
    """Linear attack, optional hold, then an exponential decay of time constant `decay`; reaches
    exactly zero at the end so a clip never stops on a step."""
    a = np.clip(t / max(attack, 1e-6), 0, 1) ** curve
    d = np.where(t < attack + hold, 1.0, np.exp(-(t - attack - hold) / decay))
    e = a * d
    tail = min(len(t), int(0.004 * RATE))
    if tail:
        e[-tail:] *= np.linspace(1, 0, tail)
    return e


def sweep(t, f0, f1, shape="exp"):
    """Phase of a tone whose frequency moves from f0 to f1 over the clip."""
    n = len(t)
    if shape == "exp":
        f = f0 * (f1 / f0) ** (t / t[-1])
    else:
        f = np.linspace(f0, f1, n)
    return 2 * np.pi * np.cumsum(f) / RATE, f


def noise(n, rng):
    return rng.uniform(-1, 1, n)


def band(x, lo, hi, order=2):
    sos = signal.butter(order, [lo, min(hi, RATE / 2 - 100)], btype="bandpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def low(x, hz, order=2):
    return signal.sosfilt(signal.butter(order, hz, btype="lowpass", fs=RATE, output="sos"), x)


def high(x, hz, order=2):
    return signal.sosfilt(signal.butter(order, hz, btype="highpass", fs=RATE, output="sos"), x)


def moving_band(x, centres, q=2.0, block=128):
    """Band-pass whose centre follows `centres` (one value per sample), applied in short blocks."""
    out = np.zeros_like(x)
    zi = None
    for i in range(0, len(x), block):
        c = float(np.clip(centres[min(i, len(centres) - 1)], 60, RATE / 2 - 400))
        lo, hi = c / (1 + 0.5 / q), c * (1 + 0.5 / q)
        sos = signal.butter(2, [lo, hi], btype="bandpass", fs=RATE, output="sos")
        if zi is None:
            zi = np.zeros((sos.shape[0], 2))
        out[i:i + block], zi = signal.sosfilt(sos, x[i:i + block], zi=zi)
    return out


def voice(t, f0, formants, brightness=1.0):
    """A glottal-like tone of pitch f0(t) shaped by formants [(F(t), bandwidth, gain)]: each
    harmonic is weighted by the formant resonances at its own frequency (additive synthesis)."""
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    out = np.zeros_like(t)
    kmax = int((RATE / 2 - 500) / np.min(f0))
    for k in range(1, kmax + 1):
        fk = k * f0
        gain = np.zeros_like(t)
        for F, bw, g in formants:
            gain += g / (1 + ((fk - F) / bw) ** 2)
        gain *= np.clip((RATE / 2 - 600 - fk) / 1500, 0, 1) / k ** (1.0 / brightness)
        out += gain * np.sin(k * phase)
    return out


def contour(t, points):
    """Piecewise-linear curve through (fraction of the clip, value) points."""
    xs, ys = zip(*points)
    return np.interp(t / t[-1], xs, ys)


# ---------------------------------------------------------------- the cat

def jump(rng):
    t = t_axis(0.22)
    ph, _ = sweep(t, 260, 620)
    body = np.sin(ph + 0.8 * np.sin(ph * 0.5)) * env(t, 0.004, 0.07)
    thump = np.sin(2 * np.pi * np.cumsum(np.linspace(160, 70, len(t))) / RATE) * env(t, 0.002, 0.03)
    air = band(noise(len(t), rng), 1500, 5000) * env(t, 0.01, 0.04)
    return body + 0.7 * thump + 0.25 * air


def steam(rng):
    t = t_axis(0.9)
    n = noise(len(t), rng)
    hiss = moving_band(n, contour(t, [(0, 2500), (0.3, 5200), (1, 7000)]), q=1.2)
    flutter = 1 + 0.25 * np.sin(2 * np.pi * 13 * t) * rng.uniform(0.5, 1)
    return hiss * flutter * env(t, 0.09, 0.22, hold=0.12)


def water(i, rng):
    # A drop: a bubble whose pitch leaps upward as it closes, over a small wet splash.
    length = 0.2 + 0.025 * i
    t = t_axis(length)
    f0 = [520, 640, 760, 450, 880, 590, 700][i - 1]
    rise = [2.4, 2.0, 1.8, 2.8, 1.6, 2.2, 2.6][i - 1]
    ph, _ = sweep(t[: int(0.09 * RATE)], f0, f0 * rise)
    drop = np.zeros_like(t)
    drop[: len(ph)] = np.sin(ph) * env(t[: len(ph)], 0.002, 0.03)
    second = np.zeros_like(t)
    if i % 2 == 0:  # a smaller second drop after the first
        at = int((0.09 + 0.01 * i) * RATE)
        t2 = t[: len(t) - at]
        ph2, _ = sweep(t2, f0 * 1.3, f0 * 1.3 * rise, "lin")
        second[at:] = 0.5 * np.sin(ph2) * env(t2, 0.002, 0.02)
    splash = band(noise(len(t), rng), 1200, 6000) * env(t, 0.003, 0.025)
    return drop + second + 0.2 * splash


# ---------------------------------------------------------------- health

def meow(i, rng):
    # Hurt meows: "m-ee-ow" with the pitch rising then falling, each a little different.
    length = [0.42, 0.5, 0.36, 0.46, 0.55][i - 1]
    t = t_axis(length)
    top = [820, 720, 900, 660, 760][i - 1]
    f0 = contour(t, [(0, top * 0.72), (0.3, top), (0.55, top * 0.95), (1, top * 0.58)])
    f0 = f0 * (1 + 0.012 * np.sin(2 * np.pi * 6.5 * t))
    f1 = contour(t, [(0, 350), (0.25, 500), (0.55, 950), (1, 420)])
    f2 = contour(t, [(0, 2300), (0.25, 2100), (0.55, 1500), (1, 850)])
    v = voice(t, f0, [(f1, 120, 1.0), (f2, 180, 0.6), (3100, 300, 0.2)], brightness=1.6)
    growl = 1 + (0.2 if i in (2, 5) else 0.05) * np.sin(2 * np.pi * 31 * t)
    return v * growl * env(t, 0.05, length * 0.15, hold=length * 0.35, curve=2)


def death(rng):
    # A long falling meow that gives out, over a low soft chord.
    t = t_axis(1.4)
    f0 = contour(t, [(0, 620), (0.15, 700), (0.6, 420), (1, 230)]) * (1 + 0.02 * np.sin(2 * np.pi * 5 * t))
    f1 = contour(t, [(0, 400), (0.2, 900), (0.7, 700), (1, 380)])
    f2 = contour(t, [(0, 2200), (0.2, 1500), (0.7, 1100), (1, 800)])
    v = voice(t, f0, [(f1, 120, 1.0), (f2, 200, 0.5)], brightness=1.4) * env(t, 0.06, 0.35, hold=0.45, curve=2)
    chord = sum(np.sin(2 * np.pi * f * t) for f in (110.0, 130.81, 164.81)) * env(t, 0.3, 0.4, hold=0.3)
    return v + 0.25 * chord


def bell(t, f, decay):
    # A struck bell: a carrier with an inharmonic modulator, brightness falling as it rings.
    e = env(t, 0.002, decay)
    return np.sin(2 * np.pi * f * t + 1.8 * e * np.sin(2 * np.pi * f * 3.5 * t)) * e


def checkpoint(rng):
    t = t_axis(0.95)
    out = np.zeros_like(t)
    for k, f in enumerate((783.99, 987.77, 1174.66, 1567.98)):  # G B D G
        at = int(k * 0.07 * RATE)
        out[at:] += bell(t[: len(t) - at], f, 0.25 + 0.05 * k) * (0.8 if k < 3 else 1.0)
    return out


# ---------------------------------------------------------------- level objects

def beep(rng):
    # The bomb's beep, 0.12 s: a bright square-ish tone, its pitch raised by the countdown.
    t = t_axis(0.12)
    x = np.tanh(3 * np.sin(2 * np.pi * 1200 * t)) + 0.3 * np.sin(2 * np.pi * 2400 * t)
    return low(x, 5000) * env(t, 0.003, 0.04, hold=0.03)


def tick(rng):
    # A clock tick: a short knock through a woody resonance.
    t = t_axis(0.06)
    click = noise(len(t), rng) * env(t, 0.0005, 0.004)
    wood = band(click, 1800, 3200, order=3) * 3 + np.sin(2 * np.pi * 1250 * t) * env(t, 0.001, 0.012)
    return wood


def explosion(rng):
    t = t_axis(1.6)
    n = noise(len(t), rng)
    blast = moving_band(n, contour(t, [(0, 3500), (0.15, 900), (1, 180)]), q=0.6) * env(t, 0.004, 0.35)
    boom = np.sin(2 * np.pi * np.cumsum(contour(t, [(0, 90), (0.3, 45), (1, 30)])) / RATE) * env(t, 0.003, 0.4)
    crackle = np.zeros_like(t)
    for at in rng.uniform(0.05, 1.1, 40):
        i = int(at * RATE)
        crackle[i:i + 60] += rng.uniform(0.3, 1) * np.hanning(60) * rng.choice([-1, 1])
    crackle = high(crackle, 1500) * env(t, 0.05, 0.4)
    return blast + 1.1 * boom + 0.4 * crackle


def fire(rng):
    # Flames catching: a rising whoosh with crackles.
    t = t_axis(1.0)
    n = noise(len(t), rng)
    whoosh = moving_band(n, contour(t, [(0, 400), (0.3, 1400), (1, 700)]), q=0.8) * env(t, 0.12, 0.3, hold=0.2, curve=2)
    crackle = np.zeros_like(t)
    for at in rng.uniform(0.08, 0.9, 28):
        i = int(at * RATE)
        w = int(rng.integers(20, 70))
        crackle[i:i + w] += rng.uniform(0.2, 1) * np.hanning(w)[: len(crackle[i:i + w])]
    return whoosh + 0.35 * high(crackle, 2000) * env(t, 0.1, 0.4, hold=0.3)


def firewall(rng):
    # The barrier opening: the roar drops away under a falling tone.
    t = t_axis(1.5)
    n = noise(len(t), rng)
    roar = moving_band(n, contour(t, [(0, 1200), (0.5, 500), (1, 150)]), q=0.7) * env(t, 0.02, 0.5, hold=0.15)
    ph, _ = sweep(t, 440, 110)
    power = np.sin(ph) * 0.6 * env(t, 0.03, 0.45, hold=0.2) + 0.3 * np.sin(2 * ph) * env(t, 0.03, 0.3)
    return roar + power


def splash(i, rng):
    # Lava: thick, slow bubbles bursting over a heavy slap.
    length = [0.4, 0.48, 0.55][i - 1]
    t = t_axis(length)
    slap = low(noise(len(t), rng), [900, 700, 1100][i - 1]) * env(t, 0.004, 0.06)
    out = 1.2 * slap
    for k, (at, f) in enumerate([(0.02, 180), (0.12, 140), (0.22, 220)][: i + 1]):
        a = int(at * RATE)
        tt = t[: len(t) - a]
        ph, _ = sweep(tt, f * (1 + 0.1 * i), f * 2.2)
        out[a:] += np.sin(ph) * env(tt, 0.003, 0.05) * (1 - 0.2 * k)
    return out


def booster(rng):
    t = t_axis(0.55)
    n = noise(len(t), rng)
    rush = moving_band(n, contour(t, [(0, 500), (1, 4500)]), q=1.5) * env(t, 0.03, 0.12, hold=0.25)
    ph, _ = sweep(t, 220, 880)
    tone = (np.sin(ph) + 0.3 * np.sin(2 * ph)) * env(t, 0.02, 0.1, hold=0.3)
    return rush + 0.5 * tone


def spawn_buildup(rng):
    # A rising shimmer before each spawn.
    t = t_axis(1.0)
    out = np.zeros_like(t)
    for k, f in enumerate((300, 450, 600, 900)):
        ph, _ = sweep(t, f, f * 2)
        out += np.sin(ph) / (k + 1)
    trem = 0.6 + 0.4 * np.sin(2 * np.pi * contour(t, [(0, 6), (1, 18)]) * t)
    e = np.clip(t / 0.9, 0, 1) ** 2
    e[-int(0.06 * RATE):] *= np.linspace(1, 0, int(0.06 * RATE))
    return out * trem * e


def spawn(rng):
    # A pop as the object appears.
    t = t_axis(0.32)
    ph, _ = sweep(t, 900, 180)
    pop = np.sin(ph) * env(t, 0.002, 0.06)
    puff = band(noise(len(t), rng), 800, 4000) * env(t, 0.004, 0.05)
    sparkle = np.sin(2 * np.pi * 2637 * t) * env(t, 0.02, 0.08) * 0.3
    return pop + 0.5 * puff + sparkle


def closing(rng):
    # The ending's closing sound: a low struck chord that has died away by the time the ending
    # stops it (after 1.03 s) and the screen goes black.
    t = t_axis(1.0)
    out = np.zeros_like(t)
    for f, g, d in ((146.83, 1.0, 0.3), (220.0, 0.6, 0.25), (293.66, 0.5, 0.2), (369.99, 0.35, 0.15)):
        out += g * bell(t, f, d)
    shimmer = band(noise(len(t), rng), 3000, 8000) * env(t, 0.2, 0.12, hold=0.1) * 0.15
    return out + shimmer


def companion_loop(rng):
    # The companion's hum, looped: every partial and the tremolo fit the second a whole number
    # of times, so the clip runs on round its seam.
    t = t_axis(1.0)
    x = (np.sin(2 * np.pi * 220 * t) + 0.5 * np.sin(2 * np.pi * 277 * t) + 0.45 * np.sin(2 * np.pi * 330 * t)
         + 0.25 * np.sin(2 * np.pi * 441 * t) + 0.12 * np.sin(2 * np.pi * 661 * t))
    return x * (0.8 + 0.2 * np.sin(2 * np.pi * 3 * t))


# name, maker, peak level in dBFS (the balance against music at -16 LUFS played at half volume)
EFFECTS = [("cat/jump", jump, -5), ("cat/steam", steam, -9)]
EFFECTS += [(f"cat/water{i}", (lambda i: lambda r: water(i, r))(i), -6) for i in range(1, 8)]
EFFECTS += [(f"health/meow{i}", (lambda i: lambda r: meow(i, r))(i), -6) for i in range(1, 6)]
EFFECTS += [("health/death", death, -5), ("health/checkpoint", checkpoint, -7)]
EFFECTS += [("level/beep", beep, -7), ("level/tick", tick, -3), ("level/explosion", explosion, -2),
            ("level/fire", fire, -6), ("level/firewall", firewall, -6)]
EFFECTS += [(f"level/splash{i}", (lambda i: lambda r: splash(i, r))(i), -6) for i in range(1, 4)]
EFFECTS += [("level/booster", booster, -8), ("level/spawn_buildup", spawn_buildup, -8), ("level/spawn", spawn, -5),
            ("level/companion_loop", companion_loop, -10), ("level/closing", closing, -5)]


def write(path, x):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main(argv):
    for name, make, level in EFFECTS:
        rng = np.random.default_rng(sum(map(ord, name)))
        x = make(rng)
        x *= 10 ** (level / 20) / np.max(np.abs(x))
        if "--list" in argv:
            print(f"{name:22} {len(x) / RATE:5.2f} s  peak {level:4} dBFS")
            continue
        write(os.path.join(OUT, name + ".wav"), x)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
