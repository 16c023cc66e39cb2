#!/usr/bin/env python3
"""Synthesises the loops of the aircraft and the horse into content/sounds/: the helicopter's
rotor, the plane's engine and the horse's hoof beats. Each loop is a whole number of its own
beats long, so it repeats without a click. Uses the writer of tools/make-sounds.py.

    python3 tools/make-flight-sounds.py [output folder]
"""

import importlib.util
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_sounds", os.path.join(HERE, "make-sounds.py"))
sounds = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sounds)
RATE = sounds.RATE


def rotor_loop(rng):
    """Blade slaps at 11 a second over a low turbine hum: 8 slaps."""
    beat = RATE // 11
    out = []
    smooth = 0.0
    for i in range(beat * 8):
        phase = (i % beat) / beat
        smooth += 0.08 * (rng.uniform(-1.0, 1.0) - smooth)
        slap = smooth * math.exp(-phase * 9.0) * 3.0
        hum = 0.25 * math.sin(2 * math.pi * 55 * i / RATE) + 0.08 * math.sin(2 * math.pi * 330 * i / RATE)
        out.append(slap + hum)
    return out


def plane_engine_loop(rng):
    """A buzzing propeller engine: a 92 Hz saw with a throb from the firing cylinders."""
    out = []
    length = int(RATE * 0.5)
    base = 92.0 * 0.5 * length / RATE
    frequency = round(base) / (0.5 * length / RATE)
    for i in range(length):
        t = i / RATE
        saw = 2.0 * ((t * frequency) % 1.0) - 1.0
        throb = 0.7 + 0.3 * math.sin(2 * math.pi * 12 * t)
        out.append(0.6 * saw * throb + 0.15 * rng.uniform(-1.0, 1.0))
    return out


def hooves_loop(rng):
    """Four hollow clops per stride, as the horse's walk cycle lasts (0.55 s)."""
    length = int(RATE * 0.55)
    out = [0.0] * length
    for start, loud in ((0.0, 1.0), (0.12, 0.7), (0.27, 0.9), (0.39, 0.65)):
        first = int(start * RATE)
        pitch = rng.uniform(380, 460)
        for j in range(int(0.07 * RATE)):
            if first + j < length:
                t = j / RATE
                body = math.sin(2 * math.pi * pitch * t) * math.exp(-t * 60)
                click = rng.uniform(-1.0, 1.0) * math.exp(-t * 300)
                out[first + j] += loud * (body + 0.5 * click)
    return out


SOUNDS = {"RotorLoop": rotor_loop, "PlaneEngineLoop": plane_engine_loop, "HoovesLoop": hooves_loop}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "sounds")
    for name, make in SOUNDS.items():
        rng = random.Random(f"ruckus-{name}")
        sounds.write_wav(os.path.join(folder, name + ".wav"), make(rng))
    print(f"wrote {len(SOUNDS)} sounds to {folder}")


if __name__ == "__main__":
    main()
