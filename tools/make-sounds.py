#!/usr/bin/env python3
"""Synthesises the game's cartoon sound effects into content/sounds/.

Standard library only and a fixed random seed, so running it again writes the same files.
Every sound is 16-bit mono at 22050 Hz and kept under a second, so each file stays small; the
two menu music tracks (in music/) are the exception, short loops of a few bars.

    python3 tools/make-sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 32767 * 0.8


def samples(seconds):
    return range(int(seconds * RATE))


def envelope(i, count, attack=0.005, release=0.3):
    """A short rise, then a fall over the last `release` part of the sound."""
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall_start = count * (1.0 - release)
    fall = 1.0 if i < fall_start else max(0.0, (count - i) / (count - fall_start))
    return rise * fall


def decay(i, rate):
    return math.exp(-rate * i / RATE)


def noise_burst(rng, seconds, decay_rate, low_pass):
    """White noise through a one-pole low-pass, fading out: the body of every shot."""
    out = []
    smooth = 0.0
    for i in samples(seconds):
        smooth += low_pass * (rng.uniform(-1.0, 1.0) - smooth)
        out.append(smooth * decay(i, decay_rate))
    return out


def tone(seconds, start_hz, end_hz, shape=math.sin, decay_rate=0.0):
    """A tone gliding from start_hz to end_hz."""
    out = []
    phase = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        hz = start_hz + (end_hz - start_hz) * i / max(1, count - 1)
        phase += 2 * math.pi * hz / RATE
        out.append(shape(phase) * envelope(i, count) * decay(i, decay_rate))
    return out


def square(phase):
    return 1.0 if math.sin(phase) >= 0 else -1.0


def mix(*layers):
    length = max(len(layer) for layer, _ in layers)
    out = [0.0] * length
    for layer, gain in layers:
        for i, value in enumerate(layer):
            out[i] += value * gain
    return out


def pistol_shot(rng):
    return mix((noise_burst(rng, 0.25, 28, 0.6), 1.0), (tone(0.08, 420, 120, decay_rate=40), 0.7))


def rifle_shot(rng):
    # One tenth of a second: the automatic rifle loops it once per round.
    return mix((noise_burst(rng, 0.1, 45, 0.7), 1.0), (tone(0.05, 300, 110, decay_rate=60), 0.6))


def shotgun(rng):
    return mix((noise_burst(rng, 0.45, 12, 0.35), 1.0), (tone(0.15, 180, 60, decay_rate=18), 0.8))


def rocket_launch(rng):
    hiss = noise_burst(rng, 0.6, 4, 0.5)
    whoosh = tone(0.6, 90, 420, shape=square, decay_rate=3)
    return mix((hiss, 0.8), (whoosh, 0.25))


def explosion(rng):
    rumble = noise_burst(rng, 0.8, 5, 0.08)
    crack = noise_burst(rng, 0.15, 30, 0.9)
    return mix((rumble, 2.2), (crack, 0.7), (tone(0.5, 70, 30, decay_rate=6), 0.6))


def click(seconds, hz, rng, gain=1.0):
    body = tone(seconds, hz, hz * 0.6, shape=square, decay_rate=90)
    return mix((body, 0.6 * gain), (noise_burst(rng, seconds, 120, 0.9), 0.5 * gain))


def reload_click(rng):
    first = click(0.05, 1400, rng)
    gap = [0.0] * int(0.12 * RATE)
    second = click(0.06, 900, rng)
    return first + gap + second


def dry_fire(rng):
    return click(0.06, 2200, rng, gain=0.7)


def grenade_beep(_rng):
    return tone(0.08, 1760, 1760, shape=square, decay_rate=8)


def pickup(_rng):
    return tone(0.09, 660, 660) + tone(0.09, 880, 880) + tone(0.14, 1320, 1320)


def heal(_rng):
    # A warm rising chord, softer than the ammunition's chime.
    return mix((tone(0.35, 523, 784, decay_rate=3), 0.6), (tone(0.35, 659, 1047, decay_rate=3), 0.4))


def land(rng):
    return mix((noise_burst(rng, 0.15, 30, 0.08), 1.0), (tone(0.12, 120, 60, decay_rate=20), 0.8))


def jump(_rng):
    return tone(0.25, 250, 700, shape=square, decay_rate=4)


def melee_swish(rng):
    out = []
    smooth = 0.0
    count = int(0.3 * RATE)
    for i in range(count):
        # The cut-off sweeps up and down again, as a blade passing by.
        cut = 0.05 + 0.5 * math.sin(math.pi * i / count)
        smooth += cut * (rng.uniform(-1.0, 1.0) - smooth)
        out.append(smooth * math.sin(math.pi * i / count))
    return out


def seamless_loop(raw, count):
    """The first `count` samples of raw, with what raw has beyond them cross-faded into their start,
    so the loop's end runs on into its beginning without a click."""
    fade = len(raw) - count
    out = raw[:count]
    for i in range(fade):
        weight = i / fade
        out[i] = raw[count + i] * (1.0 - weight) + raw[i] * weight
    return out


