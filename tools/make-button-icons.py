#!/usr/bin/env python3
"""Draws the icons of the HUD's and the menus' buttons into content/icons/ui/.

White pictograms with a dark drop shadow, so they read on a button of any colour, on a
transparent 96x96 canvas. Shapes and the rasteriser are those of make-icons.py (the weapon
icons); running it again writes the same files.

    python3 tools/make-button-icons.py [output folder]
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)

DESIGN = (48, 48)
SIZE = 96
WHITE = (255, 255, 255)
SHADOW = (28, 30, 64)
FLAME = (255, 196, 60)
HOLE = None
DROP = 1.6


def ring(cx, cy, r, width, colour=WHITE):
    return icons.arc(cx, cy, r, 0, 360, width, colour, steps=36)


def moved(shape, dx, dy, colour):
    kind, data, _ = shape
    if kind == "circle":
        cx, cy, r = data
        return ("circle", (cx + dx, cy + dy, r), colour)
    return ("poly", [(x + dx, y + dy) for x, y in data], colour)


def with_shadow(shapes):
    """The shapes over a dark copy of themselves, moved down and right; holes stay holes."""
    shadow = [moved(s, DROP, DROP, SHADOW if s[2] is not HOLE else HOLE) for s in shapes]
    return shadow + shapes


def arrow_up(cx, top, width, height, stem):
    head = height * 0.5
    return [icons.poly([(cx, top), (cx + width / 2, top + head), (cx - width / 2, top + head)], WHITE),
            icons.rect(cx - stem / 2, top + head - 0.5, cx + stem / 2, top + height, WHITE)]


def person(cx, cy, scale):
    return [icons.circle(cx, cy - 7 * scale, 5 * scale, WHITE),
            icons.poly([(cx - 9 * scale, cy + 10 * scale), (cx - 8 * scale, cy + 2 * scale),
                        (cx - 4 * scale, cy - 1 * scale), (cx + 4 * scale, cy - 1 * scale),
                        (cx + 8 * scale, cy + 2 * scale), (cx + 9 * scale, cy + 10 * scale)], WHITE)]


def reload_arrow():
    parts = icons.arc(24, 24, 13, -60, 230, 5, WHITE, steps=24)
    tip = math.radians(-60)
    tx, ty = 24 + 13 * math.cos(tip), 24 + 13 * math.sin(tip)
    return parts + [icons.poly([(tx - 7, ty - 3), (tx + 6, ty - 4), (tx + 2, ty + 8)], WHITE)]


def grenade():
    return [icons.circle(24, 29, 12, WHITE), icons.rect(19, 12, 29, 19, WHITE),
            icons.poly([(27, 12), (38, 17), (36, 21), (27, 17)], WHITE), *ring(16, 11, 4, 2),
            icons.rect(16, 27, 32, 29, HOLE), icons.rect(23, 19, 25, 41, HOLE)]


def smoke():
    return [icons.circle(15, 30, 9, WHITE), icons.circle(26, 24, 11, WHITE), icons.circle(35, 31, 8, WHITE),
            icons.circle(22, 34, 8, WHITE), icons.circle(31, 14, 5, WHITE), icons.circle(38, 9, 3, WHITE)]


def molotov():
    return [icons.poly([(17, 44), (31, 44), (31, 27), (27, 21), (27, 15), (21, 15), (21, 21), (17, 27)], WHITE),
            icons.rect(19, 31, 29, 37, HOLE),
            icons.poly([(24, 14), (19, 9), (22, 8), (21, 2), (26, 6), (29, 3), (28, 9), (30, 10)], FLAME)]


def eye():
    outline = [icons.poly([(4 + 40 * i / 24, 24 - 13 * math.sin(math.pi * i / 24)) for i in range(25)] +
                          [(44 - 40 * i / 24, 24 + 13 * math.sin(math.pi * i / 24)) for i in range(1, 24)], WHITE)]
    return outline + [icons.circle(24, 24, 8, HOLE), icons.circle(24, 24, 5, WHITE)]


def chat():
    return [icons.poly([(6, 8), (42, 8), (42, 32), (22, 32), (12, 41), (14, 32), (6, 32)], WHITE),
            icons.circle(15, 20, 2.5, HOLE), icons.circle(24, 20, 2.5, HOLE), icons.circle(33, 20, 2.5, HOLE)]


def bullet(x, y, scale):
    return [icons.rect(x - 3 * scale, y - 4 * scale, x + 3 * scale, y + 10 * scale, WHITE),
            icons.circle(x, y - 4 * scale, 3 * scale, WHITE),
            icons.rect(x - 3 * scale, y + 6 * scale, x + 3 * scale, y + 7 * scale, HOLE)]


def steering_wheel():
    return [*ring(24, 24, 15, 5), icons.circle(24, 24, 5, WHITE), icons.line(9, 22, 44, 22, 4, WHITE),
            icons.line(24, 24, 24, 39, 4, WHITE)]


def arrow_side(pointing):
    """A broad arrow pointing left (-1) or right (1)."""
    points = [(6, 24), (24, 7), (24, 17), (42, 17), (42, 31), (24, 31), (24, 41)]
    return [icons.poly([(48 - x if pointing > 0 else x, y) for x, y in points], WHITE)]


def arrow_down():
    return [icons.poly([(x, 48 - y) for x, y in s[1]], WHITE) for s in arrow_up(24, 4, 32, 40, 13)]


def stop_sign():
    octagon = [(24 + 19 * math.cos(math.radians(22.5 + 45 * k)), 24 + 19 * math.sin(math.radians(22.5 + 45 * k)))
               for k in range(8)]
    return [icons.poly(octagon, WHITE), icons.rect(12, 21, 36, 27, HOLE)]


def speedometer():
    return [*icons.arc(24, 30, 17, 180, 360, 5, WHITE, steps=20), icons.line(24, 30, 35, 17, 4, FLAME),
            icons.circle(24, 30, 4, WHITE), icons.rect(6, 36, 42, 40, WHITE)]


def door_out():
    return [icons.rect(6, 5, 28, 44, WHITE), icons.rect(10, 9, 24, 44, HOLE), icons.circle(21, 27, 1.6, WHITE),
            icons.rect(22, 22, 36, 27, WHITE), icons.poly([(34, 15), (45, 24.5), (34, 34)], WHITE)]


def crown():
    return [icons.poly([(5, 38), (5, 14), (15, 25), (24, 9), (33, 25), (43, 14), (43, 38)], WHITE),
            icons.rect(5, 40, 43, 44, WHITE), icons.circle(24, 31, 3, FLAME)]


def rocket():
    body = [(24, 3), (31, 13), (31, 33), (17, 33), (17, 13)]
    return [icons.poly(body, WHITE), icons.poly([(17, 24), (9, 35), (17, 33)], WHITE),
            icons.poly([(31, 24), (39, 35), (31, 33)], WHITE), icons.circle(24, 17, 3.5, HOLE),
            icons.poly([(19, 35), (29, 35), (24, 46)], FLAME)]


def skull():
    return [icons.circle(24, 20, 16, WHITE), icons.rect(15, 28, 33, 42, WHITE), icons.circle(17.5, 20, 4.5, HOLE),
            icons.circle(30.5, 20, 4.5, HOLE), icons.poly([(24, 25), (27, 31), (21, 31)], HOLE),
            icons.rect(19.5, 36, 21.5, 42, HOLE), icons.rect(26.5, 36, 28.5, 42, HOLE)]


def cart():
    return [icons.line(3, 8, 10, 8, 4, WHITE), icons.line(9, 8, 14, 30, 4, WHITE),
            icons.poly([(12, 13), (44, 13), (40, 29), (15, 29)], WHITE), icons.rect(14, 30, 40, 34, WHITE),
            icons.circle(18, 40, 4, WHITE), icons.circle(36, 40, 4, WHITE)]


def lucky_wheel():
    spokes = [icons.line(24 + 14 * math.cos(math.radians(a)), 24 + 14 * math.sin(math.radians(a)),
                         24 - 14 * math.cos(math.radians(a)), 24 - 14 * math.sin(math.radians(a)), 3, WHITE)
              for a in (0, 45, 90, 135)]
    return [*ring(24, 26, 17, 4), *[moved(s, 0, 2, WHITE) for s in spokes], icons.circle(24, 26, 4, FLAME),
            icons.poly([(19, 2), (29, 2), (24, 11)], FLAME)]


def gear():
    teeth = []
    for k in range(8):
        a = math.radians(45 * k)
        c, s = math.cos(a), math.sin(a)
        teeth.append(icons.poly([(24 + c * r - s * w, 24 + s * r + c * w) for r, w in ((12, -4), (21, -3.5), (21, 3.5), (12, 4))],
                                WHITE))
    return teeth + [icons.circle(24, 24, 15, WHITE), icons.circle(24, 24, 6, HOLE)]


def star():
    points = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 8.5
        a = math.radians(-90 + 36 * k)
        points.append((24 + r * math.cos(a), 26 + r * math.sin(a)))
    return [icons.poly(points, WHITE)]


def info():
    return [*ring(24, 24, 19, 4), icons.circle(24, 14, 3.5, WHITE), icons.rect(21, 20, 27, 36, WHITE),
            icons.rect(18, 33, 30, 37, WHITE)]


def play():
    return [icons.poly([(14, 7), (40, 24), (14, 41)], WHITE)]


def ellipse(cx, cy, rx, ry, width, steps=24):
    corners = [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
               for i in range(steps + 1)]
    return [icons.line(*corners[i], *corners[i + 1], width, WHITE) for i in range(steps)]


def globe():
    return [*ring(24, 24, 18, 4), *ellipse(24, 24, 8, 18, 3), icons.rect(6, 22.5, 42, 25.5, WHITE),
            icons.rect(9, 13, 39, 15.5, WHITE), icons.rect(9, 32.5, 39, 35, WHITE)]


BUTTONS = {
    "Fire": [*ring(24, 24, 13, 4), icons.rect(22, 3, 26, 15, WHITE), icons.rect(22, 33, 26, 45, WHITE),
             icons.rect(3, 22, 15, 26, WHITE), icons.rect(33, 22, 45, 26, WHITE), icons.circle(24, 24, 3, WHITE)],
    "Jump": [*arrow_up(24, 4, 26, 20, 9), *arrow_up(24, 25, 26, 13, 0)],
    "Reload": reload_arrow(),
    "Grenade": grenade(),
    "Smoke": smoke(),
    "Molotov": molotov(),
    "View": eye(),
    "Pause": [icons.rect(12, 8, 20, 40, WHITE), icons.rect(28, 8, 36, 40, WHITE)],
    "Chat": chat(),
    "Players": [*person(31, 22, 0.9), *person(18, 26, 1.1)],
    "AutoFire": [*bullet(12, 18, 1.1), *bullet(24, 18, 1.1), *bullet(36, 18, 1.1),
                 icons.rect(6, 38, 42, 42, WHITE)],
    "Scope": [*ring(24, 24, 16, 4), icons.rect(23, 4, 25, 44, WHITE), icons.rect(4, 23, 44, 25, WHITE),
              icons.circle(24, 24, 2.5, FLAME)],
    "Use": steering_wheel(),
    "Left": arrow_side(-1),
    "Right": arrow_side(1),
    "Up": arrow_up(24, 4, 32, 40, 13),
    "Down": arrow_down(),
    "Brake": stop_sign(),
    "Gas": speedometer(),
    "Exit": door_out(),
    "Crown": crown(),
    "Rocket": rocket(),
    "Skull": skull(),
    "Cart": cart(),
    "Wheel": lucky_wheel(),
    "Gear": gear(),
    "Star": star(),
    "Info": info(),
    "Play": play(),
    "Globe": globe(),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), "content", "icons", "ui")
    os.makedirs(folder, exist_ok=True)
    for name, shapes in BUTTONS.items():
        raw = icons.render(with_shadow(shapes), SIZE, SIZE, DESIGN)
        icons.write_png(os.path.join(folder, name + ".png"), raw, SIZE, SIZE)
    print(f"wrote {len(BUTTONS)} button icons to {folder}")


if __name__ == "__main__":
    main()
