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
