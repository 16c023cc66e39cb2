#!/usr/bin/env python3
"""Builds the weapons' looks: the first-person view model and the third-person model of each gun.

Each weapon is drawn once, as parts in the view model's space (+z forward, the grip at the origin),
and written twice: as content/templates/ViewModels/<id>View.json, in front of the first-person
camera with the chicken's wing holding it, and as the child "Model" of the weapon's own template,
larger, in the character's wing. The script rewrites only those; the weapons' other components and
children stay, but for the muzzle flash and shell effects it sets, and the tracer of the gun bullet.
Standard library only; running it again writes the same files.

    python3 tools/make-weapons.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TEMPLATES = os.path.join(ROOT, "content", "templates")

GUNMETAL = "#3A3F4B"
BLACK = "#20232A"
WOOD = "#8B5A2B"
OLIVE = "#5B6B3A"
STEEL = "#D5DCE4"
GOLD = "#FFD23F"
SLIDE = "#93A4BC"
GRIP_PANEL = "#B57A3E"

# The third-person model is this much bigger than the view model: the chickens are chunky.
THIRD_PERSON_SCALE = 1.7


def part(name, shape, position, scale, color, rotation=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "shape": shape, "color": color}]}
    if rotation:
        node["rotation"] = list(rotation)
    return node


def box(name, position, scale, color, rotation=None):
    return part(name, "Box", position, scale, color, rotation)


def tube(name, position, length, diameter, color):
    """A cylinder along z."""
    return part(name, "Cylinder", position, (diameter, length / 2, diameter), color, (90, 0, 0))


def ball(name, position, scale, color):
    return part(name, "Sphere", position, scale, color)


def grip(z=-0.03, color=WOOD):
    return box("Grip", (0, -0.07, z), (0.05, 0.14, 0.06), color, (-15, 0, 0))


def uzi(prefix, x):
    return [box(prefix + "Body", (x, 0.03, 0.06), (0.06, 0.09, 0.22), BLACK),
            tube(prefix + "Barrel", (x, 0.05, 0.2), 0.08, 0.025, GUNMETAL),
            box(prefix + "Magazine", (x, -0.1, 0.02), (0.04, 0.16, 0.05), GUNMETAL),
            box(prefix + "Grip", (x, -0.06, -0.01), (0.05, 0.12, 0.05), BLACK, (-10, 0, 0))]


WEAPONS = {
    "Pistol": [box("Frame", (0, 0.0, 0.06), (0.064, 0.05, 0.24), BLACK),
               box("Slide", (0, 0.055, 0.06), (0.072, 0.06, 0.3), SLIDE),
               tube("SlideTop", (0, 0.085, 0.06), 0.3, 0.072, SLIDE),
               tube("Muzzle", (0, 0.06, 0.212), 0.01, 0.032, BLACK),
               box("RearSightLeft", (-0.022, 0.128, -0.07), (0.014, 0.026, 0.02), BLACK),
               box("RearSightRight", (0.022, 0.128, -0.07), (0.014, 0.026, 0.02), BLACK),
               box("FrontSight", (0, 0.128, 0.19), (0.012, 0.026, 0.02), "#FF5252"),
               box("Hammer", (0, 0.082, -0.1), (0.018, 0.026, 0.018), BLACK, (-25, 0, 0)),
               box("TriggerGuard", (0, -0.048, 0.075), (0.02, 0.014, 0.1), BLACK),
               box("GuardFront", (0, -0.032, 0.122), (0.02, 0.045, 0.014), BLACK),
               box("Trigger", (0, -0.03, 0.06), (0.012, 0.036, 0.012), GOLD),
               box("Grip", (0, -0.08, -0.05), (0.06, 0.17, 0.085), WOOD, (-15, 0, 0)),
               box("GripPanelLeft", (-0.032, -0.08, -0.05), (0.006, 0.13, 0.06), GRIP_PANEL, (-15, 0, 0)),
               box("GripPanelRight", (0.032, -0.08, -0.05), (0.006, 0.13, 0.06), GRIP_PANEL, (-15, 0, 0))],
    "AK47": [box("Body", (0, 0.03, 0.12), (0.07, 0.09, 0.42), GUNMETAL),
             box("Handguard", (0, 0.02, 0.32), (0.075, 0.07, 0.18), WOOD),
             tube("Barrel", (0, 0.05, 0.48), 0.24, 0.03, BLACK),
             box("Magazine", (0, -0.1, 0.18), (0.05, 0.18, 0.08), "#C26A2B", (18, 0, 0)),
             box("MagazineTip", (0, -0.19, 0.22), (0.05, 0.06, 0.08), "#C26A2B", (35, 0, 0)),
             box("Stock", (0, 0.0, -0.17), (0.06, 0.1, 0.22), WOOD), grip()],
    "3S": [box("Body", (0, 0.03, 0.04), (0.12, 0.08, 0.2), GUNMETAL),
           tube("BarrelLeft", (-0.04, 0.05, 0.3), 0.4, 0.04, BLACK),
           tube("BarrelMiddle", (0, 0.09, 0.3), 0.4, 0.04, BLACK),
           tube("BarrelRight", (0.04, 0.05, 0.3), 0.4, 0.04, BLACK),
           box("Stock", (0, -0.01, -0.18), (0.08, 0.11, 0.24), WOOD), grip()],
    "Spas": [box("Body", (0, 0.03, 0.08), (0.08, 0.1, 0.3), BLACK),
             tube("Barrel", (0, 0.07, 0.38), 0.3, 0.045, GUNMETAL),
             tube("Pump", (0, 0.0, 0.34), 0.2, 0.07, BLACK),
             box("StockTop", (0, 0.07, -0.2), (0.02, 0.02, 0.28), GUNMETAL),
             box("StockButt", (0, 0.0, -0.33), (0.06, 0.14, 0.02), GUNMETAL), grip(color=BLACK)],
    "CopSG": [box("Body", (0, 0.03, 0.08), (0.07, 0.08, 0.3), GUNMETAL),
              tube("Barrel", (0, 0.06, 0.38), 0.32, 0.04, BLACK),
              tube("Pump", (0, -0.01, 0.32), 0.12, 0.06, WOOD),
              box("Stock", (0, 0.0, -0.15), (0.06, 0.1, 0.18), WOOD), grip()],
    "DualUzi": uzi("Right", 0) + uzi("Left", -0.28),
    "Sniper": [box("Body", (0, 0.03, 0.1), (0.06, 0.08, 0.45), OLIVE),
               tube("Barrel", (0, 0.04, 0.55), 0.4, 0.025, BLACK),
               tube("Scope", (0, 0.12, 0.1), 0.24, 0.05, BLACK),
               tube("Lens", (0, 0.12, 0.225), 0.01, 0.045, "#4FC3F7"),
               box("Stock", (0, 0.0, -0.18), (0.06, 0.1, 0.22), OLIVE), grip(color=BLACK)],
    "Blaster": [part("Body", "Capsule", (0, 0.04, 0.1), (0.09, 0.16, 0.09), "#F5F5F5", (90, 0, 0)),
                tube("RingBack", (0, 0.04, 0.02), 0.03, 0.11, "#00E5FF"),
                tube("RingFront", (0, 0.04, 0.18), 0.03, 0.11, "#00E5FF"),
                ball("Tip", (0, 0.04, 0.29), (0.07, 0.07, 0.07), "#FF4081"),
                box("Fin", (0, 0.11, 0.06), (0.015, 0.06, 0.12), "#FF9100"), grip(color="#7C4DFF")],
    "RPG": [tube("Tube", (0, 0.05, 0.1), 0.7, 0.1, OLIVE),
            ball("Warhead", (0, 0.05, 0.5), (0.12, 0.12, 0.2), "#C0392B"),
            box("Sight", (-0.06, 0.1, 0.1), (0.02, 0.05, 0.04), BLACK),
            tube("Exhaust", (0, 0.05, -0.26), 0.04, 0.13, BLACK), grip(0.0, BLACK)],
    "M79": [tube("Barrel", (0, 0.05, 0.18), 0.28, 0.09, OLIVE),
            box("Frame", (0, 0.02, 0.0), (0.06, 0.08, 0.12), GUNMETAL),
            box("Stock", (0, -0.02, -0.18), (0.07, 0.11, 0.24), WOOD),
            box("Sight", (0, 0.11, 0.12), (0.04, 0.04, 0.01), BLACK), grip()],
    "GrenadeLauncher": [tube("Drum", (0, 0.03, 0.08), 0.14, 0.17, BLACK),
                        tube("Barrel", (0, 0.05, 0.26), 0.24, 0.07, GUNMETAL),
                        box("Frame", (0, 0.11, 0.1), (0.03, 0.03, 0.34), GUNMETAL),
                        box("Stock", (0, 0.0, -0.16), (0.05, 0.1, 0.2), BLACK), grip(color=BLACK)],
    "GrenadeGun": [box("Body", (0, 0.03, 0.1), (0.1, 0.12, 0.28), "#2E7D32"),
                   tube("Barrel", (0, 0.05, 0.3), 0.14, 0.1, "#1B5E20"),
                   ball("Hopper", (0, 0.14, 0.06), (0.14, 0.1, 0.14), "#FFEB3B"),
                   grip(color=BLACK)],
    "FlameThrower": [tube("Nozzle", (0, 0.05, 0.3), 0.3, 0.04, GUNMETAL),
                     part("Tank", "Capsule", (0, -0.02, 0.02), (0.1, 0.12, 0.1), "#FF6D00", (90, 0, 0)),
                     ball("Pilot", (0, 0.02, 0.46), (0.035, 0.035, 0.035), "#FFEA00"),
                     box("Hose", (0, -0.06, 0.2), (0.025, 0.025, 0.16), BLACK), grip(color=BLACK)],
    "Knife": [part("Handle", "Cylinder", (0, -0.02, 0.0), (0.04, 0.12, 0.04), "#333333", (80, 0, 0)),
              box("Guard", (0, -0.01, 0.12), (0.1, 0.02, 0.03), "#B0B0B0"),
              box("Blade", (0, 0.0, 0.25), (0.015, 0.05, 0.22), "#E0E6EE")],
    "Sword": [part("Handle", "Cylinder", (0, 0.0, 0.0), (0.04, 0.1, 0.04), "#5D4037", (90, 0, 0)),
              ball("Pommel", (0, 0.0, -0.11), (0.05, 0.05, 0.05), GOLD),
              box("Guard", (0, 0.0, 0.11), (0.22, 0.035, 0.04), GOLD),
              box("Blade", (0, 0.0, 0.5), (0.018, 0.07, 0.74), STEEL)],
    "Chainsaw": [box("Engine", (0, 0.02, 0.0), (0.12, 0.14, 0.2), "#FF6F00"),
                 box("Bar", (0, 0.02, 0.3), (0.025, 0.07, 0.42), "#B0BEC5"),
                 box("Chain", (0, 0.02, 0.3), (0.015, 0.09, 0.44), BLACK),
                 box("Handle", (0, 0.13, 0.0), (0.03, 0.03, 0.16), BLACK)],
    "BoxingGloves": [ball("GloveRight", (0, 0.0, 0.08), (0.16, 0.15, 0.2), "#E53935"),
                     tube("CuffRight", (0, 0.0, -0.04), 0.06, 0.13, "#FFFFFF"),
                     ball("GloveLeft", (-0.3, 0.0, 0.08), (0.16, 0.15, 0.2), "#E53935"),
                     tube("CuffLeft", (-0.3, 0.0, -0.04), 0.06, 0.13, "#FFFFFF")],
    "Bow": [part("LimbUp", "Capsule", (0, 0.17, 0.06), (0.025, 0.15, 0.025), WOOD, (-25, 0, 0)),
            part("LimbDown", "Capsule", (0, -0.17, 0.06), (0.025, 0.15, 0.025), WOOD, (25, 0, 0)),
            box("Riser", (0, 0.0, 0.1), (0.035, 0.1, 0.035), "#5D4037"),
            box("String", (0, 0.0, -0.04), (0.005, 0.58, 0.005), "#FAFAFA")],
}

# The chicken's wing tip that holds the gun in first person.
WING = [ball("Hand", (0.01, -0.1, -0.05), (0.12, 0.11, 0.14), "#FFF8E1"),
        part("Sleeve", "Cylinder", (0.03, -0.14, -0.22), (0.11, 0.14, 0.11), "#FFFFFF", (80, 0, 0))]


# A short gun held square to the camera shows only its back: it is turned in to show its side.
VIEW_ROTATION = {"Pistol": [0, -14, -4]}


def view_model(gun_id):
    parts = [dict(p) for p in WEAPONS[gun_id]]
    if gun_id != "BoxingGloves":
        parts += json.loads(json.dumps(WING))
    return {"name": gun_id + "View", "position": [0.06, -0.2, 0.55], "rotation": VIEW_ROTATION.get(gun_id, [0, -2, 0]),
            "scale": [0.85, 0.85, 0.85], "children": parts}


def third_person_model():
    return {"name": "Model", "scale": [THIRD_PERSON_SCALE] * 3}


# Guns that throw out a shell with each shot, and the flash each gun's muzzle makes.
SHELLS = {"Pistol", "AK47", "3S", "Spas", "CopSG", "DualUzi", "Sniper", "M79"}
FLASH_SIZE = {"Pistol": 0.3, "AK47": 0.4, "3S": 0.6, "Spas": 0.6, "CopSG": 0.55, "DualUzi": 0.3,
              "Sniper": 0.5, "RPG": 0.7, "M79": 0.5, "GrenadeLauncher": 0.5, "GrenadeGun": 0.45}
FLASH_COLOR = {"Blaster": ("#80FFFF", "#7C4DFF00")}


def muzzle_flash(gun_id):
    """A star burst of fire out of the barrel: the object's up axis is turned to point forward."""
    start, end = FLASH_COLOR.get(gun_id, ("#FFF3A0", "#FF6D0000"))
    size = FLASH_SIZE.get(gun_id, 0.35)
    return {"type": "ParticleEffect", "duration": 0.05, "playOnEnable": False, "burst": 5, "lifetime": 0.07,
            "speed": 3.0, "spread": 0.35, "startSize": size, "endSize": size * 0.3, "spin": 6.0,
            "startColor": start, "endColor": end, "shape": "Star"}


