#!/usr/bin/env python3
"""Renders the shop icons of the clothing, vehicles and pets into content/icons/.

Each icon is a thumbnail of the item's own template: the primitive shapes of its MeshRenderers
(boxes, spheres, cylinders, capsules, discs), placed by the template's transforms, seen from the
front right and a little above, shaded by one light and fitted into a transparent 128x96 canvas.
So an icon shows what the item looks like in the game, and changes with it. Standard library
only; running it again writes the same files.

    python3 tools/make-shop-icons.py [output folder]
"""

import importlib.util
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TEMPLATES = os.path.join(ROOT, "content", "templates")
_spec = importlib.util.spec_from_file_location("make_icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)

WIDTH, HEIGHT = 128, 96
SAMPLES = 4
MARGIN = 6
# The folders whose shop items get a rendered icon; the guns, characters and bodyguards have
# drawn ones.
FOLDERS = ("Clothing", "Vehicles", os.path.join("Inventory", "Pets"))
SHOP_ITEMS = ("ShopItem", "BootsShopItem")
YAW, PITCH = math.radians(35), math.radians(22)
LIGHT = (0.45, 0.8, 0.4)
SEGMENTS = 20


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def transform_matrix(node):
    """Position, then the Euler rotation (z, then x, then y), then the scale, as the engine does."""
    px, py, pz = node.get("position", [0, 0, 0])
    rx, ry, rz = (math.radians(v) for v in node.get("rotation", [0, 0, 0]))
    sx, sy, sz = node.get("scale", [1, 1, 1])
    cx, sx_ = math.cos(rx), math.sin(rx)
    cy, sy_ = math.cos(ry), math.sin(ry)
    cz, sz_ = math.cos(rz), math.sin(rz)
    rot_x = [[1, 0, 0, 0], [0, cx, -sx_, 0], [0, sx_, cx, 0], [0, 0, 0, 1]]
    rot_y = [[cy, 0, sy_, 0], [0, 1, 0, 0], [-sy_, 0, cy, 0], [0, 0, 0, 1]]
    rot_z = [[cz, -sz_, 0, 0], [sz_, cz, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    rotation = matmul(rot_y, matmul(rot_x, rot_z))
    scale = [[sx, 0, 0, 0], [0, sy, 0, 0], [0, 0, sz, 0], [0, 0, 0, 1]]
    move = [[1, 0, 0, px], [0, 1, 0, py], [0, 0, 1, pz], [0, 0, 0, 1]]
    return matmul(move, matmul(rotation, scale))


def apply(m, p):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3))


def load_template(name):
    with open(os.path.join(TEMPLATES, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


def renderers(node, parent, root=False):
    """(shape, colour, world matrix) of every active MeshRenderer below the node."""
    if not root and node.get("active", True) is False:
        return
    if "template" in node:
        copied = dict(load_template(node["template"]))
        copied.update({k: v for k, v in node.items() if k not in ("template", "components", "children")})
        copied["children"] = copied.get("children", []) + node.get("children", [])
        node = copied
    matrix = matmul(parent, transform_matrix(node)) if not root else parent
    for component in node.get("components", []):
        if component.get("type") == "MeshRenderer" and component.get("shape"):
            yield component["shape"], component.get("color", "#FFFFFF"), matrix
    for child in node.get("children", []):
        yield from renderers(child, matrix)


def colour_of(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def unit_points(shape):
    """Points on the surface of a unit primitive, and its caps as rings (for shading)."""
    ring = [(0.5 * math.cos(2 * math.pi * i / SEGMENTS), 0.5 * math.sin(2 * math.pi * i / SEGMENTS))
            for i in range(SEGMENTS)]
    if shape == "Sphere":
        return [(0.5 * math.cos(a) * c, 0.5 * math.sin(b), 0.5 * math.sin(a) * c)
                for b in (math.radians(v) for v in range(-90, 91, 15))
                for c in (math.cos(b),) for a in (2 * math.pi * i / SEGMENTS for i in range(SEGMENTS))]
    if shape == "Cylinder":
        return [(x, y, z) for y in (-1, 1) for x, z in ring]
    if shape == "Capsule":
        return [(x * math.cos(b), 0.5 * math.sin(b) + (0.5 if b >= 0 else -0.5), z * math.cos(b))
                for b in (math.radians(v) for v in range(-90, 91, 15)) for x, z in ring]
    if shape in ("Disc", "Plane"):
        return [(x, 0, z) for x, z in ring]
    if shape == "Cone":
        return [(x, -0.5, z) for x, z in ring] + [(0, 0.5, 0)]
    return [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]


BOX_FACES = [((1, 0, 0), [(0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5), (0.5, -0.5, 0.5)]),
             ((-1, 0, 0), [(-0.5, -0.5, -0.5), (-0.5, -0.5, 0.5), (-0.5, 0.5, 0.5), (-0.5, 0.5, -0.5)]),
             ((0, 1, 0), [(-0.5, 0.5, -0.5), (-0.5, 0.5, 0.5), (0.5, 0.5, 0.5), (0.5, 0.5, -0.5)]),
             ((0, -1, 0), [(-0.5, -0.5, -0.5), (0.5, -0.5, -0.5), (0.5, -0.5, 0.5), (-0.5, -0.5, 0.5)]),
             ((0, 0, 1), [(-0.5, -0.5, 0.5), (0.5, -0.5, 0.5), (0.5, 0.5, 0.5), (-0.5, 0.5, 0.5)]),
             ((0, 0, -1), [(-0.5, -0.5, -0.5), (-0.5, 0.5, -0.5), (0.5, 0.5, -0.5), (0.5, -0.5, -0.5)])]


def view(p):
    """Screen x (right), screen y (up) and depth (larger is nearer) of a world point."""
    x, y, z = p
    # Turn the object so the camera looks at it from the front right, then tilt down.
    x1 = x * math.cos(YAW) + z * math.sin(YAW)
    z1 = -x * math.sin(YAW) + z * math.cos(YAW)
    y2 = y * math.cos(PITCH) - z1 * math.sin(PITCH)
    z2 = y * math.sin(PITCH) + z1 * math.cos(PITCH)
    return x1, y2, z2


def view_direction(n):
    return view(n)[2]


def shade(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def hull(points):
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def polygons(shape, colour, matrix):
    """(depth, screen polygon, colour) of one primitive."""
    base = colour_of(colour)
    light = sum(a * b for a, b in zip(view(LIGHT), (0, 0, 1)))
    if shape in ("Box", "Wedge", "Prism"):
        for normal, corners in BOX_FACES:
            world = [apply(matrix, c) for c in corners]
            origin = apply(matrix, (0, 0, 0))
            n = [a - b for a, b in zip(apply(matrix, normal), origin)]
            length = math.sqrt(sum(v * v for v in n)) or 1
            n = [v / length for v in n]
            facing = view(n)[2]
            if facing <= 1e-4:
                continue
            brightness = 0.55 + 0.45 * max(0.0, sum(a * b for a, b in zip(n, LIGHT)))
            screen = [view(p) for p in world]
            depth = sum(p[2] for p in screen) / 4
            yield depth, [(p[0], p[1]) for p in screen], shade(base, brightness)
        return
    screen = [view(apply(matrix, p)) for p in unit_points(shape)]
    depth = sum(p[2] for p in screen) / len(screen)
    outline = hull([(p[0], p[1]) for p in screen])
    yield depth, outline, shade(base, 0.8 + 0.1 * light)
    # A lit patch towards the light reads as a rounded surface.
    cx = sum(p[0] for p in outline) / len(outline)
    cy = sum(p[1] for p in outline) / len(outline)
    lit = [(cx + (x - cx) * 0.55 - (0.0), cy + (y - cy) * 0.55) for x, y in outline]
    top = max(y for _, y in outline)
    lift = (top - cy) * 0.25
    yield depth + 1e-6, [(x - lift * 0.3, y + lift) for x, y in lit], shade(base, 1.08)


def fill(buffer, width, height, points, colour):
    """Even-odd scanline fill of one polygon in buffer pixels."""
    ys = [p[1] for p in points]
    top, bottom = max(0, math.floor(min(ys))), min(height - 1, math.ceil(max(ys)))
    for row in range(top, bottom + 1):
        y = row + 0.5
        crossings = []
        for i, (x0, y0) in enumerate(points):
            x1, y1 = points[(i + 1) % len(points)]
            if (y0 > y) != (y1 > y):
                crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        crossings.sort()
        for left, right in zip(crossings[::2], crossings[1::2]):
            for column in range(max(0, math.ceil(left - 0.5)), min(width, math.floor(right - 0.5) + 1)):
                buffer[row * width + column] = colour


def render(template):
    parts = []
    for shape, colour, matrix in renderers(template, [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]],
                                           root=True):
        parts.extend(polygons(shape, colour, matrix))
    if not parts:
        return None
    xs = [x for _, poly, _ in parts for x, _ in poly]
    ys = [y for _, poly, _ in parts for _, y in poly]
    span = max(max(xs) - min(xs), 1e-6), max(max(ys) - min(ys), 1e-6)
    scale = min((WIDTH - 2 * MARGIN) / span[0], (HEIGHT - 2 * MARGIN) / span[1]) * SAMPLES
    mid = ((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2)
    w, h = WIDTH * SAMPLES, HEIGHT * SAMPLES
    buffer = [None] * (w * h)
    for _, poly, colour in sorted(parts, key=lambda part: part[0]):
        fill(buffer, w, h, [(w / 2 + (x - mid[0]) * scale, h / 2 - (y - mid[1]) * scale) for x, y in poly], colour)
    raw = bytearray()
    for py in range(HEIGHT):
        raw.append(0)  # PNG filter: none
        for px in range(WIDTH):
            samples = [buffer[(py * SAMPLES + sy) * w + px * SAMPLES + sx] for sy in range(SAMPLES)
                       for sx in range(SAMPLES)]
            shown = [s for s in samples if s is not None]
            if not shown:
                raw += bytes(4)
                continue
            raw += bytes((round(sum(s[0] for s in shown) / len(shown)), round(sum(s[1] for s in shown) / len(shown)),
                          round(sum(s[2] for s in shown) / len(shown)), round(255 * len(shown) / len(samples))))
    return bytes(raw)


def shop_icon(template):
    for component in template.get("components", []):
        if component.get("type") in SHOP_ITEMS and component.get("icon"):
            return component["icon"]
    return None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "icons")
    os.makedirs(folder, exist_ok=True)
    written = 0
    for templates in FOLDERS:
        for name in sorted(os.listdir(os.path.join(TEMPLATES, templates))):
            if not name.endswith(".json"):
                continue
            template = load_template(os.path.join(templates, name[:-5]))
            icon = shop_icon(template)
            if icon is None:
                continue
            raw = render(template)
            if raw is None:
                print(f"{templates}/{name}: nothing to draw", file=sys.stderr)
                continue
            icons.write_png(os.path.join(folder, os.path.basename(icon)), raw, WIDTH, HEIGHT)
            written += 1
    print(f"wrote {written} icons to {folder}")


if __name__ == "__main__":
    main()
