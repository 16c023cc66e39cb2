#!/usr/bin/env python3
"""Dresses the shipped maps: writes content/templates/Dressing/<Map>.json and links it into the
map's scene.

Every map shares one arena (a 90 x 90 ground inside walls 8 high, four ledges in the corners, a
crate, a fire pit); this tool gives each its own look without touching what the game plays on:
- the scene's ground, walls, ledges, stairs and crate get a texture that tiles in metres and a
  colour to match, and its EnvironmentLighting a sky (gradient and clouds);
- the dressing template adds props: a few inside the walls, with box colliders, placed clear of
  the spawn points, the ledges, the pickups and the paths between them (the navigation mesh is
  built from them when the map starts), and a backdrop outside the walls, tall enough to be seen
  over them, without colliders;
- the scene gains one root entry {"template": "Dressing/<Map>"} right after its "Sun";
- the dressing, and any "Scenery" the scene has, is drawn through a StaticMeshBatch;
- the main menu's world behind the player's chicken becomes a sunny farmyard the same way.
Only keys are added or set, so running it again changes nothing, and edits others make to the
scenes stay. Standard library only.

    python3 tools/make-dressing.py
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
DRESSING = os.path.join(ROOT, "content", "templates", "Dressing")


# ---- building blocks ------------------------------------------------------------------------

def look(shape, colour, texture=None, tiling=None):
    renderer = {"type": "MeshRenderer", "shape": shape, "color": colour}
    if texture:
        renderer["texture"] = "textures/" + texture
    if tiling:
        renderer["tiling"] = tiling
    return renderer


def part(name, shape, position, scale, colour, texture=None, tiling=None, rotation=None):
    node = {"name": name, "position": [round(v, 3) for v in position], "scale": [round(v, 3) for v in scale],
            "components": [look(shape, colour, texture, tiling)]}
    if rotation:
        node["rotation"] = rotation
    return node


def group(name, position, children, rotation=None, collider=None):
    """collider: (size, centre) of a box collider on the group, in its own axes."""
    node = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        node["rotation"] = rotation
    if collider:
        size, centre = collider
        node["components"] = [{"type": "BoxCollider", "size": size, "center": centre}]
    node["children"] = children
    return node


# ---- props --------------------------------------------------------------------------------

def crate(name, position, size=1.4, yaw=0):
    return group(name, position, [part("Box", "Box", [0, size / 2, 0], [size] * 3, "#FFFFFF", "planks", size / 2)],
                 [0, yaw, 0], ([size, size, size], [0, size / 2, 0]))


def crate_stack(name, position, yaw=0):
    s = 1.4
    return group(name, position, [
        part("Low0", "Box", [-0.75, s / 2, 0], [s] * 3, "#FFFFFF", "planks", s / 2),
        part("Low1", "Box", [0.75, s / 2, 0.1], [s] * 3, "#F0D8B0", "planks", s / 2, [0, 12, 0]),
        part("Top", "Box", [0, s * 1.5, 0], [s] * 3, "#FFFFFF", "planks", s / 2, [0, -8, 0]),
    ], [0, yaw, 0], ([3.0, s * 2, s], [0, s, 0]))


def barrel(name, position, colour="#E63946"):
    return group(name, position, [
        part("Body", "Cylinder", [0, 0.6, 0], [0.9, 0.6, 0.9], colour),
        part("RingLow", "Cylinder", [0, 0.3, 0], [0.94, 0.05, 0.94], "#F1FAEE"),
        part("RingHigh", "Cylinder", [0, 0.9, 0], [0.94, 0.05, 0.94], "#F1FAEE"),
    ], None, ([0.9, 1.2, 0.9], [0, 0.6, 0]))


def sandbags(name, position, yaw=0, length=3):
    bags = [part(f"Bag{i}", "Capsule", [(i - (length - 1) / 2) * 0.9, 0.25 + 0.45 * row, 0.0], [0.5, 0.45, 0.5],
                 "#C8B88A" if (i + row) % 2 else "#B8A878", rotation=[0, 0, 90])
            for row in range(2) for i in range(length - row)]
    return group(name, position, bags, [0, yaw, 0], ([length * 0.9, 1.0, 0.7], [0, 0.5, 0]))


def palm(name, position, height=9.0, lean=8, solid=False):
    trunk = [part(f"Trunk{i}", "Cylinder", [math.sin(math.radians(lean)) * i * height / 5, height / 10 + i * height / 5, 0],
                  [0.55 - i * 0.05, height / 10, 0.55 - i * 0.05], "#A8743F" if i % 2 else "#8F6234") for i in range(5)]
    top = [math.sin(math.radians(lean)) * height, height, 0]
    leaves = [part(f"Leaf{i}", "Sphere", [top[0] + 1.6 * math.cos(a), top[1] - 0.3, 1.6 * math.sin(a)], [3.4, 0.35, 1.1],
                   "#3FAE4A" if i % 2 else "#56C25A", rotation=[0, -math.degrees(a), -18])
              for i, a in enumerate(k * math.pi * 2 / 6 for k in range(6))]
    return group(name, position, trunk + leaves + [part("Nuts", "Sphere", top, [0.9, 0.7, 0.9], "#7A4B25")],
                 collider=([0.8, 3.0, 0.8], [0, 1.5, 0]) if solid else None)


def tree(name, position, height=7.0, crown="#4CAF50"):
    return group(name, position, [
        part("Trunk", "Cylinder", [0, height * 0.3, 0], [0.7, height * 0.3, 0.7], "#8D5A3B"),
        part("Crown", "Sphere", [0, height * 0.7, 0], [height * 0.7] * 3, crown),
        part("CrownTop", "Sphere", [0.4, height * 0.98, 0.2], [height * 0.45] * 3, crown),
    ])


def pine(name, position, height=10.0, colour="#2E8B57"):
    return group(name, position, [
        part("Trunk", "Cylinder", [0, height * 0.12, 0], [0.6, height * 0.12, 0.6], "#7A4E2D"),
        part("Low", "Cone", [0, height * 0.4, 0], [height * 0.5, height * 0.45, height * 0.5], colour),
        part("High", "Cone", [0, height * 0.72, 0], [height * 0.36, height * 0.4, height * 0.36], colour),
    ])


def dead_tree(name, position, height=9.0, solid=False):
    return group(name, position, [
        part("Trunk", "Cylinder", [0, height * 0.4, 0], [0.7, height * 0.4, 0.7], "#4B3A33"),
        part("BranchL", "Cylinder", [-0.9, height * 0.75, 0], [0.3, height * 0.18, 0.3], "#4B3A33", rotation=[0, 0, 40]),
        part("BranchR", "Cylinder", [0.8, height * 0.85, 0.2], [0.25, height * 0.15, 0.25], "#4B3A33", rotation=[0, 30, -35]),
    ], collider=([0.8, 3.0, 0.8], [0, 1.5, 0]) if solid else None)


def house(name, position, width, depth, height, wall, roof_colour="#FFFFFF", roof="roof", door="#6B4226", yaw=0,
          flat=False, window="#3E6A8A"):
    parts = [part("Walls", "Box", [0, height / 2, 0], [width, height, depth], "#FFFFFF", wall, 2.5)]
    if flat:
        parts.append(part("Parapet", "Box", [0, height + 0.3, 0], [width + 0.4, 0.6, depth + 0.4], "#F2D2A8"))
        parts.append(part("Dome", "Sphere", [width * 0.2, height + 0.4, 0], [width * 0.4] * 3, "#FFFFFF", "tiles", 1.5))
    else:
        parts.append(part("Roof", "Prism", [0, height + width * 0.22, 0], [width + 0.8, width * 0.44, depth + 0.8],
                          roof_colour, roof, 2.0, [0, 90, 0]))
    parts.append(part("Door", "Box", [0, 1.3, -depth / 2 - 0.05], [1.4, 2.6, 0.12], door))
    for i, x in enumerate((-width * 0.3, width * 0.3)):
        for j, y in enumerate(y for y in (height * 0.45, height * 0.8) if y + 0.6 < height):
            parts.append(part(f"Window{i}{j}", "Box", [x, y, -depth / 2 - 0.05], [1.1, 1.2, 0.12], window))
    return group(name, position, parts, [0, yaw, 0])


def tower_block(name, position, width, depth, height, colour, yaw=0, rng=None):
    rng = rng or random.Random(1)
    parts = [part("Block", "Box", [0, height / 2, 0], [width, height, depth], colour, "concrete", 4)]
    floors = int(height // 3.5)
    for f in range(1, floors):
        parts.append(part(f"Band{f}", "Box", [0, f * 3.5, 0], [width + 0.2, 1.3, depth + 0.2],
                          "#4F7CAC" if rng.random() < 0.85 else "#FFE08A"))
    parts.append(part("Top", "Box", [0, height + 0.4, 0], [width * 0.5, 0.8, depth * 0.5], "#8D939C"))
    return group(name, position, parts, [0, yaw, 0])


def mesa(name, position, width, depth, height, yaw=0):
    return group(name, position, [
        part("Base", "Box", [0, height * 0.35, 0], [width, height * 0.7, depth], "#D98A52", "adobe", 6),
        part("Top", "Box", [0, height * 0.85, 0], [width * 0.8, height * 0.3, depth * 0.8], "#E79E62", "adobe", 6),
        part("Slope", "Wedge", [0, height * 0.35, -depth / 2 - height * 0.35], [width, height * 0.7, height * 0.7],
             "#CF8048", "sand", 6),
    ], [0, yaw, 0])


def glow(position, colour, reach, intensity):
    """A point light: the warm pool round a lamp or a fire."""
    return {"name": "Glow", "position": [round(v, 3) for v in position],
            "components": [{"type": "PointLight", "color": colour, "range": reach, "intensity": intensity}]}


def lamp(name, position, light="#FFE9A8"):
    return group(name, position, [
        part("Post", "Cylinder", [0, 2.5, 0], [0.2, 2.5, 0.2], "#3A3F4A"),
        part("Arm", "Box", [0.6, 5.0, 0], [1.4, 0.15, 0.15], "#3A3F4A"),
        part("Bulb", "Sphere", [1.2, 4.8, 0], [0.55, 0.45, 0.55], light),
        glow([1.2, 4.2, 0], "#FFD27A", 9, 1.3),
    ])


def target(name, position, yaw=0):
    return group(name, position, [
        part("Leg", "Box", [0, 0.8, 0.1], [0.15, 1.6, 0.15], "#8D5A3B"),
        part("Ring0", "Cylinder", [0, 1.8, 0], [1.4, 0.05, 1.4], "#FFFFFF", rotation=[90, 0, 0]),
        part("Ring1", "Cylinder", [0, 1.8, -0.02], [1.0, 0.05, 1.0], "#E63946", rotation=[90, 0, 0]),
        part("Ring2", "Cylinder", [0, 1.8, -0.04], [0.6, 0.05, 0.6], "#FFFFFF", rotation=[90, 0, 0]),
        part("Bull", "Cylinder", [0, 1.8, -0.06], [0.25, 0.05, 0.25], "#E63946", rotation=[90, 0, 0]),
    ], [0, yaw, 0], ([1.4, 2.5, 0.3], [0, 1.25, 0]))


def tires(name, position):
    return group(name, position, [
        part(f"Tire{i}", "Cylinder", [0, 0.2 + i * 0.4, 0], [1.2, 0.2, 1.2], "#2F3238") for i in range(3)
    ] + [part("Paint", "Cylinder", [0, 1.21, 0], [0.9, 0.01, 0.9], "#FFC928")], None, ([1.2, 1.2, 1.2], [0, 0.6, 0]))


def watchtower(name, position):
    legs = [part(f"Leg{i}", "Box", [sx * 1.6, 5, sz * 1.6], [0.35, 10, 0.35], "#8D5A3B")
            for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return group(name, position, legs + [
        part("Deck", "Box", [0, 10.2, 0], [4.2, 0.4, 4.2], "#FFFFFF", "planks", 2),
        part("Rail", "Box", [0, 11.0, 0], [4.2, 1.2, 4.2], "#C98A4B", "wood", 1.5),
        part("Roof", "Cone", [0, 13.2, 0], [5.2, 2.0, 5.2], "#3C8D5A"),
    ])


def flag(name, position, colour):
    return group(name, position, [
        part("Pole", "Cylinder", [0, 5, 0], [0.18, 5, 0.18], "#D5D9DF"),
        part("Cloth", "Box", [1.1, 9.0, 0], [2.2, 1.4, 0.06], colour),
    ])


def column(name, position, height=14.0, colour="#F2E2C4"):
    return group(name, position, [
        part("Base", "Box", [0, 0.5, 0], [2.6, 1.0, 2.6], colour, "stone-brick", 1.5),
        part("Shaft", "Cylinder", [0, height / 2, 0], [1.8, height / 2 - 1, 1.8], colour),
        part("Capital", "Box", [0, height - 0.5, 0], [2.6, 1.0, 2.6], colour, "stone-brick", 1.5),
    ])


def torch(name, position):
    return group(name, position, [
        part("Stick", "Cylinder", [0, 1.0, 0], [0.25, 1.0, 0.25], "#6B4226"),
        part("Bowl", "Cone", [0, 2.2, 0], [0.8, -0.6, 0.8], "#5A5F6A"),
        part("Flame", "Cone", [0, 2.9, 0], [0.6, 1.0, 0.6], "#FF9A1F"),
        part("Core", "Cone", [0, 2.8, 0], [0.35, 0.6, 0.35], "#FFE45C"),
        glow([0, 3.2, 0], "#FF9A3C", 7, 1.5),
    ], None, ([0.5, 2.4, 0.5], [0, 1.2, 0]))


def gravestone(name, position, yaw=0):
    return group(name, position, [
        part("Stone", "Box", [0, 0.7, 0], [0.9, 1.4, 0.3], "#9EA3A8", "stone-brick", 0.8),
        part("Top", "Cylinder", [0, 1.4, 0], [0.9, 0.15, 0.9], "#9EA3A8", rotation=[90, 0, 0]),
    ], [0, yaw, 0], ([0.9, 1.8, 0.4], [0, 0.9, 0]))


def pumpkin(name, position):
    return group(name, position, [
        part("Body", "Sphere", [0, 0.45, 0], [1.1, 0.9, 1.1], "#F07F1E"),
        part("Stalk", "Cylinder", [0, 0.95, 0], [0.12, 0.12, 0.12], "#4E7A2E"),
        glow([0, 1.0, 0], "#FF8A2A", 5, 1.2),
    ], collider=([1.1, 0.9, 1.1], [0, 0.45, 0]))


def fence(name, position, length, yaw=0, colour="#F4E1C1"):
    posts = int(length // 2) + 1
    parts = [part(f"Post{i}", "Box", [i * 2 - length / 2, 0.6, 0], [0.2, 1.2, 0.2], colour) for i in range(posts)]
    parts += [part("RailLow", "Box", [0, 0.4, 0], [length, 0.12, 0.08], colour),
              part("RailHigh", "Box", [0, 0.9, 0], [length, 0.12, 0.08], colour)]
    return group(name, position, parts, [0, yaw, 0], ([length, 1.2, 0.3], [0, 0.6, 0]))


def balloon(name, position, colour):
    return group(name, position, [
        part("Ball", "Sphere", [0, 0, 0], [2.4, 2.8, 2.4], colour),
        part("Knot", "Cone", [0, -1.5, 0], [0.4, 0.4, 0.4], colour),
    ])


def ring(name, position, colour, radius=2.0):
    return group(name, position, [
        part(f"Seg{i}", "Capsule", [radius * math.cos(a), radius * math.sin(a), 0], [0.4, 0.55, 0.4], colour,
             rotation=[0, 0, math.degrees(a)])
        for i, a in enumerate(k * math.pi * 2 / 10 for k in range(10))])


def rug(name, position, width, depth, colour):
    return part(name, "Box", [position[0], 0.02, position[2]], [width, 0.04, depth], colour)


def sofa(name, position, yaw=0, colour="#E8524A"):
    return group(name, position, [
        part("Seat", "Box", [0, 0.6, 0], [6, 1.2, 2.4], colour),
        part("Back", "Box", [0, 1.8, 1.0], [6, 2.4, 0.6], colour),
        part("ArmL", "Box", [-3.1, 1.1, 0], [0.6, 2.2, 2.4], colour),
        part("ArmR", "Box", [3.1, 1.1, 0], [0.6, 2.2, 2.4], colour),
        part("CushionL", "Box", [-1.4, 1.3, -0.1], [2.6, 0.3, 2.0], "#FFD166"),
        part("CushionR", "Box", [1.4, 1.3, -0.1], [2.6, 0.3, 2.0], "#FFD166"),
    ], [0, yaw, 0], ([6.8, 2.4, 2.4], [0, 1.2, 0]))


def bookshelf(name, position, yaw=0):
    rng = random.Random(name)
    books = []
    for shelf in range(3):
        x = -2.3
        while x < 2.2:
            w = rng.uniform(0.3, 0.6)
            h = rng.uniform(1.0, 1.5)
            books.append(part(f"Book{shelf}_{len(books)}", "Box", [x + w / 2, 0.4 + shelf * 1.8 + h / 2, -0.1],
                              [w * 0.9, h, 0.9], rng.choice(["#E63946", "#4A90E2", "#FFC93C", "#7ED321", "#9B6BD8"])))
            x += w
    return group(name, position, [part("Case", "Box", [0, 2.8, 0.2], [5, 5.6, 1.0], "#FFFFFF", "wood", 2)] + books +
                 [part(f"Shelf{s}", "Box", [0, 0.35 + s * 1.8, -0.1], [5, 0.12, 1.0], "#9C6233") for s in range(4)],
                 [0, yaw, 0], ([5, 5.6, 1.2], [0, 2.8, 0]))


def table(name, position, colour="#C98A4B"):
    legs = [part(f"Leg{i}", "Box", [sx * 1.8, 0.9, sz * 1.1], [0.3, 1.8, 0.3], "#9C6233")
            for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return group(name, position, legs + [part("Top", "Box", [0, 1.9, 0], [4.2, 0.25, 2.8], "#FFFFFF", "wood", 1.5),
                                         part("Cup", "Cylinder", [0.6, 2.25, 0.3], [0.5, 0.22, 0.5], "#4A90E2"),
                                         part("Plate", "Cylinder", [-0.8, 2.05, -0.2], [0.9, 0.03, 0.9], "#FFFFFF")],
                 None, ([4.2, 2.0, 2.8], [0, 1.0, 0]))


def ring_of(count, radius, make, start=0.0, centre=(0, 0)):
    return [make(i, (centre[0] + radius * math.cos(start + i * 2 * math.pi / count), 0,
                     centre[1] + radius * math.sin(start + i * 2 * math.pi / count)),
                 start + i * 2 * math.pi / count) for i in range(count)]


def yaw_facing_centre(angle):
    """The yaw that turns a prop's front (-Z) towards the arena's centre from the given angle."""
    return round(90 - math.degrees(angle), 1)


# ---- the maps ----------------------------------------------------------------------------

# Clear places inside the walls, away from spawns (radius 18-25 round the centre), the corner
# ledges, the crate, the fire pit and the pickups: cover for each side between the spawns and
# the ledges, and spots along the walls.
COVER = [(-30, -12), (-30, 12), (30, -12), (30, 12), (-12, -36), (12, -36), (-12, 38), (12, 38)]
WALL_SPOTS = [(-42, -20), (-42, 20), (42, -20), (42, 20), (-20, -42), (20, -42), (-20, 42), (20, 42)]


def dust():
    rng = random.Random(14)
    inside = [crate_stack("CrateStack0", (*COVER[0][:1], 0, COVER[0][1]), 90),
              crate("Crate1", (COVER[1][0], 0, COVER[1][1]), 1.6, 20),
              barrel("Barrel2", (COVER[2][0], 0, COVER[2][1]), "#2BB3A3"),
              crate_stack("CrateStack3", (COVER[3][0], 0, COVER[3][1]), 90),
              crate("Crate4", (COVER[4][0], 0, COVER[4][1]), 1.4, 45),
              barrel("Barrel5", (COVER[5][0], 0, COVER[5][1]), "#E63946"),
              crate("Crate6", (COVER[6][0], 0, COVER[6][1]), 1.6, 10),
              barrel("Barrel7", (COVER[7][0], 0, COVER[7][1]), "#FFC93C")]
    # Beside the walls, between the cacti the scene already has.
    palm_spots = [(-42, -28), (-42, 28), (42, -28), (42, 28), (-26, -42), (26, -42), (-26, 42), (26, 42)]
    inside += [palm(f"Palm{i}", (x, 0, z), rng.uniform(8, 11), rng.uniform(-12, 12), True)
               for i, (x, z) in enumerate(palm_spots)]
    houses = []
    for i in range(14):
        angle = i * 2 * math.pi / 14 + 0.2
        r = rng.uniform(56, 66)
        houses.append(house(f"House{i}", (r * math.cos(angle), 0, r * math.sin(angle)), rng.uniform(8, 12),
                            rng.uniform(8, 11), rng.uniform(10, 15), rng.choice(["adobe", "adobe", "sand"]),
                            yaw=yaw_facing_centre(angle), flat=True, window="#5C3A21", door="#2BB3A3"))
    mesas = [mesa(f"Mesa{i}", (130 * math.cos(a), 0, 130 * math.sin(a)), rng.uniform(30, 50), rng.uniform(20, 30),
                  rng.uniform(22, 34), yaw_facing_centre(a)) for i, a in enumerate(k * 2 * math.pi / 7 + 0.4 for k in range(7))]
    palms = [palm(f"OasisPalm{i}", (72 * math.cos(a), 0, 72 * math.sin(a)), rng.uniform(13, 17), rng.uniform(-10, 10))
             for i, a in enumerate(k * 2 * math.pi / 9 + 0.55 for k in range(9))]
    return inside, houses + mesas + palms


def road_markings():
    """Two streets crossing at the centre: dashed middle lines, zebra crossings and kerbs, flat
    on the asphalt (no colliders: they are paint)."""
    marks = []
    for i in range(-4, 5):
        if abs(i) < 1:
            continue
        marks.append(part(f"DashX{i}", "Box", [i * 4.5, 0.015, 0], [2.2, 0.03, 0.25], "#F4F1E4"))
        marks.append(part(f"DashZ{i}", "Box", [0, 0.015, i * 4.5], [0.25, 0.03, 2.2], "#F4F1E4"))
    for side in (-1, 1):
        for k in range(5):
            marks.append(part(f"ZebraX{side}_{k}", "Box", [side * 6, 0.016, (k - 2) * 1.2], [2.4, 0.03, 0.6], "#FFFFFF"))
            marks.append(part(f"ZebraZ{side}_{k}", "Box", [(k - 2) * 1.2, 0.016, side * 6], [0.6, 0.03, 2.4], "#FFFFFF"))
        for axis in ("X", "Z"):
            for lane in (-1, 1):
                centre = [side * 26, 0.02, lane * 4.5] if axis == "X" else [lane * 4.5, 0.02, side * 26]
                size = [30, 0.04, 0.3] if axis == "X" else [0.3, 0.04, 30]
                marks.append(part(f"Kerb{axis}{side}{lane}", "Box", centre, size, "#FFC928"))
    return group("Streets", (0, 0, 0), marks)


def city():
    rng = random.Random(21)
    inside = [barrel(f"Bin{i}", (x, 0, z), "#3C8D5A") for i, (x, z) in enumerate(COVER[:4])]
    inside += [crate(f"Box{i}", (x, 0, z), 1.4, 30 * i) for i, (x, z) in enumerate(COVER[4:], 4)]
    inside += [lamp(f"Lamp{i}", (x, 0, z)) for i, (x, z) in enumerate(WALL_SPOTS)]
    inside.append(road_markings())
    towers = []
    for i in range(18):
        angle = i * 2 * math.pi / 18
        r = rng.uniform(60, 75)
        towers.append(tower_block(f"Tower{i}", (r * math.cos(angle), 0, r * math.sin(angle)), rng.uniform(10, 16),
                                  rng.uniform(10, 16), rng.uniform(18, 42),
                                  rng.choice(["#F5A623", "#E8524A", "#C9D3E2", "#7ED321", "#4A90E2", "#FFFFFF"]),
                                  yaw_facing_centre(angle), rng))
    return inside, towers


def towel_house():
    inside = [sofa("Sofa", (-30, 0, 41), 180), bookshelf("Shelf", (30, 0, 43.5), 0),
              table("Table", (-30, 0, -12)), table("TableEast", (30, 0, 12), "#9C6233"),
              bookshelf("ShelfWest", (-43.5, 0, -20), -90), sofa("SofaEast", (41, 0, -20), -90, "#4A90E2")]
    inside += [rug("Rug", (0, 0, 0), 20, 14, "#E97B5B"), rug("RugInner", (0, 0, 0), 16, 10, "#FFD166")]
    rng = random.Random(5)
    outside = [house(f"Neighbour{i}", (72 * math.cos(a), 0, 72 * math.sin(a)), 12, 10, 9, "brick",
                     yaw=yaw_facing_centre(a)) for i, a in enumerate(k * 2 * math.pi / 10 + 0.3 for k in range(10))]
    outside += [tree(f"Tree{i}", (60 * math.cos(a), 0, 60 * math.sin(a)), rng.uniform(12, 16),
                     rng.choice(["#4CAF50", "#3FA34D", "#5DBB63"])) for i, a in enumerate(k * 2 * math.pi / 8 for k in range(8))]
    return inside, outside


def polygon():
    inside = [sandbags(f"Sandbags{i}", (x, 0, z), 90 if abs(x) > abs(z) else 0) for i, (x, z) in enumerate(COVER[:4])]
    inside += [tires(f"Tires{i}", (x, 0, z)) for i, (x, z) in enumerate(COVER[4:], 4)]
    inside += [target(f"Target{i}", (x * 0.98, 0, z * 0.98), yaw_facing_centre(math.atan2(z, x)))
               for i, (x, z) in enumerate(WALL_SPOTS)]
    rng = random.Random(8)
    outside = [watchtower(f"Tower{i}", (58 * sx, 0, 58 * sz)) for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    outside += [flag(f"Flag{i}", (49 * math.cos(a), 0, 49 * math.sin(a)), c)
                for i, (a, c) in enumerate(zip((0.4, 2.0, 3.6, 5.2), ("#E63946", "#4A90E2", "#FFC93C", "#7ED321")))]
    outside += [pine(f"Pine{i}", (rng.uniform(62, 80) * math.cos(a), 0, rng.uniform(62, 80) * math.sin(a)), rng.uniform(12, 18))
                for i, a in enumerate(k * 2 * math.pi / 16 + 0.1 for k in range(16))]
    return inside, outside


def battle():
    inside = [torch(f"Torch{i}", (x, 0, z)) for i, (x, z) in enumerate(WALL_SPOTS)]
    inside += [crate(f"Crate{i}", (x, 0, z), 1.6, 15 * i) for i, (x, z) in enumerate(COVER)]
    # Tiers of a ring of seats round the arena, rising away from the walls.
    outside = []
    for tier in range(4):
        r = 50 + tier * 5
        h = 6 + tier * 4
        for side, (cx, cz, sx, sz) in enumerate(((0, r, 2 * r, 5), (0, -r, 2 * r, 5), (r, 0, 5, 2 * r), (-r, 0, 5, 2 * r))):
            outside.append(part(f"Tier{tier}_{side}", "Box", [cx, h / 2, cz], [sx, h, sz],
                                "#E8D8C0" if tier % 2 else "#D8C0A0", "stone-brick", 2))
    outside += [column(f"Column{i}", (72 * math.cos(a), 0, 72 * math.sin(a)), 24)
                for i, a in enumerate(k * 2 * math.pi / 12 for k in range(12))]
    outside += [flag(f"Banner{i}", (49 * math.cos(a), 0, 49 * math.sin(a)), "#E63946" if i % 2 else "#4A90E2")
                for i, a in enumerate(k * 2 * math.pi / 8 + 0.39 for k in range(8))]
    return inside, outside


def battle_grenade():
    inside = [sandbags(f"Sandbags{i}", (x, 0, z), 90 if abs(x) > abs(z) else 0, 4) for i, (x, z) in enumerate(COVER)]
    inside += [barrel(f"Barrel{i}", (x, 0, z), "#5E8C31") for i, (x, z) in enumerate(WALL_SPOTS)]
    rng = random.Random(3)
    outside = [dead_tree(f"DeadTree{i}", (rng.uniform(55, 70) * math.cos(a), 0, rng.uniform(55, 70) * math.sin(a)),
                         rng.uniform(11, 15)) for i, a in enumerate(k * 2 * math.pi / 10 for k in range(10))]
    outside += [watchtower(f"Tower{i}", (56 * sx, 0, 56 * sz)) for i, (sx, sz) in enumerate(((-1, 1), (1, -1)))]
    outside += [mesa(f"Hill{i}", (120 * math.cos(a), 0, 120 * math.sin(a)), 50, 25, 24, yaw_facing_centre(a))
                for i, a in enumerate(k * 2 * math.pi / 6 for k in range(6))]
    return inside, outside


def bhop():
    colours = ["#26C6DA", "#FFCA28", "#AB47BC", "#66BB6A", "#FF7043", "#EC407A"]
    inside = [balloon(f"Balloon{i}", (x, 14 + (i % 3) * 3, z), colours[i % len(colours)])
              for i, (x, z) in enumerate(COVER + WALL_SPOTS)]
    inside += [ring(f"Ring{i}", (4 if i % 2 == 0 else -4, 6 + (i % 3), 56 + i * 8), colours[i % len(colours)])
               for i in range(6)]
    outside = [part(f"Pillar{i}", "Cylinder", [60 * math.cos(a), 10, 60 * math.sin(a)], [4, 10 + (i % 3) * 4, 4],
                    colours[i % len(colours)]) for i, a in enumerate(k * 2 * math.pi / 10 + 0.2 for k in range(10))]
    outside += [part(f"Cap{i}", "Sphere", [60 * math.cos(a), 20 + (i % 3) * 4, 60 * math.sin(a)], [5, 5, 5], "#FFFFFF")
                for i, a in enumerate(k * 2 * math.pi / 10 + 0.2 for k in range(10))]
    return inside, outside


def zombie_house(seed):
    def make():
        rng = random.Random(seed)
        inside = [gravestone(f"Grave{i}", (x + rng.uniform(-1, 1), 0, z + rng.uniform(-1, 1)), rng.uniform(-15, 15))
                  for i, (x, z) in enumerate(COVER)]
        inside += [pumpkin(f"Pumpkin{i}", (x, 0, z)) for i, (x, z) in enumerate(WALL_SPOTS[::2])]
        inside += [dead_tree(f"Tree{i}", (x, 0, z), rng.uniform(7, 10), True) for i, (x, z) in enumerate(WALL_SPOTS[1::2])]
        outside = [house(f"House{i}", (rng.uniform(58, 66) * math.cos(a), 0, rng.uniform(58, 66) * math.sin(a)),
                         rng.uniform(10, 13), rng.uniform(9, 11), rng.uniform(9, 12), rng.choice(["stone-brick", "planks"]),
                         rng.choice(["#8A6A9A", "#6B7A8F", "#FFFFFF"]), yaw=yaw_facing_centre(a), window="#FFD54A",
                         door="#3A2A22") for i, a in enumerate(k * 2 * math.pi / 9 + 0.3 for k in range(9))]
        outside += [dead_tree(f"FarTree{i}", (rng.uniform(70, 85) * math.cos(a), 0, rng.uniform(70, 85) * math.sin(a)),
                              rng.uniform(14, 18)) for i, a in enumerate(k * 2 * math.pi / 8 for k in range(8))]
        return inside, outside
    return make


def flower(name, position, colour):
    return group(name, position, [
        part("Stem", "Cylinder", [0, 0.2, 0], [0.05, 0.2, 0.05], "#3E9B3A"),
        part("Head", "Sphere", [0, 0.45, 0], [0.32, 0.2, 0.32], colour),
        part("Heart", "Sphere", [0, 0.52, 0], [0.13, 0.1, 0.13], "#FFE14D"),
    ])


def hay_bale(name, position, yaw=0):
    return group(name, position, [
        part("Bale", "Cylinder", [0, 0.6, 0], [1.2, 0.55, 1.2], "#F2C94C", rotation=[0, 0, 90]),
        part("Band", "Cylinder", [0, 0.6, 0], [1.24, 0.06, 1.24], "#C8962E", rotation=[0, 0, 90]),
    ], [0, yaw, 0])


def bush(name, position, size=1.0, colour="#4CAF50"):
    return group(name, position, [
        part("Big", "Sphere", [0, 0.4 * size, 0], [1.3 * size, 0.9 * size, 1.1 * size], colour),
        part("Small", "Sphere", [0.55 * size, 0.3 * size, 0.2 * size], [0.8 * size, 0.6 * size, 0.7 * size], colour),
    ])


def windmill(name, position, yaw=0):
    blades = [part(f"Blade{i}", "Box", [1.9 * math.cos(a), 7.2 + 1.9 * math.sin(a), 1.4], [3.6, 0.7, 0.1],
                   "#FFF7E8", rotation=[0, 0, math.degrees(a)]) for i, a in enumerate(k * math.pi / 2 + 0.4 for k in range(4))]
    return group(name, position, [
        part("Tower", "Cone", [0, 3.6, 0], [3.6, 7.2, 3.6], "#FFFFFF", "planks", 1.5),
        part("Cap", "Prism", [0, 7.6, 0], [2.2, 1.4, 2.4], "#D9483B", "roof", 2.0),
        part("Hub", "Sphere", [0, 7.2, 1.3], [0.6, 0.6, 0.6], "#8D5A3B"),
    ] + blades, [0, yaw, 0])


def main_menu():
    """A sunny farmyard behind the player's chicken on its pedestal: the camera looks along -Z."""
    colours = ["#FF6F91", "#FFD93D", "#6BCB77", "#4D96FF", "#FF9F45", "#C780FA"]
    props = [flower(f"Flower{i}", (side * (2.3 + 0.5 * (i % 3)), 0, 3.6 - i * 1.4), colours[i % len(colours)])
             for i, side in ((k, -1 if k % 2 else 1) for k in range(10))]
    props += [hay_bale("HayA", (-5.2, 0, -5.2), 20), hay_bale("HayB", (-6.6, 0, -4.4), -15),
              hay_bale("HayC", (5.8, 0, -5.6), 70)]
    props += [bush(f"Bush{i}", (x, 0, z), size) for i, (x, z, size) in
              enumerate(((-8.5, -7.8, 1.3), (-1.8, -8.2, 0.9), (2.6, -8.0, 1.1), (9.5, -8.4, 1.4)))]
    backdrop = [house("Barn", (-10, 0, -24), 8, 6, 5, "planks", "#A8322A", "roof", door="#FFFFFF", yaw=165,
                      window="#FFF3C4"),
                house("Coop", (7, 0, -17), 3.6, 3, 2.4, "wood", "#F2A93B", "roof", yaw=200),
                windmill("Windmill", (-6.5, 0, -40), 185)]
    backdrop += [pine(f"Pine{i}", (x, 0, z), height) for i, (x, z, height) in
                 enumerate(((-24, -34, 12), (-19, -40, 14), (22, -42, 13), (-8, -44, 11), (30, -36, 12)))]
    backdrop += [balloon(f"Balloon{i}", (x, y, z), colours[i]) for i, (x, y, z) in
                 enumerate(((-10, 13, -36), (9, 15, -40), (1, 18, -50)))]
    return props, backdrop