def muzzle_light(gun_id):
    """The flash lights the shooter and what is round him for as long as its sparks live."""
    start, _ = FLASH_COLOR.get(gun_id, ("#FFF3A0", None))
    return {"type": "PointLight", "color": start, "intensity": 1.6, "range": 6, "whileEffectPlays": True}


def shell_fx():
    """A brass shell flipped out to the right and falling."""
    return {"name": "ShellFX", "position": [0.05, 0.06, 0.05], "rotation": [0, 0, -60],
            "components": [{"type": "ParticleEffect", "duration": 0.05, "playOnEnable": False, "burst": 1,
                            "lifetime": 0.6, "speed": 2.5, "spread": 0.15, "rise": 1.0, "gravity": 9.0,
                            "startSize": 0.06, "endSize": 0.06, "spin": 12.0, "startColor": "#FFC400",
                            "endColor": "#C79100", "shape": "Drop"}]}


def tracer():
    """A bright streak along the bullet's flight."""
    return {"name": "Tracer", "rotation": [90, 0, 0],
            "components": [{"type": "ParticleEffect", "loop": True, "playOnEnable": True, "rate": 90,
                            "lifetime": 0.05, "speed": 60.0, "spread": 0.0, "startSize": 0.07, "endSize": 0.03,
                            "startColor": "#FFF59D", "endColor": "#FF910000", "shape": "Spark"}]}


