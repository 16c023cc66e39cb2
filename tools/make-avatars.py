#!/usr/bin/env python3
"""Draws the players' avatar pictures (cartoon bird faces) into content/ui/avatars/ and the
characters' and bodyguards' icons, the same faces smaller, into content/icons/.

Standard library only; running it again writes the same files. Each picture is an RGBA PNG: a
round badge in the bird's colour with its head, comb, eyes and beak (and a ninja's headband).

    python3 tools/make-avatars.py [content folder]
"""

import math
import os
import struct
import sys
import zlib

AVATAR_SIZE = 128
ICON_SIZE = 64
SAMPLES = 3  # per axis, for smooth edges

# Badge, head, comb and beak colours of each bird.
BIRDS = [
    ("Avatar1", (66, 153, 255), (255, 255, 255), (232, 52, 52), (255, 170, 30)),
    ("Avatar2", (255, 110, 64), (255, 214, 64), (200, 30, 60), (255, 140, 0)),
    ("Avatar3", (90, 200, 110), (140, 90, 50), (230, 60, 40), (255, 190, 60)),
    ("Avatar4", (170, 100, 230), (40, 40, 50), (255, 80, 120), (255, 200, 80)),
    ("Avatar5", (255, 200, 60), (255, 245, 230), (60, 120, 255), (240, 120, 40)),
    ("Avatar6", (60, 70, 90), (230, 120, 60), (255, 230, 80), (255, 230, 140)),
]

# The characters' and bodyguards' icons (the shop ids of their templates); the ninja and the
# bouncer wear a headband.
CHARACTERS = [
    ("Rooster", (66, 153, 255), (255, 255, 255), (232, 52, 52), (255, 170, 30), False),
    ("Hen", (255, 170, 60), (160, 100, 60), (220, 60, 50), (255, 190, 60), False),
    ("Ninja", (50, 50, 60), (35, 35, 40), (120, 120, 130), (255, 170, 30), True),
    ("Bouncer", (120, 130, 150), (60, 60, 70), (30, 30, 35), (255, 170, 30), True),
    ("SantaGirl", (230, 50, 60), (255, 255, 255), (230, 50, 60), (255, 190, 60), False),
]


def inside_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def shapes(badge, head, comb, beak, band=False):
    """Back to front: (test, colour) pairs in picture units (0..1, y down)."""
    dark = (30, 30, 40)
    headband = [(lambda x, y: inside_circle(x, y, 0.5, 0.56, 0.3) and 0.43 <= y <= 0.58, (220, 40, 40))]
    return [
        (lambda x, y: inside_circle(x, y, 0.5, 0.5, 0.48), badge),
        (lambda x, y: inside_circle(x, y, 0.38, 0.25, 0.09), comb),
        (lambda x, y: inside_circle(x, y, 0.5, 0.2, 0.1), comb),
        (lambda x, y: inside_circle(x, y, 0.62, 0.25, 0.09), comb),
        (lambda x, y: inside_circle(x, y, 0.5, 0.56, 0.3), head),
    ] + (headband if band else []) + [
        (lambda x, y: inside_circle(x, y, 0.39, 0.5, 0.085), (255, 255, 255)),
        (lambda x, y: inside_circle(x, y, 0.61, 0.5, 0.085), (255, 255, 255)),
        (lambda x, y: inside_circle(x, y, 0.405, 0.51, 0.042), dark),
        (lambda x, y: inside_circle(x, y, 0.595, 0.51, 0.042), dark),
        (lambda x, y: inside_triangle(x, y, (0.42, 0.62), (0.58, 0.62), (0.5, 0.76)), beak),
        (lambda x, y: inside_circle(x, y, 0.5, 0.8, 0.05), comb),
    ]


def draw(size, badge, head, comb, beak, band=False):
    layers = shapes(badge, head, comb, beak, band)
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for test, fill in layers:
                        if test(x, y):
                            colour = fill
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1.0
            n = SAMPLES * SAMPLES
            alpha = a / n
            if a > 0:
                row += bytes([round(r / a), round(g / a), round(b / a), round(alpha * 255)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, size, pixels):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
    with open(path, "wb") as out:
        out.write(png + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content")
    avatars = os.path.join(content, "ui", "avatars")
    icons = os.path.join(content, "icons")
    os.makedirs(avatars, exist_ok=True)
    os.makedirs(icons, exist_ok=True)
    for name, badge, head, comb, beak in BIRDS:
        write_png(os.path.join(avatars, name + ".png"), AVATAR_SIZE, draw(AVATAR_SIZE, badge, head, comb, beak))
    for name, badge, head, comb, beak, band in CHARACTERS:
        write_png(os.path.join(icons, name + ".png"), ICON_SIZE, draw(ICON_SIZE, badge, head, comb, beak, band))
    print(f"wrote {len(BIRDS)} avatars to {avatars} and {len(CHARACTERS)} icons to {icons}")


if __name__ == "__main__":
    main()