def flame_loop(rng):
    # Loops seamlessly: no envelope, and the ends are cross-faded.
    count = int(0.5 * RATE)
    fade = int(0.05 * RATE)
    raw = []
    smooth = 0.0
    for i in range(count + fade):
        smooth += 0.2 * (rng.uniform(-1.0, 1.0) - smooth)
        flutter = 0.75 + 0.25 * math.sin(2 * math.pi * 8 * i / RATE)
        raw.append(smooth * flutter * 1.6)
    return seamless_loop(raw, count)


def zombie_groan(rng):
    # A slow, wavering moan with breath in it.
    count = int(0.9 * RATE)
    out = []
    phase = 0.0
    smooth = 0.0
    for i in range(count):
        hz = 95 - 25 * i / count + 6 * math.sin(2 * math.pi * 5 * i / RATE)
        phase += 2 * math.pi * hz / RATE
        smooth += 0.1 * (rng.uniform(-1.0, 1.0) - smooth)
        voice = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.3 * square(3 * phase)
        out.append((voice * 0.6 + smooth * 1.5) * envelope(i, count, attack=0.15, release=0.4))
    return out


def zombie_bite(rng):
    return mix((noise_burst(rng, 0.18, 30, 0.3), 1.0), (tone(0.12, 160, 70, decay_rate=25), 0.9))


def zombie_die(rng):
    return mix((tone(0.9, 180, 45, shape=square, decay_rate=3), 0.5), (noise_burst(rng, 0.9, 4, 0.15), 0.8))


def bell(hz, seconds, decay_rate):
    """A struck bell: the note and its bright overtones, ringing out."""
    return mix(
        (tone(seconds, hz, hz, decay_rate=decay_rate), 1.0),
        (tone(seconds, hz * 2.01, hz * 2.01, decay_rate=decay_rate * 1.6), 0.45),
        (tone(seconds, hz * 3.02, hz * 3.02, decay_rate=decay_rate * 2.4), 0.2),
    )


def kill_bell(_rng):
    # Two quick strikes, low then high: the kill banner.
    return bell(988, 0.12, 14) + bell(1319, 0.45, 7)


def assist_chime(_rng):
    return bell(784, 0.35, 9)


def revenge_fanfare(_rng):
    notes = [523, 659, 784, 1047]
    out = []
    for i, hz in enumerate(notes):
        length = 0.3 if i == len(notes) - 1 else 0.09
        out += mix((tone(length, hz, hz, shape=square, decay_rate=5), 0.35), (bell(hz, length, 6), 0.8))
    return out


def step(rng, hz):
    """A chicken's foot on the ground: a soft thud and the scratch of claws."""
    return mix((tone(0.07, hz, hz * 0.6, decay_rate=45), 0.8), (noise_burst(rng, 0.06, 70, 0.5), 0.35))


def footstep_left(rng):
    return step(rng, 150)


def footstep_right(rng):
    return step(rng, 175)


def footsteps_loop(rng):
    """Two steps a loop, run-paced, so a looping source patters along."""
    gap = [0.0] * int(0.14 * RATE)
    return step(rng, 150) + gap + step(rng, 175) + gap


