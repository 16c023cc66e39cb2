#!/usr/bin/env python3
"""Draws the weapon icons of the HUD's weapon list into content/icons/.

Flat side views, muzzle to the right, on a transparent 128x96 canvas. Standard library only:
shapes are filled with 4x4 supersampling and written as RGBA PNG, so running it again writes
the same files.

    python3 tools/make-icons.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

# Shapes are drawn in a 64x48 design box and scaled to the file.
DESIGN_W, DESIGN_H = 64, 48
WIDTH, HEIGHT = 128, 96
SAMPLES = 4

METAL = (214, 222, 230)
DARK = (92, 102, 114)
WOOD = (181, 121, 63)
GRIP = (70, 58, 52)
ORANGE = (240, 140, 40)
RED = (220, 60, 60)
GREEN = (110, 150, 70)
CYAN = (90, 220, 240)
FLAME = (255, 170, 40)


def rect(x0, y0, x1, y1, colour):
    return ("poly", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)


def poly(points, colour):
    return ("poly", points, colour)


def circle(cx, cy, r, colour):
    return ("circle", (cx, cy, r), colour)


def line(x0, y0, x1, y1, width, colour):
    """A thick segment as a quad."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)


def arc(cx, cy, r, start, end, width, colour, steps=14):
    parts = []
    for i in range(steps):
        a0 = math.radians(start + (end - start) * i / steps)
        a1 = math.radians(start + (end - start) * (i + 1) / steps)
        parts.append(line(cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1),
                          cy + r * math.sin(a1), width, colour))
        parts.append(circle(cx + r * math.cos(a1), cy + r * math.sin(a1), width / 2, colour))
    return parts


def shotgun(barrels):
    return [poly([(1, 21), (12, 18), (12, 27), (2, 32)], WOOD), rect(10, 18, 26, 26, DARK),
            poly([(16, 26), (22, 26), (20, 34), (14, 34)], GRIP), *barrels,
            rect(34, 25, 50, 29, WOOD)]


