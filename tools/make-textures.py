#!/usr/bin/env python3
"""Paints the tiling surface textures of the maps into content/textures/.

Each texture is 128x128 and wraps at its edges, so a wall or a floor repeats it without a seam
(MeshRenderer's "tiling" sets how many metres one repeat covers). Bright, flat cartoon colours
with a little noise and dark grout lines; standard library only, and the noise is seeded, so
running it again writes the same files.

    python3 tools/make-textures.py [output folder] [texture names...]
"""

import math
import os
import random
import struct
import sys
import zlib

SIZE = 128


def write_png(path, pixels):
    """pixels: SIZE*SIZE (r, g, b) tuples, row by row from the top."""
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows.extend(pixels[y * SIZE + x])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                  chunk(b"IEND", b""))


class Noise:
    """Value noise on a lattice that repeats every `cells` cells across the texture."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, x, y):
        fx = x / SIZE * self.cells
        fy = y / SIZE * self.cells
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        c = self.cells
        v = self.values
        a = v[iy % c][ix % c] + (v[iy % c][(ix + 1) % c] - v[iy % c][ix % c]) * tx
        b = v[(iy + 1) % c][ix % c] + (v[(iy + 1) % c][(ix + 1) % c] - v[(iy + 1) % c][ix % c]) * tx
        return a + (b - a) * ty


def fbm(seed, x, y, octaves=((4, 0.5), (8, 0.3), (16, 0.2))):
    return sum(NOISES.setdefault((seed, cells), Noise(seed * 97 + cells, cells)).at(x, y) * weight
               for cells, weight in octaves)


NOISES = {}


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(colour, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def paint(function):
    return [function(x, y) for y in range(SIZE) for x in range(SIZE)]


def sand(x, y):
    n = fbm(1, x, y)
    ripple = 0.5 + 0.5 * math.sin((y + 6 * math.sin(x / SIZE * 2 * math.pi * 2)) / SIZE * 2 * math.pi * 6)
    colour = mix(hex_colour("#E9C27A"), hex_colour("#F7DDA0"), n + 0.15 * ripple - 0.1)
    speck = NOISES.setdefault(("speck", 1), Noise(11, 64)).at(x, y)
    return shade(colour, 0.92 if speck > 0.8 else 1.0)


def grout(u, v, width):
    """1 inside a tile, falling to 0 in the grout line of the given width (in tile fractions)."""
    edge = min(u, 1 - u, v, 1 - v)
    return max(0.0, min(1.0, edge / width))


def bricks(base, mortar, rows, columns, seed):
    def brick(x, y):
        row = y * rows // SIZE
        offset = 0.5 if row % 2 else 0.0
        u = (x / SIZE * columns + offset) % 1.0
        v = (y / SIZE * rows) % 1.0
        cell = (row, int(x / SIZE * columns + offset) % columns)
        tint = 0.88 + 0.2 * random.Random(hash((seed,) + cell) & 0xFFFF).random()
        colour = shade(mix(base, shade(base, 1.15), fbm(seed, x, y)), tint)
        return tuple(int(c) for c in mix(mortar, colour, grout(u, v, 0.08 * columns / rows)))
    return brick


def adobe(x, y):
    n = fbm(3, x, y)
    crack = abs(fbm(4, x, y, ((8, 1.0),)) - 0.5) < 0.012
    colour = mix(hex_colour("#E59A62"), hex_colour("#F4B880"), n)
    return shade(colour, 0.8 if crack else 1.0)


def asphalt(x, y):
    n = fbm(5, x, y, ((16, 0.5), (32, 0.5)))
    colour = mix(hex_colour("#4A4F5A"), hex_colour("#6B7180"), n)
    speck = NOISES.setdefault(("grit", 1), Noise(51, 64)).at(x, y)
    return shade(colour, 1.12 if speck > 0.78 else 1.0)


def concrete(x, y):
    n = fbm(6, x, y)
    u = (x % 64) / 64
    v = (y % 64) / 64
    colour = mix(hex_colour("#B9BEC6"), hex_colour("#D5D9DF"), n)
    return tuple(int(c) for c in mix(hex_colour("#8D939C"), colour, grout(u, v, 0.025)))


def grass(x, y):
    n = fbm(7, x, y)
    blades = NOISES.setdefault(("blades", 1), Noise(71, 64)).at(x, y)
    colour = mix(hex_colour("#5DB848"), hex_colour("#8CD65A"), n * 0.8 + blades * 0.4 - 0.15)
    return tuple(int(c) for c in colour)


def planks(base, boards, seed):
    def plank(x, y):
        board = x * boards // SIZE
        u = (x / SIZE * boards) % 1.0
        rng = random.Random(seed * 31 + board)
        joint = rng.randrange(SIZE)
        v = ((y - joint) % SIZE) / SIZE
        grain = 0.5 + 0.5 * math.sin((u * 3 + fbm(seed, x, y, ((4, 1.0),)) * 4) * math.pi * 2)
        colour = shade(mix(base, shade(base, 1.18), grain * 0.6 + fbm(seed + 1, x, y) * 0.4), 0.9 + rng.random() * 0.2)
        edge = min(grout(u, 0.5, 0.06), grout(0.5, v, 0.01))
        return tuple(int(c) for c in mix(shade(base, 0.55), colour, edge))
    return plank


def tiles(first, second, count):
    def tile(x, y):
        u = (x / SIZE * count) % 1.0
        v = (y / SIZE * count) % 1.0
        checker = (x * count // SIZE + y * count // SIZE) % 2
        colour = mix(first if checker else second, hex_colour("#FFFFFF"), fbm(8, x, y) * 0.15)
        return tuple(int(c) for c in mix(hex_colour("#9C8F80"), colour, grout(u, v, 0.05)))
    return tile


def roof(x, y):
    rows = 8
    row = y * rows // SIZE
    u = (x / SIZE * 8 + (0.5 if row % 2 else 0)) % 1.0
    v = (y / SIZE * rows) % 1.0
    colour = mix(hex_colour("#C8452E"), hex_colour("#E8684A"), fbm(9, x, y) * 0.6 + (1 - v) * 0.5)
    rounded = math.sqrt(max(0.0, 1 - (2 * u - 1) ** 2))
    return shade(colour, (0.75 + 0.25 * rounded) * (0.7 if v > 0.88 else 1.0))


def metal(x, y):
    u = (x % 64) / 64
    v = (y % 64) / 64
    colour = mix(hex_colour("#8FA3B3"), hex_colour("#B5C6D3"), fbm(10, x, y, ((4, 0.6), (32, 0.4))))
    rivet = min(math.hypot(u - cu, v - cv) for cu in (0.1, 0.9) for cv in (0.1, 0.9)) < 0.035
    colour = shade(colour, 1.25 if rivet else 1.0)
    return tuple(int(c) for c in mix(hex_colour("#5C6B78"), colour, grout(u, v, 0.02)))


def cobbles(x, y):
    # Stones are the cells of a jittered grid: each pixel takes the nearest centre.
    cells = 8
    best, second, owner = 9.0, 9.0, (0, 0)
    cx, cy = x / SIZE * cells, y / SIZE * cells
    for gy in range(int(cy) - 1, int(cy) + 2):
        for gx in range(int(cx) - 1, int(cx) + 2):
            rng = random.Random((gx % cells) * 131 + (gy % cells) * 7 + 12)
            px, py = gx + 0.2 + 0.6 * rng.random(), gy + 0.2 + 0.6 * rng.random()
            d = math.hypot(cx - px, cy - py)
            if d < best:
                best, second, owner = d, best, (gx % cells, gy % cells)
            elif d < second:
                second = d
    tint = 0.85 + 0.3 * random.Random(owner[0] * 17 + owner[1]).random()
    colour = shade(mix(hex_colour("#A9A39A"), hex_colour("#C9C2B6"), fbm(13, x, y)), tint)
    return tuple(int(c) for c in mix(hex_colour("#6E675E"), colour, (second - best) / 0.12))


def stripes(x, y):
    band = ((x + y) // 16) % 2
    colour = hex_colour("#FFC928") if band else hex_colour("#3A3F4A")
    return shade(colour, 0.92 + 0.12 * fbm(14, x, y))


def wallpaper(x, y):
    u = (x % 32) / 32
    v = (y % 32) / 32
    dot = math.hypot(u - 0.5, v - 0.5) < 0.12
    stripe = 12 <= x % 32 < 20
    colour = hex_colour("#F6E3B4") if not stripe else hex_colour("#EFC98E")
    return shade(hex_colour("#E97B5B") if dot else colour, 0.95 + 0.08 * fbm(15, x, y))


def rusty(x, y):
    n = fbm(16, x, y)
    colour = mix(hex_colour("#7F8C7A"), hex_colour("#A2B09A"), n)
    rust = fbm(17, x, y, ((8, 0.6), (16, 0.4))) > 0.62
    return tuple(int(c) for c in (mix(colour, hex_colour("#A45A34"), 0.7) if rust else colour))


TEXTURES = {
    "sand": sand,
    "adobe": adobe,
    "brick": bricks(hex_colour("#C8583E"), hex_colour("#E8D8C0"), 8, 4, 2),
    "stone-brick": bricks(hex_colour("#B8B0A2"), hex_colour("#7B746A"), 6, 3, 18),
    "asphalt": asphalt,
    "concrete": concrete,
    "grass": grass,
    "planks": planks(hex_colour("#C98A4B"), 4, 20),
    "wood": planks(hex_colour("#9C6233"), 2, 21),
    "tiles": tiles(hex_colour("#F1E9DA"), hex_colour("#6FA8DC"), 4),
    "roof": roof,
    "metal": metal,
    "cobbles": cobbles,
    "stripes": stripes,
    "wallpaper": wallpaper,
    "rusty": rusty,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "textures")
    names = sys.argv[2:] or list(TEXTURES)
    os.makedirs(folder, exist_ok=True)
    for name in names:
        write_png(os.path.join(folder, name + ".png"), paint(TEXTURES[name]))
    print(f"wrote {len(names)} textures to {folder}")


if __name__ == "__main__":
    main()