def vibrato(seconds, start_hz, end_hz, depth, rate, shape=math.sin):
    out = []
    phase = 0.0
    count = int(seconds * RATE)
    for i in range(count):
        hz = start_hz + (end_hz - start_hz) * i / max(1, count - 1)
        hz *= 1.0 + depth * math.sin(2 * math.pi * rate * i / RATE)
        phase += 2 * math.pi * hz / RATE
        out.append(shape(phase) * envelope(i, count, release=0.4))
    return out


def chicken_death(rng):
    # A long falling squawk with a rasp, then a last little cluck.
    squawk = mix((vibrato(0.55, 900, 380, 0.06, 28, shape=square), 0.5), (noise_burst(rng, 0.55, 3, 0.4), 0.25))
    return squawk + [0.0] * int(0.06 * RATE) + vibrato(0.12, 420, 300, 0.04, 30, shape=square)


def kill_cluck(_rng):
    # "Bawk-bawk-BAWK": the chicken's cheer on a kill.
    out = []
    for hz, length in ((520, 0.07), (560, 0.07), (760, 0.18)):
        out += vibrato(length, hz, hz * 1.25, 0.05, 35, shape=square) + [0.0] * int(0.04 * RATE)
    return out


NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name):
    """ "C4", "F#3": equal temperament from A4 = 440 Hz."""
    semitone = NOTES[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4) - 9) / 12)


def pluck(hz, seconds, shape, decay_rate):
    return tone(seconds, hz, hz, shape=shape, decay_rate=decay_rate)


def music(melody, bass, beat, rng):
    """A bouncy loop: a square-wave melody, a plucked bass, and a kick and hat on every beat.
    melody and bass are lists of (note or None, beats)."""
    def line(notes, shape, decay_rate):
        out = []
        for name, beats in notes:
            length = beats * beat
            out += pluck(note_hz(name), length, shape, decay_rate) if name else [0.0] * int(length * RATE)
        return out

    tune = line(melody, square, 6)
    low = line(bass, math.sin, 4)
    drums = []
    beats = int(round(len(tune) / RATE / beat))
    for i in range(beats):
        kick = tone(beat / 2, 110, 45, decay_rate=22) if i % 2 == 0 else [0.0] * int(beat / 2 * RATE)
        hat = noise_burst(rng, beat / 2, 60, 0.9)
        drums += mix((kick, 1.0), (hat, 0.15))
    return mix((tune, 0.22), (low, 0.5), (drums, 0.35))