MENU_SURFACES = {"Ground": ("grass", 5, "#D8F0B0"), "Path": ("sand", 3, "#FFF1CF")}
MENU_SKY = {"sky": True, "skyColor": "#3F9BF0", "cloudCover": 0.3}


# Per map: surfaces (texture, tiling in metres, colour) and the sky.
SAND = {"ground": ("sand", 6, "#FFFFFF"), "walls": ("adobe", 4, "#FFFFFF"), "ledges": ("brick", 2, "#F7D9B0"),
        "stairs": ("planks", 1.5, "#FFFFFF"), "crate": ("planks", 0.75, "#FFFFFF")}
MAPS = {
    "Dust": (dust, SAND, {"sky": True, "skyColor": "#3E9BE8", "cloudCover": 0.3, "fogColor": "#F6E3C0"}),
    "City": (city, {"ground": ("asphalt", 8, "#FFFFFF"), "walls": ("brick", 2.5, "#FFFFFF"),
                    "ledges": ("concrete", 3, "#FFFFFF"), "stairs": ("concrete", 2, "#FFFFFF"),
                    "crate": ("metal", 1.5, "#FFFFFF")},
             {"sky": True, "skyColor": "#4A8FE0", "cloudCover": 0.45, "fogColor": "#D6E6F2"}),
    "TovelHouse": (towel_house, {"ground": ("planks", 3, "#FFFFFF"), "walls": ("wallpaper", 3, "#FFFFFF"),
                                 "ledges": ("wood", 2, "#FFFFFF"), "stairs": ("planks", 1.5, "#FFFFFF"),
                                 "crate": ("planks", 0.75, "#FFFFFF")},
                   {"sky": True, "skyColor": "#5AA8F0", "cloudCover": 0.35, "fogColor": "#D8EEFA"}),
    "Polygon": (polygon, {"ground": ("concrete", 6, "#C9CFC4"), "walls": ("stone-brick", 2.5, "#E0E6EA"),
                          "ledges": ("stripes", 2, "#FFFFFF"), "stairs": ("metal", 1.5, "#FFFFFF"),
                          "crate": ("rusty", 1.5, "#FFFFFF")},
                {"sky": True, "skyColor": "#4E92D8", "cloudCover": 0.5, "fogColor": "#DCE8EE"}),
    "Battle": (battle, {"ground": ("grass", 5, "#D8E8C0"), "walls": ("stone-brick", 2.5, "#F2E2C4"),
                        "ledges": ("cobbles", 2.5, "#FFFFFF"), "stairs": ("stone-brick", 1.5, "#FFFFFF"),
                        "crate": ("planks", 0.75, "#FFFFFF")},
               {"sky": True, "skyColor": "#3F8FE6", "cloudCover": 0.35, "fogColor": "#D4ECF8"}),
    "BattleGrenade": (battle_grenade, {"ground": ("sand", 5, "#D8C0A0"), "walls": ("stone-brick", 2.5, "#C8B8A0"),
                                       "ledges": ("rusty", 2.5, "#FFFFFF"), "stairs": ("metal", 1.5, "#FFFFFF"),
                                       "crate": ("planks", 0.75, "#FFFFFF")},
                      {"sky": True, "skyColor": "#5C8CC0", "cloudCover": 0.6, "fogColor": "#E0D6C4"}),
    "Bhop": (bhop, {"ground": ("tiles", 4, "#FFFFFF"), "walls": ("stripes", 3, "#FFFFFF"),
                    "ledges": ("tiles", 2, "#FFFFFF"), "stairs": ("metal", 1.5, "#FFFFFF"),
                    "crate": ("planks", 0.75, "#FFFFFF"), "course": ("tiles", 1.25, None)},
             {"sky": True, "skyColor": "#7A6FE8", "cloudCover": 0.35, "fogColor": "#F2D6F0"}),
    "BattleHouseZombie": (zombie_house(9), {"ground": ("cobbles", 4, "#C8D0B8"), "walls": ("stone-brick", 2.5, "#B8B4A8"),
                                            "ledges": ("planks", 2, "#C0A88A"), "stairs": ("wood", 1.5, "#FFFFFF"),
                                            "crate": ("planks", 0.75, "#FFFFFF")},
                          {"sky": True, "skyColor": "#38407A", "cloudCover": 0.45, "fogColor": "#E2A27E"}),
    "Survival": (zombie_house(10), {"ground": ("grass", 5, "#B8C890"), "walls": ("planks", 2.5, "#E0C8A8"),
                                    "ledges": ("stone-brick", 2, "#FFFFFF"), "stairs": ("wood", 1.5, "#FFFFFF"),
                                    "crate": ("planks", 0.75, "#FFFFFF")},
                 {"sky": True, "skyColor": "#4A3F7E", "cloudCover": 0.4, "fogColor": "#F0B486"}),
}


