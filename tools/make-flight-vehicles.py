#!/usr/bin/env python3
"""Builds the helicopter, plane and horse templates (content/templates/Vehicles/) from simple
shapes, as the cars are built: a body of boxes, cylinders and spheres, the seat, the pivots for
the camera, the fire and the team indicator, the sensor the characters notice, and for the horse
a jointed model with its walk, stand and death animations.

The shop record of each template (its ShopItem component) is kept as the file has it.

    python3 tools/make-flight-vehicles.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
VEHICLES = os.path.join(ROOT, "content", "templates", "Vehicles")


def mesh(name, shape, position, scale, color, rotation=None, children=None):
    node = {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "shape": shape, "color": color}]}
    if rotation:
        node["rotation"] = list(rotation)
    if children:
        node["children"] = children
    return node


def pivot(name, position, rotation=None, children=None, components=None):
    node = {"name": name, "position": list(position)}
    if rotation:
        node["rotation"] = list(rotation)
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def sensor(tag, size, center):
    return {"name": "Sensor", "tag": tag, "layer": "IgnoreRaycast",
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}]}


def loop_sound(clip, volume, max_distance):
    return {"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": False, "volume": volume,
            "spatialBlend": 1, "minDistance": 3, "maxDistance": max_distance}


def shop_item(name):
    """The template's shop record as it stands, so the shop's numbers stay the shop's."""
    with open(os.path.join(VEHICLES, name + ".json")) as f:
        old = json.load(f)
    for component in old.get("components", []):
        if component.get("type") == "ShopItem":
            return component
    raise SystemExit(f"{name}.json has no ShopItem")


def common_refs(extra):
    refs = {"PlayerPlacePivot": {"ref": "Seat"}, "hudPivot": {"ref": "HudPivot"},
            "FumePivot": {"ref": "FumePivot"}}
    refs.update(extra)
    return refs


