#!/usr/bin/env python3
"""Draws the cartoon map icons of the room browser and the create-game screen.

Each icon is a small flat picture of its map (sky, ground and a few landmarks) written as a PNG
into content/icons/map_<MapID>.png, the names the catalogue gives the maps. Run it from anywhere:

    python3 tools/make-map-icons.py
"""

import math
import os
import struct
import zlib

WIDTH, HEIGHT = 256, 144
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "icons")


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Picture:
    def __init__(self, background):
        colour = hex_colour(background)
        self.pixels = [[colour for _ in range(WIDTH)] for _ in range(HEIGHT)]

    def rect(self, x0, y0, x1, y1, colour):
        """A rectangle; y grows downwards, as in the written image."""
        c = hex_colour(colour)
        for y in range(max(0, int(y0)), min(HEIGHT, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(WIDTH, int(x1))):
                row[x] = c

    def gradient(self, y0, y1, top, bottom):
        a, b = hex_colour(top), hex_colour(bottom)
        for y in range(max(0, y0), min(HEIGHT, y1)):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))
            self.pixels[y] = [c for _ in range(WIDTH)]

    def circle(self, cx, cy, r, colour):
        c = hex_colour(colour)
        for y in range(max(0, int(cy - r)), min(HEIGHT, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(WIDTH, int(cx + r) + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.pixels[y][x] = c

    def triangle(self, points, colour):
        c = hex_colour(colour)
        (ax, ay), (bx, by), (cx, cy) = points
        for y in range(max(0, int(min(ay, by, cy))), min(HEIGHT, int(max(ay, by, cy)) + 1)):
            for x in range(max(0, int(min(ax, bx, cx))), min(WIDTH, int(max(ax, bx, cx)) + 1)):
                d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
                d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
                d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
                negative = d1 < 0 or d2 < 0 or d3 < 0
                positive = d1 > 0 or d2 > 0 or d3 > 0
                if not (negative and positive):
                    self.pixels[y][x] = c

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                    chunk(b"IEND", b""))


def sky(p, top="#5AB8F0", bottom="#BEE6FF", horizon=88):
    p.gradient(0, horizon, top, bottom)


def cloud(p, x, y, colour="#FFFFFF"):
    for dx, dy, r in ((0, 0, 10), (12, -5, 12), (25, 0, 10)):
        p.circle(x + dx, y + dy, r, colour)


def cactus(p, x, ground):
    p.rect(x, ground - 34, x + 8, ground, "#2E8B3E")
    p.rect(x - 8, ground - 24, x - 2, ground - 12, "#2E8B3E")
    p.rect(x - 8, ground - 14, x, ground - 10, "#2E8B3E")
    p.rect(x + 10, ground - 28, x + 16, ground - 16, "#2E8B3E")
    p.rect(x + 8, ground - 18, x + 16, ground - 14, "#2E8B3E")


def flag(p, x, ground, colour):
    """A capture-the-flag base: a pad, a pole and its cloth."""
    p.rect(x - 10, ground - 2, x + 14, ground + 2, colour)
    p.rect(x, ground - 36, x + 3, ground, "#E8E4DA")
    p.rect(x + 3, ground - 36, x + 21, ground - 24, colour)


def dust():
    p = Picture("#F4D58D")
    sky(p)
    cloud(p, 40, 26)
    p.rect(0, 58, 256, 88, "#C46A3C")
    p.rect(150, 48, 256, 88, "#A85530")
    p.rect(96, 70, 132, 100, "#D9843F")
    p.rect(132, 74, 138, 100, "#B86A2E")
    p.rect(0, 88, 256, 144, "#F6D77E")
    cactus(p, 40, 112)
    cactus(p, 200, 104)
    flag(p, 84, 124, "#3399FF")
    flag(p, 160, 124, "#FF4D40")
    return p


def city():
    p = Picture("#9AA5B1")
    sky(p, "#6FA8DC", "#D6E9F8", 90)
    cloud(p, 180, 24)
    for x, w, h, colour in ((10, 40, 62, "#4A5A70"), (56, 34, 80, "#5F7391"), (96, 48, 52, "#3E4C63"),
                            (150, 36, 74, "#6C819F"), (192, 54, 58, "#4A5A70")):
        p.rect(x, 90 - h, x + w, 90, colour)
        for wy in range(90 - h + 8, 86, 14):
            for wx in range(x + 6, x + w - 6, 12):
                p.rect(wx, wy, wx + 6, wy + 7, "#FFE28A")
    p.rect(0, 90, 256, 144, "#7C8793")
    p.rect(0, 112, 256, 120, "#EDEDED")
    for x in range(8, 256, 40):
        p.rect(x, 114, x + 20, 118, "#7C8793")
    return p


def towel_house():
    p = Picture("#F5E1C8")
    p.rect(0, 0, 256, 96, "#F2C9A0")
    p.rect(0, 96, 256, 144, "#B9834F")
    for x in range(0, 256, 32):
        p.rect(x, 96, x + 2, 144, "#9C6A3D")
    p.rect(30, 22, 94, 70, "#8FD3F4")
    p.rect(60, 22, 64, 70, "#FFFFFF")
    p.rect(30, 44, 94, 48, "#FFFFFF")
    p.rect(140, 30, 150, 34, "#6B4A2E")
    p.rect(146, 34, 186, 84, "#F06A9A")
    p.rect(146, 70, 186, 74, "#FFFFFF")
    p.rect(200, 76, 240, 110, "#6FBF73")
    return p


def polygon():
    p = Picture("#DADFE6")
    sky(p, "#9FB7D0", "#E4ECF5", 70)
    p.rect(0, 70, 256, 144, "#C9CFD6")
    for y in range(70, 144, 12):
        p.rect(0, y, 256, y + 1, "#A8B0BA")
    for x in range(-100, 356, 24):
        for y in range(70, 144):
            xx = 128 + (x - 128) * (y - 40) / 104
            if 0 <= xx < 256:
                p.pixels[y][int(xx)] = hex_colour("#A8B0BA")
    p.rect(40, 60, 76, 96, "#E8833A")
    p.rect(170, 50, 214, 104, "#4D96D9")
    p.circle(128, 92, 14, "#E84A5F")
    return p


def battle():
    p = Picture("#3FA7D6")
    sky(p, "#4FB4F2", "#C8ECFF", 70)
    p.rect(0, 70, 256, 144, "#2D8FC7")
    p.circle(128, 150, 90, "#F4D58D")
    p.circle(128, 160, 86, "#62B85A")
    p.rect(150, 64, 156, 96, "#8A5A34")
    p.triangle(((153, 60), (124, 74), (153, 68)), "#2E8B3E")
    p.triangle(((153, 60), (182, 74), (153, 68)), "#2E8B3E")
    p.rect(92, 88, 116, 104, "#A0724A")
    p.triangle(((88, 88), (104, 76), (120, 88)), "#C0392B")
    return p


def battle_grenade():
    p = Picture("#8C6D46")
    sky(p, "#7FA7C9", "#D5DDE3", 64)
    p.rect(0, 64, 256, 144, "#7A5C38")
    for y in (82, 104, 126):
        p.rect(0, y, 256, y + 8, "#4E3A22")
        for x in range(4, 256, 22):
            p.rect(x, y - 5, x + 14, y, "#C7B27A")
    p.circle(190, 40, 10, "#3C5A2E")
    p.rect(186, 27, 194, 31, "#8A8F94")
    return p


def bhop():
    p = Picture("#2B1F4A")
    p.gradient(0, 144, "#3B2A6B", "#1A1230")
    for x, y, colour in ((20, 110, "#F6A623"), (76, 92, "#48BB4A"), (132, 76, "#3D8BFD"), (188, 60, "#EF5350")):
        p.rect(x, y, x + 48, y + 12, colour)
        p.rect(x, y + 12, x + 48, y + 16, "#150E28")
    p.circle(220, 28, 10, "#FFF4B0")
    return p


def zombie_house():
    p = Picture("#2A2140")
    p.gradient(0, 96, "#1C1733", "#4B3B73")
    p.circle(206, 28, 14, "#F6F2C8")
    p.rect(0, 96, 256, 144, "#3D5A3A")
    p.rect(60, 50, 150, 100, "#5C4A6E")
    p.triangle(((52, 52), (105, 20), (158, 52)), "#3A2D4A")
    p.rect(95, 70, 113, 100, "#2A1E33")
    p.rect(70, 60, 86, 74, "#F4E04D")
    p.rect(124, 60, 140, 74, "#F4E04D")
    p.circle(196, 106, 14, "#7FBF5A")
    p.rect(188, 102, 193, 107, "#1C1733")
    p.rect(199, 102, 204, 107, "#1C1733")
    p.rect(189, 112, 203, 115, "#1C1733")
    return p


def survival():
    p = Picture("#1E3B2B")
    p.gradient(0, 96, "#22304F", "#4A6C8C")
    p.circle(50, 30, 10, "#F6F2C8")
    p.rect(0, 96, 256, 144, "#2F5A36")
    for x, h in ((20, 60), (70, 76), (130, 64), (190, 80), (232, 58)):
        p.triangle(((x - 20, 100), (x, 100 - h), (x + 20, 100)), "#1F4A2A")
        p.rect(x - 3, 100, x + 3, 110, "#5A3A22")
    p.triangle(((118, 130), (128, 112), (138, 130)), "#F6A623")
    p.triangle(((122, 130), (128, 118), (134, 130)), "#FFE28A")
    return p


ICONS = {
    "Dust": dust, "City": city, "TovelHouse": towel_house, "Polygon": polygon, "Battle": battle,
    "BattleGrenade": battle_grenade, "Bhop": bhop, "BattleHouseZombie": zombie_house, "Survival": survival,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in ICONS.items():
        path = os.path.join(OUT, "map_%s.png" % name)
        draw().save(path)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