# ---- writing ------------------------------------------------------------------------------

def texture_looks(node, texture, tiling, colour):
    """Sets the texture of the node's own renderer and those of its "Look" children."""
    for child in [node] + node.get("children", []):
        for renderer in child.get("components", []):
            if renderer.get("type") == "MeshRenderer":
                renderer["texture"] = "textures/" + texture
                renderer["tiling"] = tiling
                if colour:
                    renderer["color"] = colour


def dress_level(scene, surfaces):
    level = next(node for node in scene if node.get("name") == "Level")
    groups = {node["name"]: node for node in level["children"]}
    texture_looks(groups["Ground"], *surfaces["ground"])
    for wall in groups["Walls"]["children"]:
        texture_looks(wall, *surfaces["walls"])
    for ledge in groups["Ledges"]["children"]:
        if ledge["name"].startswith("Ledge"):
            texture_looks(ledge, *surfaces["ledges"])
        elif ledge["name"].startswith("Stairs"):
            for step in ledge["children"]:
                texture_looks(step, *surfaces["stairs"])
        elif ledge["name"] == "Crate":
            texture_looks(ledge, *surfaces["crate"])
    if "course" in surfaces:
        for name in ("Course", "JumpTiles"):
            for platform in groups.get(name, {}).get("children", []):
                texture_looks(platform, *surfaces["course"])


