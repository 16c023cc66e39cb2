#!/usr/bin/env python3
"""Builds the chickens: the jointed body, the clothing and the animator of the character templates.

The three characters share one skeleton and one animator controller; they differ in colours and
in their head dress. The clothing items are templates of their own under
content/templates/Clothing/, and every character carries a hidden copy of each below its per-slot
containers. The script rewrites only the parts it owns: the drawn body and the animator of each
character template (its other components and hit boxes stay as they are), and the clothing
templates. Standard library only; running it again writes the same files.

    python3 tools/make-characters.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEMPLATES = os.path.join(ROOT, "content", "templates")

CHARACTERS = {
    "Rooster": {"body": "#FFFFFF", "belly": "#FFF1D0", "comb": "#E8322F", "tail": "#2E7D32",
                "beak": "#FFB300", "legs": "#FF9800", "comb_size": 1.0},
    "Hen": {"body": "#D9894A", "belly": "#F6D7A7", "comb": "#E53935", "tail": "#8D5A3A",
            "beak": "#FFC107", "legs": "#FFA726", "comb_size": 0.6},
    "Ninja": {"body": "#33343C", "belly": "#55576A", "comb": "#C62828", "tail": "#15151A",
              "beak": "#FFB300", "legs": "#FF9800", "comb_size": 0.8, "headband": "#D32F2F"},
}

# Bones, as paths below the animated "Model" object.
CHEST = "Torso/Chest"
WING_L = "Torso/Chest/WingLeft"
WING_R = "Torso/Chest/WingRight"
TAIL = "Torso/Chest/Tail"
# The drawn model of every gun, not the gun itself: the first-person camera rides on the gun.
GUNS = "Torso/Guns/*/Model"
GRENADE = "Torso/GrenadePivot"
HEAD = "HeadRoot/HeadContainer"
LEG_L = "Legs/LegLeft"
LEG_R = "Legs/LegRight"
BODY = ""


def mesh(name, shape, position, scale, color, rotation=None, children=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "shape": shape, "color": color}]}
    if rotation:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


def joint(name, position, children, rotation=None):
    node = {"name": name, "position": list(position), "children": children}
    if rotation:
        node["rotation"] = list(rotation)
    return node


def mirror(node):
    """The same part on the other side: x and the turns about y and z change sign."""
    copy = json.loads(json.dumps(node))
    if "name" in copy:
        copy["name"] = node["name"].replace("Left", "Right")
    if "position" in copy:
        copy["position"][0] = -copy["position"][0]
    if "rotation" in copy:
        copy["rotation"] = [copy["rotation"][0], -copy["rotation"][1], -copy["rotation"][2]]
    copy["children"] = [mirror(child) for child in copy.get("children", [])]
    if not copy["children"]:
        del copy["children"]
    return copy


# ---------------------------------------------------------------------------------------------
# Clothing: each item one template; `parts` in the slot container's space.

def cloth(item_id, kind, price, level, parts, free=False):
    return {"id": item_id, "kind": kind, "price": price, "level": level, "parts": parts, "free": free}


CLOTHING = [
    cloth("Cap", "Hats", 0, 0, [
        mesh("Dome", "Sphere", (0, 0.02, 0), (0.62, 0.36, 0.62), "#E53935"),
        mesh("Visor", "Disc", (0, -0.02, 0.26), (0.46, 1, 0.34), "#C62828"),
        mesh("Button", "Sphere", (0, 0.2, 0), (0.08, 0.06, 0.08), "#FFFFFF"),
    ], free=True),
    cloth("TopHat", "Hats", 20, 0, [
        mesh("Brim", "Cylinder", (0, 0.0, 0), (0.72, 0.02, 0.72), "#212121"),
        mesh("Crown", "Cylinder", (0, 0.24, 0), (0.46, 0.24, 0.46), "#212121"),
        mesh("Band", "Cylinder", (0, 0.08, 0), (0.48, 0.05, 0.48), "#E53935"),
    ]),
    cloth("CowboyHat", "Hats", 30, 1, [
        mesh("Brim", "Disc", (0, 0.0, 0), (1.05, 1, 0.95), "#8D5524"),
        mesh("Crown", "Sphere", (0, 0.12, 0), (0.5, 0.36, 0.56), "#A0673A"),
        mesh("Band", "Cylinder", (0, 0.05, 0), (0.5, 0.04, 0.5), "#3E2723"),
    ]),
    cloth("Crown", "Hats", 60, 2, [
        mesh("Ring", "Cylinder", (0, 0.08, 0), (0.5, 0.1, 0.5), "#FFC400"),
        mesh("PointFront", "Sphere", (0, 0.22, 0.2), (0.1, 0.14, 0.1), "#FFC400"),
        mesh("PointBack", "Sphere", (0, 0.22, -0.2), (0.1, 0.14, 0.1), "#FFC400"),
        mesh("PointLeft", "Sphere", (-0.2, 0.22, 0), (0.1, 0.14, 0.1), "#FFC400"),
        mesh("PointRight", "Sphere", (0.2, 0.22, 0), (0.1, 0.14, 0.1), "#FFC400"),
        mesh("Ruby", "Sphere", (0, 0.09, 0.25), (0.09, 0.09, 0.05), "#D50000"),
    ]),
    cloth("VikingHelmet", "Hats", 40, 1, [
        mesh("Dome", "Sphere", (0, 0.0, 0), (0.66, 0.46, 0.66), "#9E9E9E"),
        mesh("Rim", "Cylinder", (0, -0.04, 0), (0.67, 0.04, 0.67), "#795548"),
        mesh("HornLeft", "Capsule", (-0.36, 0.14, 0), (0.09, 0.16, 0.09), "#FFF8E1", (0, 0, 50)),
        mesh("HornRight", "Capsule", (0.36, 0.14, 0), (0.09, 0.16, 0.09), "#FFF8E1", (0, 0, -50)),
    ]),
    cloth("Sunglasses", "Eyes", 0, 0, [
        mesh("LensLeft", "Cylinder", (-0.14, 0, 0.04), (0.2, 0.02, 0.16), "#111111", (90, 0, 0)),
        mesh("LensRight", "Cylinder", (0.14, 0, 0.04), (0.2, 0.02, 0.16), "#111111", (90, 0, 0)),
        mesh("Bridge", "Box", (0, 0.02, 0.05), (0.1, 0.03, 0.03), "#111111"),
    ], free=True),
    cloth("GooglyEyes", "Eyes", 15, 0, [
        mesh("BallLeft", "Sphere", (-0.15, 0.02, 0.02), (0.22, 0.22, 0.14), "#FFFFFF"),
        mesh("BallRight", "Sphere", (0.15, 0.02, 0.02), (0.22, 0.22, 0.14), "#FFFFFF"),
        mesh("PupilLeft", "Sphere", (-0.12, -0.03, 0.09), (0.1, 0.1, 0.04), "#111111"),
        mesh("PupilRight", "Sphere", (0.18, 0.05, 0.09), (0.1, 0.1, 0.04), "#111111"),
    ]),
    cloth("EyePatch", "Eyes", 25, 1, [
        mesh("Patch", "Sphere", (0.14, 0.0, 0.04), (0.2, 0.2, 0.06), "#111111"),
        mesh("Strap", "Cylinder", (0, 0.02, -0.28), (0.7, 0.015, 0.66), "#111111", (0, 0, -14)),
    ]),
    cloth("HeartGlasses", "Eyes", 35, 2, [
        mesh("HeartLeft", "Sphere", (-0.14, 0, 0.05), (0.22, 0.18, 0.04), "#FF4081"),
        mesh("HeartRight", "Sphere", (0.14, 0, 0.05), (0.22, 0.18, 0.04), "#FF4081"),
        mesh("Bridge", "Box", (0, 0.02, 0.05), (0.08, 0.03, 0.03), "#C51162"),
    ]),
    cloth("GoldBeak", "Beaks", 40, 1, [
        mesh("Upper", "Box", (0, 0.02, 0.0), (0.24, 0.12, 0.26), "#FFD600", (10, 0, 0)),
        mesh("Lower", "Box", (0, -0.07, -0.02), (0.2, 0.07, 0.2), "#FFAB00"),
    ]),
    cloth("Moustache", "Beaks", 0, 0, [
        mesh("Left", "Capsule", (-0.12, -0.07, 0.06), (0.07, 0.12, 0.07), "#4E342E", (0, 0, 70)),
        mesh("Right", "Capsule", (0.12, -0.07, 0.06), (0.07, 0.12, 0.07), "#4E342E", (0, 0, -70)),
    ], free=True),
    cloth("DuckBeak", "Beaks", 20, 0, [
        mesh("Upper", "Sphere", (0, 0.0, 0.04), (0.36, 0.1, 0.34), "#FF8F00"),
        mesh("Lower", "Sphere", (0, -0.06, 0.02), (0.3, 0.07, 0.28), "#EF6C00"),
    ]),
    cloth("Sneakers", "Shoes", 0, 0, [
        mesh("Shoe", "Box", (0, 0.04, 0.1), (0.26, 0.14, 0.46), "#E53935"),
        mesh("ToeCap", "Sphere", (0, 0.03, 0.3), (0.26, 0.14, 0.16), "#FFFFFF"),
        mesh("Sole", "Box", (0, -0.03, 0.1), (0.28, 0.04, 0.48), "#FFFFFF"),
        mesh("Lace", "Box", (0, 0.115, 0.1), (0.12, 0.02, 0.14), "#FFFFFF"),
    ], free=True),
    cloth("Boots", "Shoes", 25, 1, [
        mesh("Boot", "Box", (0, 0.1, 0.0), (0.24, 0.28, 0.26), "#6D4C41"),
        mesh("Foot", "Box", (0, 0.03, 0.16), (0.26, 0.13, 0.36), "#6D4C41"),
        mesh("Cuff", "Cylinder", (0, 0.25, 0.0), (0.26, 0.04, 0.26), "#4E342E"),
        mesh("Sole", "Box", (0, -0.03, 0.12), (0.28, 0.05, 0.5), "#3E2723"),
    ]),
    cloth("Flippers", "Shoes", 30, 2, [
        mesh("Flipper", "Box", (0, -0.01, 0.24), (0.34, 0.04, 0.66), "#00B0FF"),
        mesh("Strap", "Box", (0, 0.05, 0.0), (0.24, 0.08, 0.12), "#0091EA"),
    ]),
]

SLOT_CONTAINERS = {"Hats": "hatsContainer", "Eyes": "eyesContainer", "Beaks": "beaksContainer",
                   "Shoes": "shoesContainer"}


def clothing_template(item, side=""):
    name = item["id"] + side
    item_type = "BootsShopItem" if item["kind"] == "Shoes" and not side else "ShopItem"
    components = []
    if side != "Right":
        shop = {"type": item_type, "id": item["id"], "price": item["price"], "isFreeGood": item["free"],
                "openingLevel": item["level"], "experience": max(1, item["price"] // 5),
                "icon": "icons/clothing_%s.png" % item["id"]}
        components.append(shop)
    parts = item["parts"] if side != "Right" else [mirror(part) for part in item["parts"]]
    node = {"name": name, "active": False, "children": parts}
    if components:
        node["components"] = components
    return node


def write_clothing():
    folder = os.path.join(TEMPLATES, "Clothing")
    os.makedirs(folder, exist_ok=True)
    for item in CLOTHING:
        write_json(os.path.join(folder, item["id"] + ".json"), clothing_template(item))
        if item["kind"] == "Shoes":
            write_json(os.path.join(folder, item["id"] + "Right.json"), clothing_template(item, "Right"))


# ---------------------------------------------------------------------------------------------
# The body


def wing(colors):
    return joint("WingLeft", (-0.47, 0.16, 0.0), [
        mesh("Wing", "Sphere", (-0.03, -0.22, 0.0), (0.2, 0.52, 0.42), colors["body"], (0, 0, 8)),
        mesh("Tip", "Sphere", (-0.05, -0.44, 0.04), (0.16, 0.18, 0.3), colors["belly"]),
    ])


def leg(colors):
    return joint("LegLeft", (-0.18, 0.24, 0.0), [
        mesh("Shin", "Cylinder", (0, -0.24, 0), (0.08, 0.24, 0.08), colors["legs"]),
        mesh("Foot", "Box", (0, -0.49, 0.07), (0.2, 0.06, 0.28), colors["legs"]),
        mesh("Toe", "Sphere", (0, -0.49, 0.22), (0.22, 0.07, 0.12), colors["legs"]),
        {"name": "Shoes", "position": [0, -0.5, 0.05],
         "children": [{"template": "Clothing/" + item["id"]} for item in CLOTHING if item["kind"] == "Shoes"]},
    ])


def right_leg(colors):
    right = mirror(leg(colors))
    holder = [child for child in right["children"] if child["name"] == "Shoes"][0]
    holder["name"] = "RightShoes"
    holder["children"] = [{"template": "Clothing/%sRight" % item["id"]}
                          for item in CLOTHING if item["kind"] == "Shoes"]
    return right


def shoe_overrides():
    """Each left shoe knows its right one, which sits on the other (separately moving) foot."""
    overrides = []
    for item in CLOTHING:
        if item["kind"] == "Shoes":
            overrides.append({"template": "Clothing/" + item["id"], "components": [
                {"type": "BootsShopItem",
                 "rightShoe": {"ref": "Model/Legs/LegRight/RightShoes/%sRight" % item["id"]}}]})
    return overrides


def chest(colors):
    tail = joint("Tail", (0, 0.14, -0.42), [
        mesh("FeatherUp", "Sphere", (0, 0.2, -0.06), (0.16, 0.5, 0.2), colors["tail"], (-30, 0, 0)),
        mesh("FeatherLeft", "Sphere", (-0.12, 0.12, -0.04), (0.14, 0.42, 0.18), colors["tail"], (-40, 0, 25)),
        mesh("FeatherRight", "Sphere", (0.12, 0.12, -0.04), (0.14, 0.42, 0.18), colors["tail"], (-40, 0, -25)),
    ])
    return joint("Chest", (0, 0, 0), [
        mesh("Body", "Sphere", (0, -0.06, 0), (1.02, 0.98, 0.96), colors["body"]),
        mesh("Belly", "Sphere", (0, -0.12, 0.2), (0.76, 0.72, 0.62), colors["belly"]),
        mesh("Scarf", "Cylinder", (0, 0.36, 0.0), (0.6, 0.07, 0.58), "#FFFFFF"),
        mesh("Knot", "Sphere", (0.16, 0.3, 0.27), (0.14, 0.14, 0.1), "#FFFFFF"),
        tail, wing(colors), mirror(wing(colors)),
    ])


def head(colors):
    size = colors["comb_size"]
    parts = [
        mesh("Head", "Sphere", (0, 0, 0.04), (0.66, 0.66, 0.66), colors["body"]),
        mesh("CombFront", "Sphere", (0, 0.3, 0.14), (0.1, 0.2 * size, 0.14), colors["comb"]),
        mesh("CombMiddle", "Sphere", (0, 0.34, 0.0), (0.11, 0.26 * size, 0.16), colors["comb"]),
        mesh("CombBack", "Sphere", (0, 0.29, -0.14), (0.1, 0.2 * size, 0.14), colors["comb"]),
        mesh("Beak", "Box", (0, -0.04, 0.38), (0.2, 0.1, 0.22), colors["beak"], (10, 0, 0)),
        mesh("BeakLower", "Box", (0, -0.11, 0.34), (0.16, 0.06, 0.16), colors["beak"]),
        mesh("Wattle", "Sphere", (0, -0.21, 0.28), (0.1, 0.16, 0.08), colors["comb"]),
        mesh("EyeLeft", "Sphere", (-0.14, 0.08, 0.27), (0.17, 0.2, 0.1), "#FFFFFF"),
        mesh("EyeRight", "Sphere", (0.14, 0.08, 0.27), (0.17, 0.2, 0.1), "#FFFFFF"),
        mesh("PupilLeft", "Sphere", (-0.13, 0.07, 0.32), (0.08, 0.11, 0.04), "#111111"),
        mesh("PupilRight", "Sphere", (0.13, 0.07, 0.32), (0.08, 0.11, 0.04), "#111111"),
    ]
    if "headband" in colors:
        parts += [
            mesh("Headband", "Cylinder", (0, 0.13, 0.04), (0.7, 0.07, 0.7), colors["headband"]),
            mesh("BandTailLeft", "Box", (-0.06, 0.06, -0.36), (0.06, 0.05, 0.26), colors["headband"], (30, -20, 0)),
            mesh("BandTailRight", "Box", (0.06, 0.04, -0.36), (0.06, 0.05, 0.26), colors["headband"], (40, 20, 0)),
        ]

    def container(name, position, kind):
        return {"name": name, "position": list(position),
                "children": [{"template": "Clothing/" + item["id"]} for item in CLOTHING if item["kind"] == kind]}

    parts += [container("Hats", (0, 0.3, 0.02), "Hats"), container("Eyes", (0, 0.08, 0.3), "Eyes"),
              container("Beaks", (0, -0.05, 0.4), "Beaks")]
    return {"name": "HeadContainer", "children": parts}


# ---------------------------------------------------------------------------------------------
# The animator


def key(time, rotation=(0, 0, 0), position=(0, 0, 0)):
    entry = {"time": round(time, 4)}
    if any(rotation):
        entry["rotation"] = [round(v, 3) for v in rotation]
    if any(position):
        entry["position"] = [round(v, 4) for v in position]
    return entry


def tracks(clip):
    return [{"bone": bone, "keys": [key(*k) for k in keys]} for bone, keys in clip.items()]


def hold(clip, length):
    """Still poses held for the whole clip."""
    return {bone: [(0.0,) + pose, (length,) + pose] for bone, pose in clip.items()}


def combine(base, moves):
    """moves' keys on top of base's still pose for the bones both have."""
    out = dict(base)
    for bone, keys in moves.items():
        still = base.get(bone)
        if still is None:
            out[bone] = keys
            continue
        rot0, pos0 = still[0][1], still[0][2] if len(still[0]) > 2 else (0, 0, 0)
        out[bone] = [(k[0], tuple(a + b for a, b in zip(rot0, k[1] if len(k) > 1 else (0, 0, 0))),
                      tuple(a + b for a, b in zip(pos0, k[2] if len(k) > 2 else (0, 0, 0)))) for k in keys]
    return out


def run_clip(length, back=False):
    s = -1 if back else 1
    swing = 38
    half = length / 2
    legs = lambda sign: [(0, (sign * swing * s, 0, 0)), (half / 2, (0, 0, 0), (0, 0.06, 0)),
                         (half, (-sign * swing * s, 0, 0)), (half * 1.5, (0, 0, 0), (0, 0.06, 0)),
                         (length, (sign * swing * s, 0, 0))]
    bounce = [(0, (8 * s, 0, -4)), (half / 2, (8 * s, 0, 0), (0, 0.07, 0)), (half, (8 * s, 0, 4)),
              (half * 1.5, (8 * s, 0, 0), (0, 0.07, 0)), (length, (8 * s, 0, -4))]
    return {
        LEG_L: legs(1), LEG_R: legs(-1), CHEST: bounce,
        HEAD: [(0, (0, 0, 3)), (half / 2, (-4, 0, 0), (0, 0.05, 0)), (half, (0, 0, -3)),
               (half * 1.5, (-4, 0, 0), (0, 0.05, 0)), (length, (0, 0, 3))],
        WING_L: [(0, (0, 0, -25)), (half / 2, (0, 0, -8)), (half, (0, 0, -25)), (half * 1.5, (0, 0, -8)),
                 (length, (0, 0, -25))],
        WING_R: [(0, (0, 0, 25)), (half / 2, (0, 0, 8)), (half, (0, 0, 25)), (half * 1.5, (0, 0, 8)),
                 (length, (0, 0, 25))],
        TAIL: [(0, (0, 12, 0)), (half, (0, -12, 0)), (length, (0, 12, 0))],
    }


def idle_clip(length):
    return {
        CHEST: [(0, (0, 0, 0)), (length / 2, (-2, 0, 0), (0, 0.025, 0)), (length, (0, 0, 0))],
        HEAD: [(0, (0, 0, 0)), (length * 0.3, (0, 8, 4)), (length * 0.6, (3, -6, -3)), (length, (0, 0, 0))],
        TAIL: [(0, (0, 0, 0)), (length / 2, (-8, 6, 0)), (length, (0, 0, 0))],
        WING_L: [(0, (0, 0, -4)), (length / 2, (0, 0, -9)), (length, (0, 0, -4))],
        WING_R: [(0, (0, 0, 4)), (length / 2, (0, 0, 9)), (length, (0, 0, 4))],
    }


LOCOMOTION = 1.0


def movement_layer():
    tucked = {LEG_L: ((-40, 0, 0), (0, 0.1, 0)), LEG_R: ((-30, 0, 0), (0, 0.1, 0)),
              WING_L: ((0, 0, -75), (0, 0, 0)), WING_R: ((0, 0, 75), (0, 0, 0)),
              CHEST: ((-6, 0, 0), (0, 0, 0))}
    falling = {
        WING_L: [(0, (0, 0, -85)), (0.15, (0, 0, -35)), (0.3, (0, 0, -85))],
        WING_R: [(0, (0, 0, 85)), (0.15, (0, 0, 35)), (0.3, (0, 0, 85))],
        LEG_L: [(0, (15, 0, 0)), (0.15, (-15, 0, 0)), (0.3, (15, 0, 0))],
        LEG_R: [(0, (-15, 0, 0)), (0.15, (15, 0, 0)), (0.3, (-15, 0, 0))],
        HEAD: [(0, (-8, 0, 0)), (0.3, (-8, 0, 0))],
    }
    airborne = [{"parameter": "Grounded", "mode": "IfNot"}]
    landed = {"to": "Locomotion", "conditions": [{"parameter": "Grounded", "mode": "If"}], "duration": 0.1}
    return {"name": "Movement", "defaultState": "Locomotion", "states": [
        {"name": "Locomotion", "length": LOCOMOTION, "loop": True, "blendParameter": "Speed_f",
         "motions": [
             {"threshold": 0, "tracks": tracks(run_clip(LOCOMOTION, back=True))},
             {"threshold": 0.5, "tracks": tracks(idle_clip(LOCOMOTION))},
             {"threshold": 1, "tracks": tracks(run_clip(LOCOMOTION))}],
         "transitions": [
             {"to": "Jump", "conditions": airborne + [{"parameter": "VelocityY", "mode": "Greater", "threshold": 1}],
              "duration": 0.08},
             {"to": "Fall", "conditions": airborne + [{"parameter": "VelocityY", "mode": "Less", "threshold": -3}],
              "duration": 0.15}]},
        {"name": "Jump", "length": 0.4, "tracks": tracks(hold(tucked, 0.4)), "transitions": [
            {"to": "Fall", "conditions": [{"parameter": "VelocityY", "mode": "Less", "threshold": -1}],
             "duration": 0.2}, landed]},
        {"name": "Fall", "length": 0.3, "loop": True, "tracks": tracks(falling), "transitions": [landed]},
    ]}


# Weapon hold poses by animIndex: 0 pistol, 1 rifle, 2 shotgun, 3 sniper, 4 launcher or
# flame-thrower, 5 blade, 6 chainsaw, 7 boxing gloves, 8 bow.
ONE_HAND = {WING_R: ((-80, 0, 10), (0, 0, 0)), GUNS: ((0, 0, 0), (0, 0, 0))}
TWO_HANDS = {WING_R: ((-75, 0, 8), (0, 0, 0)), WING_L: ((-70, -25, -20), (0, 0, 0)),
             GUNS: ((0, 0, 0), (0, 0, 0))}
SHOULDER = {WING_R: ((-60, 0, 10), (0, 0, 0)), WING_L: ((-75, -30, -25), (0, 0, 0)),
            GUNS: ((0, 0, 0), (0, 0.18, -0.12))}
BLADE_UP = {WING_R: ((-95, 0, 10), (0, 0, 0)), GUNS: ((-50, 0, 0), (0, 0.05, 0))}
GLOVES = {WING_R: ((-85, 0, 0), (0, 0, 0)), WING_L: ((-85, 0, 0), (0, 0, 0)),
          GUNS: ((0, 0, 0), (-0.32, 0, 0.05))}
HOLDS = [ONE_HAND, TWO_HANDS, TWO_HANDS, TWO_HANDS, SHOULDER, BLADE_UP, TWO_HANDS, GLOVES, TWO_HANDS]

ATTACK = 0.3
MELEE = 0.5


def recoil(kick, lift, lean):
    shot = 0.12
    return {
        GUNS: [(0,), (shot, (-lift, 0, 0), (0, lift * 0.004, -kick)), (shot + 0.1,), (ATTACK,)],
        CHEST: [(0,), (shot, (-lean, 0, 0)), (shot + 0.12,), (ATTACK,)],
    }


RECOILS = [recoil(0.08, 14, 0), recoil(0.05, 6, 1), recoil(0.16, 24, 6), recoil(0.14, 18, 4),
           recoil(0.2, 10, 8), recoil(0, 0, 0), recoil(0.03, 3, 0), recoil(0, 0, 0)]
BOW_DRAW = {GUNS: [(0,), (0.1, (0, 0, 0), (0, 0, -0.14)), (0.12,), (ATTACK,)],
            WING_L: [(0,), (0.1, (0, 0, 0), (0, 0, -0.12)), (0.13,), (ATTACK,)]}


def fill(keys):
    return [(k[0], k[1] if len(k) > 1 else (0, 0, 0), k[2] if len(k) > 2 else (0, 0, 0)) for k in keys]


def filled(clip):
    return {bone: fill(keys) for bone, keys in clip.items()}


def melee(index):
    if index == 5:
        return {WING_R: [(0, (-150, 0, 20)), (0.25, (-30, -30, 0)), (0.4, (-60, 0, 10)), (MELEE, (-95, 0, 10))],
                GUNS: [(0, (-80, 0, 0)), (0.25, (40, -20, 0), (0, -0.1, 0.1)), (MELEE, (-50, 0, 0), (0, 0.05, 0))],
                CHEST: [(0,), (0.25, (10, -15, 0)), (MELEE,)]}
    if index == 6:
        shake = [(t * MELEE / 8, (4 if t % 2 else -4, 0, 0), (0, 0, 0.12)) for t in range(9)]
        return {GUNS: shake, CHEST: [(0,), (0.25, (6, 0, 0)), (MELEE,)]}
    return {WING_R: [(0, (-85, 0, 0)), (0.2, (-95, 0, 0), (0, 0, 0.25)), (0.35, (-85, 0, 0)), (MELEE, (-85, 0, 0))],
            GUNS: [(0, (0, 0, 0), (-0.32, 0, 0.05)), (0.2, (0, 0, 0), (-0.32, 0, 0.4)), (0.35, (0, 0, 0), (-0.32, 0, 0.05)),
                   (MELEE, (0, 0, 0), (-0.32, 0, 0.05))],
            CHEST: [(0,), (0.2, (6, -12, 0)), (MELEE,)]}


def per_weapon(length, moves):
    return [{"threshold": index, "tracks": tracks(combine(hold(HOLDS[index], length), filled(moves(index))))}
            for index in range(len(HOLDS))]


def top_layer(attack_state):
    reload_clip = {
        GUNS: [(0,), (0.2, (40, 0, 10), (0, -0.12, -0.05)), (0.9, (40, 0, 10), (0, -0.12, -0.05)), (1.2,)],
        WING_L: [(0, (-70, -25, -20)), (0.3, (-80, -20, -10)), (0.55, (-60, -20, -10)), (0.65, (-85, -25, -15)),
                 (1.2, (-70, -25, -20))],
        WING_R: [(0, (-75, 0, 8)), (0.2, (-50, 0, 8)), (1.0, (-50, 0, 8)), (1.2, (-75, 0, 8))],
        HEAD: [(0,), (0.25, (18, 0, 0)), (0.95, (18, 0, 0)), (1.2,)],
    }
    idle = {"name": "Idle", "length": 1.0, "loop": True, "blendParameter": "WeaponIndex",
            "motions": per_weapon(1.0, lambda index: {})}
    idle["transitions"] = [{"to": "Attack", "conditions": [{"parameter": "IsAttack", "mode": "If", "threshold": 0}],
                            "duration": 0.05}]
    attack = dict(attack_state)
    attack["blendParameter"] = "WeaponIndex"
    attack["motions"] = per_weapon(ATTACK, lambda index: BOW_DRAW if index == 8 else RECOILS[min(index, 7)])
    return idle, attack, {"blendParameter": "WeaponIndex", "motions": per_weapon(MELEE, melee)}, \
        {"tracks": tracks(filled(reload_clip))}


THROW = {
    WING_R: [(0,), (0.2, (50, 0, 10)), (0.35, (-150, 0, 10)), (0.55, (-70, 0, 10)), (0.8, (-80, 0, 10))],
    GRENADE: [(0,), (0.2, (0, 0, 0), (0, 0.1, -0.5)), (0.35, (0, 0, 0), (0, 0.45, 0.2)), (0.8,)],
    CHEST: [(0,), (0.2, (-6, 20, 0)), (0.4, (10, -15, 0)), (0.8,)],
}

DEATH = {
    BODY: [(0,), (0.3, (-95, 0, 0), (0, 0.5, 0)), (0.4, (-88, 0, 0), (0, 0.42, 0)), (0.5, (-90, 0, 0), (0, 0.45, 0)),
           (1.0, (-90, 0, 0), (0, 0.45, 0))],
    LEG_L: [(0,), (0.3, (-80, 0, 0)), (0.6, (-100, 0, 10)), (0.8, (-85, 0, 0)), (1.0, (-95, 0, 5))],
    LEG_R: [(0,), (0.3, (-95, 0, 0)), (0.6, (-80, 0, -10)), (0.8, (-100, 0, 0)), (1.0, (-90, 0, -5))],
    WING_L: [(0,), (0.3, (0, 0, -85)), (1.0, (0, 0, -80))],
    WING_R: [(0,), (0.3, (0, 0, 85)), (1.0, (0, 0, 80))],
    HEAD: [(0,), (0.35, (0, 0, 25)), (1.0, (-10, 0, 30))],
    GUNS: [(0,), (0.3, (30, 0, 80), (0.2, -0.2, 0)), (1.0, (30, 0, 80), (0.2, -0.2, 0))],
}


def update_controller(controller):
    names = {p["name"] for p in controller["parameters"]}
    for extra in ({"name": "Grounded", "type": "Bool", "defaultValue": 1}, {"name": "VelocityY", "type": "Float"}):
        if extra["name"] not in names:
            controller["parameters"].append(extra)
    layers = {layer["name"]: layer for layer in controller["layers"]}
    movement = movement_layer()
    top = layers["TopMovement"]
    states = {state["name"]: state for state in top["states"]}
    idle, attack, melee_motion, reload_motion = top_layer(states["Attack"])
    idle_transitions = states["Idle"].get("transitions", idle["transitions"])
    states["Idle"].update(idle)
    states["Idle"]["transitions"] = idle_transitions
    states["Attack"].update(attack)
    states["MeleeAttack"].update(melee_motion)
    states["Reload"].update(reload_motion)
    throw = {state["name"]: state for state in layers["Throw"]["states"]}
    throw["GrenadeThrow"]["tracks"] = tracks(filled(THROW))
    death = {state["name"]: state for state in layers["Death"]["states"]}
    death["Death"]["tracks"] = tracks(filled(DEATH))
    controller["layers"] = [movement] + [layer for layer in controller["layers"] if layer["name"] != "Movement"]


# ---------------------------------------------------------------------------------------------
# The character template


def child(node, name):
    return [c for c in node.get("children", []) if c.get("name") == name][0]


def replace_child(node, name, new):
    node["children"] = [c for c in node.get("children", []) if c.get("name") != name or c is new]
    if new is not None and new not in node["children"]:
        node["children"].append(new)


def set_component(node, component):
    node.setdefault("components", [])
    kept = [c for c in node["components"] if c["type"] != component["type"]]
    node["components"] = kept + [component]


def rebuild_character(name, colors):
    path = os.path.join(TEMPLATES, "Characters", name + ".json")
    with open(path, encoding="utf-8") as file:
        character = json.load(file)
    character["children"] = [c for c in character["children"] if c["name"] != "Look"]
    model = child(character, "Model")
    torso = child(model, "Torso")
    replace_child(torso, "Chest", None)
    torso["children"].insert(0, chest(colors))
    head_root = child(model, "HeadRoot")
    head_root["children"] = [head(colors)]
    legs = child(model, "Legs")
    legs["children"] = [leg(colors), right_leg(colors)]
    legs["children"][0]["children"][-1]["children"] = shoe_overrides()
    for component in model["components"]:
        if component["type"] == "Animator":
            update_controller(component["controller"])
    set_component(model, {"type": "CharacterLook", "character": {"ref": ""}})
    set_component(character, {
        "type": "PlayerClothingManager",
        "hatsContainer": {"ref": "Model/HeadRoot/HeadContainer/Hats"},
        "shoesContainer": {"ref": "Model/Legs/LegLeft/Shoes"},
        "beaksContainer": {"ref": "Model/HeadRoot/HeadContainer/Beaks"},
        "eyesContainer": {"ref": "Model/HeadRoot/HeadContainer/Eyes"},
        "gunsContainer": {"ref": "Model/Torso/Guns"},
        "HeadContainer": {"ref": "Model/HeadRoot/HeadContainer"}})
    set_component(character, {"type": "TeamColors", "character": {"ref": ""},
                              "renderers": [{"ref": "Model/Torso/Chest/Scarf"}, {"ref": "Model/Torso/Chest/Knot"}]})
    set_component(character, {"type": "CharacterAudioController", "audioSource": {"ref": "BonusAudio"},
                              "makeKillSound": "KillCluck", "deathSound": "ChickenDeath"})
    footsteps = child(character, "Footsteps")
    footsteps["components"][0]["clip"] = "FootstepsLoop"
    footsteps["components"][0]["volume"] = 0.35
    replace_child(character, "Steps", {
        "name": "Steps", "position": [0, 0.1, 0],
        "components": [{"type": "FootstepManager", "leftFootSounds": ["FootstepLeft"],
                        "rightFootSounds": ["FootstepRight"]}]})
    write_json(path, character)


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as file:
        json.dump(data, file, indent=2, ensure_ascii=False)
        file.write("\n")


def main():
    write_clothing()
    for name, colors in CHARACTERS.items():
        rebuild_character(name, colors)


if __name__ == "__main__":
    main()