def menu_theme_farm(rng):
    melody = [("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("E5", 0.5), ("F5", 0.5), ("A5", 0.5), ("G5", 1),
              ("E5", 0.5), ("D5", 0.5), ("C5", 0.5), ("D5", 0.5), ("E5", 1), ("C5", 1),
              ("A4", 0.5), ("C5", 0.5), ("F5", 0.5), ("E5", 0.5), ("D5", 0.5), ("F5", 0.5), ("E5", 1),
              ("D5", 0.5), ("E5", 0.5), ("D5", 0.5), ("B4", 0.5), ("C5", 2)] * 2
    bass = [("C3", 1), ("G3", 1), ("F3", 1), ("G3", 1), ("C3", 1), ("A3", 1), ("G3", 1), ("C3", 1),
            ("F3", 1), ("A3", 1), ("C3", 1), ("G3", 1), ("G3", 1), ("B3", 1), ("C3", 2)] * 2
    return music(melody, bass, 0.25, rng)


def menu_theme_coop(rng):
    melody = [("G4", 0.5), ("G4", 0.5), ("A4", 0.5), ("B4", 0.5), ("D5", 1), ("B4", 1),
              ("C5", 0.5), ("B4", 0.5), ("A4", 0.5), ("G4", 0.5), ("A4", 2),
              ("E5", 0.5), ("D5", 0.5), ("B4", 0.5), ("G4", 0.5), ("A4", 1), ("B4", 1),
              ("A4", 0.5), ("F#4", 0.5), ("E4", 0.5), ("F#4", 0.5), ("G4", 2)] * 2
    bass = [("G2", 1), ("D3", 1), ("G2", 1), ("D3", 1), ("C3", 1), ("G3", 1), ("D3", 1), ("A2", 1),
            ("E3", 1), ("B2", 1), ("D3", 1), ("G3", 1), ("D3", 1), ("A2", 1), ("G2", 2)] * 2
    return music(melody, bass, 0.27, rng)


# The engine's note at each of its steps: a car's engine sound steps up through these as it
# speeds up, from idle to top speed.
ENGINE_STEPS_HZ = [38, 45, 53, 63, 74, 87, 103]


def engine_loop(hz):
    """An engine running at a steady speed: a buzzing pulse train with a firing "chug" every
    fourth cycle and a little rumble. A whole number of chug cycles long, so it loops without a
    seam."""

    def make(rng):
        cycles = 4 * max(1, round(0.4 * hz / 4))
        count = int(round(cycles * RATE / hz))
        out = []
        smooth = 0.0
        for i in range(count):
            phase = (i * hz / RATE) % 1.0
            chug_phase = (i * hz / 4 / RATE) % 1.0
            # A sharp rise and a slow fall each cycle: a sawtooth with its top rounded off.
            pulse = (1.0 - phase) ** 3 - 0.25
            chug = 0.75 + 0.25 * math.cos(2 * math.pi * chug_phase)
            smooth += 0.08 * (rng.uniform(-1.0, 1.0) - smooth)
            out.append(pulse * chug + 0.6 * smooth)
        return out

    return make


def tyre_skid(rng):
    # A screech: narrow-band noise around a wobbling high note; cross-faded ends for looping.
    count = int(0.6 * RATE)
    fade = int(0.05 * RATE)
    raw = []
    phase = 0.0
    smooth = 0.0
    for i in range(count + fade):
        hz = 1250 + 90 * math.sin(2 * math.pi * 5 * i / RATE)
        phase += 2 * math.pi * hz / RATE
        smooth += 0.3 * (rng.uniform(-1.0, 1.0) - smooth)
        raw.append(math.sin(phase) * (0.5 + 0.5 * abs(smooth)) + 0.3 * smooth)
    return seamless_loop(raw, count)


def car_crash(rng):
    # A heavy thump of the body and the clatter of loose metal.
    thump = tone(0.35, 110, 45, decay_rate=9)
    clatter = noise_burst(rng, 0.5, 10, 0.45)
    rattle = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 23 * i / RATE)) for i, v in enumerate(clatter)]
    return mix((thump, 1.0), (rattle, 0.8))


SOUNDS = {
    "PistolShot": pistol_shot,
    "RifleShot": rifle_shot,
    "Shotgun": shotgun,
    "RocketLaunch": rocket_launch,
    "Explosion": explosion,
    "ReloadClick": reload_click,
    "DryFire": dry_fire,
    "GrenadeBeep": grenade_beep,
    "Pickup": pickup,
    "Heal": heal,
    "Jump": jump,
    "Land": land,
    "MeleeSwish": melee_swish,
    "FlameLoop": flame_loop,
    "ZombieGroan": zombie_groan,
    "ZombieBite": zombie_bite,
    "ZombieDie": zombie_die,
    "KillBell": kill_bell,
    "AssistChime": assist_chime,
    "RevengeFanfare": revenge_fanfare,
    "FootstepLeft": footstep_left,
    "FootstepRight": footstep_right,
    "FootstepsLoop": footsteps_loop,
    "ChickenDeath": chicken_death,
    "KillCluck": kill_cluck,
    **{f"EngineLoop{step}": engine_loop(hz) for step, hz in enumerate(ENGINE_STEPS_HZ)},
    "TyreSkid": tyre_skid,
    "CarCrash": car_crash,
    "music/MenuThemeFarm": menu_theme_farm,
    "music/MenuThemeCoop": menu_theme_coop,
}


def normalise(values):
    loudest = max(abs(v) for v in values) or 1.0
    return [v / loudest for v in values]


def write_wav(path, values):
    frames = b"".join(struct.pack("<h", int(round(v * PEAK))) for v in normalise(values))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds")
    os.makedirs(os.path.join(folder, "music"), exist_ok=True)
    for name, make in SOUNDS.items():
        # One generator per sound, so changing one sound leaves the others' files as they were.
        rng = random.Random(f"ruckus-{name}")
        write_wav(os.path.join(folder, name + ".wav"), make(rng))
    print(f"wrote {len(SOUNDS)} sounds to {folder}")


if __name__ == "__main__":
    main()