def fire_pit_glow(scene):
    """The glow of the fire pit every arena has, on the ground and walls round it; none without a pit."""
    level = next(node for node in scene if node.get("name") == "Level")
    pit = next((node for node in level["children"] if node.get("name") == "FirePit"), None)
    if pit is None:
        return []
    x, y, z = (a + b for a, b in zip(level.get("position", [0, 0, 0]), pit.get("position", [0, 0, 0])))
    node = glow([x, y + 1.0, z], "#FF7A2A", 8, 1.6)
    node["name"] = "FirePitGlow"
    return [node]


def dress_sky(scene, sky):
    sun = next(node for node in scene if node.get("name") == "Sun")
    lighting = next(c for c in sun["components"] if c["type"] == "EnvironmentLighting")
    lighting["settings"].update(sky)


def batch_scenery(scene):
    """The scenery some scenes already have never moves either: one batch draws it."""
    for node in scene:
        if node.get("name") == "Scenery":
            components = node.setdefault("components", [])
            if {"type": "StaticMeshBatch"} not in components:
                components.append({"type": "StaticMeshBatch"})


def link_dressing(scene, name):
    entry = {"template": "Dressing/" + name}
    if entry in scene:
        return
    sun = next(i for i, node in enumerate(scene) if node.get("name") == "Sun")
    scene.insert(sun + 1, entry)