def mounted_gun(name, position, kind, shoot_type, gun_id, title, bullet, damage, firerate, sound, pivots):
    """A gun under the aircraft firing along its nose, built as the jeep's: the pivots the shots
    leave from, a flash at each, and an animator whose shooting state pushes the shots."""
    path = f"{name}/"
    children = [mesh("Mount", "Box", (0, 0.1, 0), (0.4, 0.2, 0.5), "#2B2B2B")]
    pivot_refs, flashes = [], []
    for i, x in enumerate(pivots):
        side = "LR"[i] if len(pivots) == 2 else ""
        children.append(mesh(f"Barrel{side}", "Box", (x, 0, 0.45), (0.1, 0.1, 0.9), "#1E1E1E"))
        children.append(pivot(f"GunPivot{side}", (x, 0, 0.95)))
        children.append({"name": f"Flash{side}", "position": [x, 0, 0.95], "rotation": [90, 0, 0], "components": [
            {"type": "ParticleEffect", "duration": 0.05, "playOnEnable": False, "burst": 5, "lifetime": 0.07,
             "speed": 3.0, "spread": 0.35, "startSize": 0.45, "endSize": 0.12, "spin": 6.0,
             "startColor": "#FFF3A0", "endColor": "#FF6D0000", "shape": "Star"}]})
        pivot_refs.append({"ref": path + f"GunPivot{side}"})
        flashes.append({"ref": path + f"Flash{side}"})
    interval = 1.0 / firerate
    return {"name": name, "position": list(position), "components": [
        {"type": kind, "shootType": shoot_type, "MAX_AMMO": 999, "showCrosshair": False,
         "doNotOvveridePivotDir": True, "isLoopSound": False, "isLoopShooting": True,
         "bulletPivots": pivot_refs, "muzzleFlashes": flashes,
         "gunInfoOverrided": {"gunId": gun_id, "bulletType": bullet, "gunTitle": title, "useRecoil": False,
                              "errorDelta": [1.0, 1.0, 0], "gunParams": [{"damage": damage, "firerate": firerate}]}},
        {"type": "AudioSource", "clip": sound, "spatialBlend": 1, "minDistance": 2, "maxDistance": 60},
        {"type": "Animator", "controller": {
            "parameters": [{"name": "Shoot", "type": "Bool", "defaultValue": 0}],
            "layers": [{"name": "Gun", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": True,
                 "transitions": [{"to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "If"}], "duration": 0}]},
                {"name": "Shoot", "length": interval, "loop": True,
                 "events": [{"function": "PushBulletEvent", "time": 0.0}],
                 "transitions": [{"to": "Idle", "conditions": [{"parameter": "Shoot", "mode": "IfNot"}],
                                  "duration": 0}]}]}]}}],
        "children": children}


def heli():
    blade = "#2B2B2B"
    body = "#D8452B"
    look = pivot("Look", (0, 0, 0), children=[
        mesh("Cabin", "Sphere", (0, 1.35, 0.3), (2.2, 2.0, 3.4), body),
        mesh("Glass", "Sphere", (0, 1.55, 1.15), (1.7, 1.3, 1.8), "#A8D8F0"),
        mesh("Boom", "Cylinder", (0, 1.5, -2.6), (0.45, 2.2, 0.45), body, rotation=(90, 0, 0)),
        mesh("Fin", "Box", (0, 2.2, -4.6), (0.12, 1.3, 0.8), body),
        mesh("Stabiliser", "Box", (0, 1.55, -4.3), (1.6, 0.1, 0.5), body),
        mesh("TailRotor", "Box", (0.18, 2.3, -4.7), (0.05, 1.3, 0.18), blade),
        mesh("SkidL", "Box", (-0.9, 0.08, 0.2), (0.14, 0.14, 3.6), "#555555"),
        mesh("SkidR", "Box", (0.9, 0.08, 0.2), (0.14, 0.14, 3.6), "#555555"),
        mesh("StrutFL", "Box", (-0.75, 0.45, 1.0), (0.1, 0.8, 0.1), "#555555", rotation=(0, 0, -20)),
        mesh("StrutFR", "Box", (0.75, 0.45, 1.0), (0.1, 0.8, 0.1), "#555555", rotation=(0, 0, 20)),
        mesh("StrutBL", "Box", (-0.75, 0.45, -0.6), (0.1, 0.8, 0.1), "#555555", rotation=(0, 0, -20)),
        mesh("StrutBR", "Box", (0.75, 0.45, -0.6), (0.1, 0.8, 0.1), "#555555", rotation=(0, 0, 20)),
        mesh("Mast", "Cylinder", (0, 2.5, 0.2), (0.25, 0.3, 0.25), "#555555"),
        pivot("Rotor", (0, 2.8, 0.2), components=[{"type": "RotateObjest", "angles": [0, 900, 0]}],
              children=[mesh("BladeA", "Box", (0, 0, 0), (8.0, 0.06, 0.35), blade),
                        mesh("BladeB", "Box", (0, 0, 0), (0.35, 0.06, 8.0), blade),
                        mesh("Hub", "Cylinder", (0, 0.05, 0), (0.5, 0.1, 0.5), "#777777")]),
    ])
    controller = {"type": "HelicopterController", "maxHP": 400, "vehicleType": "Heli", "expPoints": 10,
                  "horizSpeed": 5, "vertSpeed": 5, "rotationSpeed": 100, "maxTiltAngle": 20, "tiltSmooth": 4}
    controller.update(common_refs({"heliBody": {"ref": "Look"}, "camPivot": {"ref": "CamPivot"},
                                   "rotor": {"ref": "Look/Rotor", "component": "RotateObjest"},
                                   "HelicopterSound": {"ref": "", "component": "AudioSource"},
                                   "rb": {"ref": ""}, "gunController": {"ref": "Gun", "component": "MissileTurretGun"}}))
    return {
        "name": "Heli", "layer": "Vehicles",
        "components": [
            {"type": "NetView"},
            {"type": "Rigidbody", "mass": 900, "angularDrag": 2, "useGravity": False, "isKinematic": True},
            {"type": "BoxCollider", "size": [2.2, 2.1, 4.0], "center": [0, 1.05, 0.2]},
            {"type": "NetTransformSync"},
            {"type": "DamageReciver2"},
            loop_sound("RotorLoop", 0.8, 40),
            controller,
            shop_item("Heli"),
            {"type": "InventoryObject", "isPhysicsObject": True},
        ],
        "children": [
            look,
            pivot("Seat", (0, 0.75, 0.7)),
            pivot("HudPivot", (0, 3.6, 0)),
            pivot("FumePivot", (0, 2.3, -0.6)),
            pivot("CamPivot", (0, 4.2, -11.5), rotation=(14, 0, 0)),
            mounted_gun("Gun", (0, 0.35, 1.6), "MissileTurretGun", "ByQueue", "HeliRockets", "Heli rockets",
                        "Missile_1", 40, 2, "RocketLaunch", (-0.6, 0.6)),
            sensor("HeliSensTrigger", (5, 3, 7), (0, 1.3, 0)),
        ],
    }


def plane():
    body = "#F2C230"
    trim = "#2E5C8A"
    look = pivot("Look", (0, 0, 0), children=[
        mesh("Fuselage", "Capsule", (0, 1.05, 0), (1.2, 3.2, 1.2), body, rotation=(90, 0, 0)),
        mesh("Canopy", "Sphere", (0, 1.6, 0.4), (0.8, 0.6, 1.4), "#A8D8F0"),
        mesh("Wing", "Box", (0, 1.0, 0.5), (8.5, 0.14, 1.5), trim),
        mesh("TailWing", "Box", (0, 1.2, -2.7), (3.0, 0.1, 0.8), trim),
        mesh("Fin", "Box", (0, 1.75, -2.8), (0.12, 1.1, 0.8), trim),
        mesh("Nose", "Cone", (0, 1.05, 3.25), (0.7, 0.5, 0.7), "#555555", rotation=(90, 0, 0)),
        pivot("Propeller", (0, 1.05, 3.55), components=[{"type": "RotateObjest", "angles": [0, 0, 1500]}],
              children=[mesh("BladeA", "Box", (0, 0, 0), (2.2, 0.18, 0.06), "#2B2B2B"),
                        mesh("BladeB", "Box", (0, 0, 0), (0.18, 2.2, 0.06), "#2B2B2B")]),
        mesh("GearL", "Cylinder", (-1.0, 0.3, 1.0), (0.6, 0.12, 0.6), "#222222", rotation=(0, 0, 90)),
        mesh("GearR", "Cylinder", (1.0, 0.3, 1.0), (0.6, 0.12, 0.6), "#222222", rotation=(0, 0, 90)),
        mesh("LegL", "Box", (-0.8, 0.6, 1.0), (0.1, 0.7, 0.1), "#555555", rotation=(0, 0, -25)),
        mesh("LegR", "Box", (0.8, 0.6, 1.0), (0.1, 0.7, 0.1), "#555555", rotation=(0, 0, 25)),
        mesh("TailWheel", "Cylinder", (0, 0.35, -2.9), (0.3, 0.1, 0.3), "#222222", rotation=(0, 0, 90)),
    ])
    controller = {"type": "PlaneController", "maxHP": 300, "vehicleType": "Plane", "expPoints": 10, "maxSpeed": 45}
    controller.update(common_refs({"camPivot": {"ref": "CamPivot"}, "rb": {"ref": ""},
                                   "engineSound": {"ref": "", "component": "AudioSource"},
                                   "propeller": {"ref": "Look/Propeller", "component": "RotateObjest"},
                                   "gunController": {"ref": "Gun", "component": "MissileTurretGun"}}))
    return {
        "name": "Plane", "layer": "Vehicles",
        "components": [
            {"type": "NetView"},
            {"type": "Rigidbody", "mass": 700, "angularDrag": 2, "isKinematic": True},
            {"type": "BoxCollider", "size": [1.6, 1.4, 6.6], "center": [0, 0.7, 0]},
            {"type": "NetTransformSync"},
            {"type": "DamageReciver2"},
            loop_sound("PlaneEngineLoop", 0.8, 45),
            controller,
            shop_item("Plane"),
            {"type": "InventoryObject", "isPhysicsObject": True},
        ],
        "children": [
            look,
            pivot("Seat", (0, 0.85, 0.2)),
            pivot("HudPivot", (0, 3.0, 0)),
            pivot("FumePivot", (0, 1.4, 2.4)),
            pivot("CamPivot", (0, 3.6, -11.0), rotation=(10, 0, 0)),
            mounted_gun("Gun", (0, 0.75, 2.2), "MissileTurretGun", "ByQueue", "PlaneGun", "Plane gun", "GunBullet", 10,
                        8, "RifleShot", (0,)),
            sensor("PlaneSensTrigger", (9, 3, 8), (0, 1.2, 0)),
        ],
    }


def key(time, rotation=(0, 0, 0), position=None):
    k = {"time": time, "rotation": list(rotation)}
    if position:
        k["position"] = list(position)
    return k


def gallop_tracks():
    def leg(bone, phase):
        swing = [28, -28] if phase == 0 else [-28, 28]
        return {"bone": bone, "keys": [key(0, (swing[0], 0, 0)), key(0.25, (0, 0, 0)), key(0.5, (swing[1], 0, 0)),
                                         key(0.75, (0, 0, 0)), key(1.0, (swing[0], 0, 0))]}
    return [leg("Body/LegFL", 0), leg("Body/LegBR", 0), leg("Body/LegFR", 1), leg("Body/LegBL", 1),
            {"bone": "Body", "keys": [key(0, position=(0, 0, 0)), key(0.25, (2, 0, 0), (0, 0.08, 0)),
                                      key(0.5, position=(0, 0, 0)), key(0.75, (2, 0, 0), (0, 0.08, 0)),
                                      key(1.0, position=(0, 0, 0))]},
            {"bone": "Body/Neck", "keys": [key(0, (-38, 0, 0)), key(0.5, (-30, 0, 0)), key(1.0, (-38, 0, 0))]},
            {"bone": "Body/Tail", "keys": [key(0, (30, 0, 0)), key(0.5, (45, 0, 0)), key(1.0, (30, 0, 0))]}]


def stand_tracks():
    still = [{"bone": b, "keys": [key(0), key(2.0)]} for b in ("Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR")]
    return still + [
        {"bone": "Body", "keys": [key(0, position=(0, 0, 0)), key(2.0, position=(0, 0, 0))]},
        {"bone": "Body/Neck", "keys": [key(0, (-40, 0, 0)), key(1.0, (-34, 0, 0)), key(2.0, (-40, 0, 0))]},
        {"bone": "Body/Tail", "keys": [key(0, (25, 8, 0)), key(1.0, (25, -8, 0)), key(2.0, (25, 8, 0))]}]


def die_tracks():
    return [{"bone": "Body", "keys": [key(0, position=(0, 0, 0)), key(0.6, (0, 0, 80), (0.3, -0.55, 0)),
                                      key(1.0, (0, 0, 88), (0.35, -0.6, 0))]},
            {"bone": "Body/Neck", "keys": [key(0, (-38, 0, 0)), key(1.0, (10, 0, 0))]},
            {"bone": "Body/LegFL", "keys": [key(0), key(1.0, (-30, 0, 0))]},
            {"bone": "Body/LegBR", "keys": [key(0), key(1.0, (30, 0, 0))]}]


def horse_model():
    coat = "#8B5A2B"
    dark = "#3B2414"

    def leg(name, x, z):
        return pivot(name, (x, 0.0, z), children=[
            mesh("Upper", "Capsule", (0, -0.45, 0), (0.26, 0.5, 0.3), coat),
            mesh("Hoof", "Cylinder", (0, -0.98, 0), (0.26, 0.08, 0.3), dark)])

    body = pivot("Body", (0, 1.15, 0), children=[
        mesh("Barrel", "Capsule", (0, 0.1, 0), (0.9, 1.1, 0.9), coat, rotation=(90, 0, 0)),
        leg("LegFL", -0.3, 0.7), leg("LegFR", 0.3, 0.7), leg("LegBL", -0.3, -0.7), leg("LegBR", 0.3, -0.7),
        pivot("Neck", (0, 0.35, 0.85), rotation=(-38, 0, 0), children=[
            mesh("NeckMesh", "Capsule", (0, 0.45, 0), (0.4, 0.55, 0.45), coat),
            mesh("Mane", "Box", (0, 0.5, -0.2), (0.1, 0.9, 0.15), dark),
            pivot("Head", (0, 0.95, 0.05), rotation=(70, 0, 0), children=[
                mesh("Skull", "Capsule", (0, 0.28, 0), (0.36, 0.42, 0.4), coat),
                mesh("Muzzle", "Sphere", (0, 0.6, 0.02), (0.32, 0.28, 0.34), "#6B4420"),
                mesh("EarL", "Cone", (-0.1, 0.02, -0.2), (0.1, 0.2, 0.1), coat, rotation=(-90, 0, 0)),
                mesh("EarR", "Cone", (0.1, 0.02, -0.2), (0.1, 0.2, 0.1), coat, rotation=(-90, 0, 0)),
                mesh("EyeL", "Sphere", (-0.17, 0.2, -0.1), (0.07, 0.07, 0.07), "#111111"),
                mesh("EyeR", "Sphere", (0.17, 0.2, -0.1), (0.07, 0.07, 0.07), "#111111")])]),
        pivot("Tail", (0, 0.3, -1.0), rotation=(30, 0, 0), children=[
            mesh("TailMesh", "Capsule", (0, -0.35, 0), (0.16, 0.4, 0.16), dark)]),
        mesh("Saddle", "Box", (0, 0.55, -0.05), (0.75, 0.12, 0.8), "#A0302A"),
    ])
    controller = {
        "parameters": [{"name": "moveK", "type": "Float", "defaultValue": 0}],
        "layers": [{"name": "Gait", "defaultState": "Stand", "states": [
            {"name": "Stand", "length": 2.0, "loop": True, "tracks": stand_tracks(),
             "transitions": [{"to": "Walk", "conditions": [{"parameter": "moveK", "mode": "Greater", "threshold": 0.5}],
                              "duration": 0.15}]},
            {"name": "Walk", "length": 0.55, "loop": True, "tracks": gallop_tracks(),
             "transitions": [{"to": "Stand", "conditions": [{"parameter": "moveK", "mode": "Less", "threshold": 0.5}],
                              "duration": 0.2}]},
            {"name": "Die", "length": 1.0, "tracks": die_tracks()}]}]}
    return pivot("Model", (0, 0, 0), children=[body], components=[{"type": "Animator", "controller": controller}])


def horse():
    controller = {"type": "HorseController", "maxHP": 150, "vehicleType": "Horse", "expPoints": 10, "maxSpeed": 11,
                  "maxRotationSpeed": 2.1,
                  "camFollowSettings": {"height": 2.6, "diastance": 6.5, "angle": 12, "speedDistanceK": 0.5}}
    controller.update(common_refs({"capsule": {"ref": ""}, "animator": {"ref": "Model", "component": "Animator"},
                                   "hoovesSound": {"ref": "", "component": "AudioSource"}}))
    return {
        "name": "Horse", "layer": "Vehicles",
        "components": [
            {"type": "NetView"},
            {"type": "CharacterController", "center": [0, 1.0, 0], "height": 2.0, "radius": 0.7, "stepOffset": 0.4},
            {"type": "NetTransformSync"},
            {"type": "DamageReciver2"},
            loop_sound("HoovesLoop", 0.7, 25),
            controller,
            shop_item("Horse"),
            # The horse walks on its capsule: a physics body would drag it down through the ground.
            {"type": "InventoryObject", "isPhysicsObject": False},
        ],
        "children": [
            horse_model(),
            pivot("Seat", (0, 1.55, -0.1)),
            pivot("HudPivot", (0, 3.2, 0)),
            pivot("FumePivot", (0, 1.5, 0)),
            sensor("HorseSensTrigger", (3, 2.5, 4), (0, 1.2, 0)),
        ],
    }


def main():
    for template in (heli(), plane(), horse()):
        path = os.path.join(VEHICLES, template["name"] + ".json")
        with open(path, "w") as f:
            json.dump(template, f, indent=2)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