def dress_effects(gun_id, weapon):
    script = [c for c in weapon["components"] if "muzzleFlashes" in c or "animIndex" in c][0]
    children = weapon.get("children", [])
    for child in children:
        if child.get("name") == "MuzzleFlash":
            child["rotation"] = [90, 0, 0]
            child["components"] = [muzzle_flash(gun_id), muzzle_light(gun_id)]
    weapon["children"] = [c for c in children if c.get("name") != "ShellFX"]
    if gun_id in SHELLS:
        weapon["children"].append(shell_fx())
        script["shellFX"] = {"ref": "ShellFX"}


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as file:
        json.dump(data, file, indent=2, ensure_ascii=False)
        file.write("\n")


def main():
    for gun_id, parts in WEAPONS.items():
        write_json(os.path.join(TEMPLATES, "ViewModels", gun_id + "View.json"), view_model(gun_id))
        path = os.path.join(TEMPLATES, "Weapons", gun_id + ".json")
        with open(path, encoding="utf-8") as file:
            weapon = json.load(file)
        model = third_person_model()
        model["children"] = json.loads(json.dumps(parts))
        weapon["children"] = [c for c in weapon.get("children", []) if c.get("name") != "Model"] + [model]
        dress_effects(gun_id, weapon)
        write_json(path, weapon)
    bullet_path = os.path.join(TEMPLATES, "Projectiles", "GunBullet.json")
    with open(bullet_path, encoding="utf-8") as file:
        bullet = json.load(file)
    bullet["children"] = [c for c in bullet.get("children", []) if c.get("name") != "Tracer"] + [tracer()]
    write_json(bullet_path, bullet)


if __name__ == "__main__":
    main()