def write_json(path, data):
    """Writes the file only when its contents change, so hand-laid parts of scenes keep their layout."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if json.load(f) == data:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def dress_menu():
    """The main menu's world: its ground and path textured, a sky, and the farmyard linked in."""
    props, backdrop = main_menu()
    write_json(os.path.join(DRESSING, "MainMenu.json"),
               {"name": "Dressing", "components": [{"type": "StaticMeshBatch"}],
                "children": [{"name": "Props", "children": props}, {"name": "Backdrop", "children": backdrop}]})
    path = os.path.join(SCENES, "MainMenu.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    world = next(node for node in scene if node.get("name") == "MenuWorld")
    for child in world["children"]:
        if child["name"] in MENU_SURFACES:
            texture_looks(child, *MENU_SURFACES[child["name"]])
        elif child["name"].startswith("Crate"):
            texture_looks(child, "planks", 0.5, None)
    dress_sky(scene, MENU_SKY)
    link_dressing(scene, "MainMenu")
    write_json(path, scene)
    print(f"MainMenu: {len(props)} props, {len(backdrop)} backdrop pieces")


def main():
    os.makedirs(DRESSING, exist_ok=True)
    dress_menu()
    for name, (props, surfaces, sky) in MAPS.items():
        inside, outside = props()
        path = os.path.join(SCENES, name + ".json")
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        inside += fire_pit_glow(scene)
        write_json(os.path.join(DRESSING, name + ".json"),
                   {"name": "Dressing", "components": [{"type": "StaticMeshBatch"}],
                    "children": [{"name": "Props", "children": inside}, {"name": "Backdrop", "children": outside}]})
        dress_level(scene, surfaces)
        dress_sky(scene, sky)
        batch_scenery(scene)
        link_dressing(scene, name)
        write_json(path, scene)
        print(f"{name}: {len(inside)} props, {len(outside)} backdrop pieces")


if __name__ == "__main__":
    main()