ICONS = {
    "Pistol": [rect(14, 14, 52, 22, METAL), rect(14, 22, 40, 24, DARK),
               poly([(17, 23), (28, 23), (25, 40), (14, 40)], GRIP), rect(30, 23, 33, 29, DARK)],
    "AK47": [poly([(1, 18), (12, 18), (12, 26), (2, 31)], WOOD), rect(11, 17, 44, 24, METAL),
             rect(44, 19, 62, 21, DARK), rect(40, 21, 52, 24, WOOD),
             poly([(29, 24), (35, 24), (40, 36), (34, 38)], DARK),
             poly([(19, 24), (24, 24), (22, 32), (17, 32)], GRIP), rect(52, 15, 54, 19, DARK)],
    "3S": shotgun([rect(24, 14, 62, 17, METAL), rect(24, 18, 62, 21, METAL), rect(24, 22, 62, 25, METAL)]),
    "Spas": shotgun([rect(24, 18, 62, 22, METAL), rect(24, 22, 56, 25, DARK)]),
    "CopSG": shotgun([rect(24, 17, 62, 21, DARK), rect(24, 21, 58, 24, METAL)]),
    "DualUzi": [rect(6, 10, 34, 17, DARK), rect(34, 12, 40, 14, METAL),
                poly([(14, 17), (19, 17), (19, 29), (14, 29)], GRIP),
                rect(24, 26, 52, 33, METAL), rect(52, 28, 58, 30, DARK),
                poly([(32, 33), (37, 33), (37, 45), (32, 45)], GRIP)],
    "M79": [poly([(1, 20), (24, 18), (24, 27), (3, 33)], WOOD), rect(22, 15, 60, 27, GREEN),
            rect(56, 14, 60, 28, DARK), poly([(28, 27), (33, 27), (31, 35), (26, 35)], GRIP)],
    "Sniper": [poly([(0, 20), (14, 19), (14, 27), (1, 31)], DARK), rect(13, 19, 40, 25, METAL),
               rect(40, 20, 63, 22, DARK), rect(18, 12, 38, 16, DARK), rect(16, 13, 19, 15, METAL),
               rect(22, 16, 24, 19, DARK), rect(32, 16, 34, 19, DARK),
               poly([(20, 25), (25, 25), (23, 32), (18, 32)], GRIP)],
    "RPG": [rect(2, 19, 52, 26, GREEN), poly([(52, 15), (58, 15), (63, 22.5), (58, 30), (52, 30)], DARK),
            rect(16, 26, 20, 34, GRIP), rect(30, 26, 34, 32, GRIP), rect(24, 15, 30, 19, DARK)],
    "GrenadeGun": [poly([(1, 20), (16, 19), (16, 26), (3, 31)], DARK), rect(26, 16, 60, 23, METAL),
                   circle(24, 26, 9, DARK), circle(24, 26, 4, METAL),
                   poly([(12, 26), (17, 26), (15, 35), (10, 35)], GRIP)],
    "GrenadeLauncher": [rect(6, 17, 44, 27, GREEN), rect(44, 18, 50, 26, DARK), circle(55, 22, 6, GREEN),
                        rect(53, 15, 57, 17, DARK), poly([(16, 27), (22, 27), (20, 36), (14, 36)], GRIP),
                        rect(28, 13, 34, 17, DARK)],
    "FlameThrower": [rect(2, 12, 14, 36, RED), circle(8, 12, 6, RED), rect(14, 20, 46, 26, DARK),
                     poly([(20, 26), (25, 26), (23, 34), (18, 34)], GRIP),
                     poly([(46, 18), (52, 22), (64, 14), (60, 23), (64, 32), (52, 24), (46, 28)], FLAME)],
    "Blaster": [poly([(8, 16), (44, 14), (54, 19), (44, 26), (8, 26)], DARK), rect(44, 18, 62, 21, METAL),
                rect(14, 18, 40, 20, CYAN), circle(56, 19.5, 3, CYAN),
                poly([(16, 26), (22, 26), (19, 37), (13, 37)], GRIP)],
    "Bow": [*arc(8, 24, 20, -70, 70, 3.5, WOOD), line(14.8, 5.2, 14.8, 42.8, 1.2, METAL),
            line(10, 24, 60, 24, 1.6, METAL), poly([(56, 20.5), (63, 24), (56, 27.5)], DARK),
            poly([(10, 24), (6, 20), (4, 20), (8, 24), (4, 28), (6, 28)], RED)],
    "Knife": [rect(2, 21, 18, 28, GRIP), rect(17, 18, 20, 31, DARK),
              poly([(20, 20), (50, 18), (60, 22), (52, 26), (20, 27)], METAL)],
    "Sword": [rect(1, 22, 11, 26, GRIP), circle(2, 24, 3, DARK), rect(11, 14, 15, 34, DARK),
              poly([(15, 21), (56, 21), (63, 24), (56, 27), (15, 27)], METAL)],
    "Chainsaw": [rect(2, 14, 28, 34, ORANGE), rect(6, 10, 22, 14, DARK),
                 poly([(28, 19), (58, 19), (62, 24), (58, 29), (28, 29)], METAL),
                 *[rect(30 + 4 * i, 17.5, 32 + 4 * i, 19, DARK) for i in range(7)],
                 *[rect(30 + 4 * i, 29, 32 + 4 * i, 30.5, DARK) for i in range(7)]],
    "BoxingGloves": [circle(20, 20, 12, RED), rect(8, 30, 26, 40, METAL), circle(10, 24, 6, RED),
                     circle(44, 26, 12, RED), rect(38, 36, 56, 46, METAL), circle(54, 30, 6, RED)],
}


def inside_poly(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def covers(shape, x, y):
    kind, data, _ = shape
    if kind == "circle":
        cx, cy, r = data
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside_poly(x, y, data)


def render(shapes, width=WIDTH, height=HEIGHT, design=(DESIGN_W, DESIGN_H)):
    """Rows of RGBA pixels; a shape whose colour is None cuts a hole through the ones below."""
    sx, sy = design[0] / width, design[1] / height
    pixels = bytearray()
    for py in range(height):
        pixels.append(0)  # PNG filter: none
        for px in range(width):
            r = g = b = a = 0.0
            for sub_y in range(SAMPLES):
                for sub_x in range(SAMPLES):
                    x = (px + (sub_x + 0.5) / SAMPLES) * sx
                    y = (py + (sub_y + 0.5) / SAMPLES) * sy
                    # The last shape drawn is on top.
                    for shape in reversed(shapes):
                        if covers(shape, x, y):
                            if shape[2] is not None:
                                cr, cg, cb = shape[2]
                                r, g, b, a = r + cr, g + cg, b + cb, a + 1
                            break
            count = SAMPLES * SAMPLES
            if a == 0:
                pixels += bytes(4)
            else:
                pixels += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / count)))
    return bytes(pixels)


def write_png(path, raw, width=WIDTH, height=HEIGHT):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, shapes in ICONS.items():
        write_png(os.path.join(folder, name + ".png"), render(shapes))
    print(f"wrote {len(ICONS)} icons to {folder}")


if __name__ == "__main__":
    main()
