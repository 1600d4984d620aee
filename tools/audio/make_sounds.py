#!/usr/bin/env python3
"""Writes the game's sounds into assets/Resources/Audio/ as 16-bit mono WAV files.

Pure Python and deterministic: the same bytes on every run and machine (no clock, no random module;
noise comes from a fixed linear congruential generator). Run it from anywhere and commit the output
after changing a sound:

    python3 tools/audio/make_sounds.py [--out DIR]
"""
import argparse
import math
import struct
import wave
from pathlib import Path

SFX_RATE = 22050
MUSIC_RATE = 16000


class Noise:
    """White noise in [-1, 1] from a 32-bit LCG, so every run draws the same samples."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def tone(freq, seconds, rate, shape="sine", attack=0.005, decay=None, volume=1.0):
    """One note with a short attack and an exponential (decay given) or linear release."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    step = freq / rate
    for i in range(n):
        t = i / rate
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "triangle":
            v = 4 * abs(phase - math.floor(phase + 0.5)) - 1
        else:  # soft square: fundamental plus two odd harmonics
            v = (math.sin(2 * math.pi * phase) + math.sin(6 * math.pi * phase) / 3 +
                 math.sin(10 * math.pi * phase) / 5) * 0.8
        phase += step
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        else:
            env *= max(0.0, 1.0 - t / seconds)
        out.append(v * env * volume)
    # Fade the last 5 ms so that no note ends with a click.
    fade = min(n, int(0.005 * rate))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def mix_into(buf, samples, start):
    end = start + len(samples)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(samples):
        buf[start + i] += v


def sweep(f0, f1, seconds, rate, decay, volume=1.0):
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = f0 + (f1 - f0) * (i / n)
        phase += f / rate
        out.append(math.sin(2 * math.pi * phase) * math.exp(-t / decay) * min(1.0, t / 0.002) * volume)
    return out


def sizzle(seconds, rate, seed, cutoff, crackle):
    """Frying: low-passed noise with random crackles, faded in and out."""
    noise = Noise(seed)
    n = int(seconds * rate)
    a = math.exp(-2 * math.pi * cutoff / rate)
    low = 0.0
    prev = 0.0
    out = []
    pop = 0.0
    for i in range(n):
        x = noise.next()
        low = (1 - a) * x + a * low
        hp = low - prev  # take the rumble out
        prev = low
        if noise.next() > 1 - crackle:
            pop = 1.0
        pop *= 0.995
        v = hp * 6 + x * pop * 0.5
        t = i / rate
        env = min(1.0, t / 0.15) * min(1.0, (seconds - t) / 0.4)
        out.append(v * env * 0.5)
    return out


def bubbles(seconds, rate, seed):
    """Pouring and bubbling: a bed of soft noise with rising blips."""
    noise = Noise(seed)
    out = sizzle(seconds, rate, seed, 900, 0.0)
    out = [v * 0.4 for v in out]
    t = 0.05
    while t < seconds - 0.15:
        f = 500 + (noise.next() + 1) * 300
        mix_into(out, sweep(f, f * 1.8, 0.06, rate, 0.03, 0.35), int(t * rate))
        t += 0.07 + (noise.next() + 1) * 0.05
    return out[: int(seconds * rate)]


def melody(rate, bpm, root, notes, bass, shape):
    """A loop of whole bars: lead notes as (semitones over root, beats), a bass note per bar."""
    beat = 60.0 / bpm
    total_beats = sum(b for _, b in notes)
    n = int(round(total_beats * beat * rate))
    buf = [0.0] * n
    pos = 0.0
    for semis, beats in notes:
        if semis is not None:
            mix_into(buf, tone(note_hz(root + semis), beats * beat * 0.95, rate, shape, 0.01, beat * 0.9, 0.35),
                     int(pos * beat * rate))
        pos += beats
    for bar, semis in enumerate(bass):
        for k in range(4):
            mix_into(buf, tone(note_hz(root + semis - 24), beat * 0.9, rate, "triangle", 0.01, beat * 0.5, 0.3),
                     int((bar * 4 + k) * beat * rate))
    # Whatever rings past the end wraps to the start, so the loop has no seam.
    head = buf[n:]
    buf = buf[:n]
    for i, v in enumerate(head):
        buf[i % n] += v
    return buf


def normalise(samples, peak=0.85):
    top = max((abs(v) for v in samples), default=0.0)
    if top == 0:
        return samples
    return [v * peak / top for v in samples]


def write_wav(path, samples, rate):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def sounds():
    sfx = SFX_RATE
    mus = MUSIC_RATE
    q, h, e = 1, 2, 0.5  # quarter, half, eighth
    yield "btndown", sfx, sweep(1400, 900, 0.07, sfx, 0.02)
    yield "FoodClick", sfx, sweep(600, 1500, 0.12, sfx, 0.04)
    diamond = []
    for k, semis in enumerate([24, 28, 31, 36]):
        mix_into(diamond, tone(note_hz(semis), 0.25, sfx, "sine", 0.002, 0.08, 0.6), int(k * 0.05 * sfx))
    yield "get_diamond", sfx, diamond
    win = []
    for k, semis in enumerate([3, 7, 10, 15]):
        mix_into(win, tone(note_hz(semis), 0.6 if k == 3 else 0.2, sfx, "square", 0.005, 0.25, 0.5),
                 int(k * 0.15 * sfx))
    yield "LevelComplete", sfx, win
    lose = []
    for k, semis in enumerate([3, 2, 1, -2]):
        mix_into(lose, tone(note_hz(semis), 0.7 if k == 3 else 0.25, sfx, "triangle", 0.01, 0.3, 0.6),
                 int(k * 0.25 * sfx))
    yield "LevelLose", sfx, lose
    yield "kao1", sfx, sizzle(3.0, sfx, 11, 3500, 0.0015)
    yield "kao2", sfx, sizzle(3.0, sfx, 23, 2200, 0.0025)
    yield "DrinkMaking", sfx, bubbles(1.5, sfx, 37)
    ding = tone(note_hz(27), 0.5, sfx, "sine", 0.002, 0.15, 0.6)
    mix_into(ding, tone(note_hz(34), 0.4, sfx, "sine", 0.002, 0.1, 0.3), 0)
    yield "DrinkEnd", sfx, ding
    yield "DrinkClick", sfx, tone(note_hz(39), 0.15, sfx, "sine", 0.001, 0.03, 0.8)
    # Four tunes, each two bars of 4/4 in its own key and pace.
    yield "BGM1", mus, melody(mus, 120, 3, [(0, q), (4, q), (7, q), (4, q), (5, q), (9, q), (7, h)],
                              [0, 5], "square")
    yield "BGM2", mus, melody(mus, 132, -2, [(7, e), (9, e), (7, e), (4, e), (0, q), (2, q), (4, q), (7, q),
                                             (4, h), (None, h)], [0, -3], "triangle")
    yield "BGM3", mus, melody(mus, 108, 5, [(0, q), (3, q), (7, q), (10, q), (8, q), (7, q), (3, h)],
                              [0, -4], "sine")
    yield "BGM4", mus, melody(mus, 144, 0, [(12, e), (11, e), (9, e), (7, e), (9, q), (4, q), (5, q),
                                            (7, q), (9, q), (7, q)], [0, 2], "square")


def main():
    root = Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=root / "assets" / "Resources" / "Audio")
    args = ap.parse_args()
    for name, rate, samples in sounds():
        path = args.out / (name + ".wav")
        write_wav(path, normalise(samples), rate)
        print(f"{path} {len(samples) / rate:.2f} s")


if __name__ == "__main__":
    main()
