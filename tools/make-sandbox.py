#!/usr/bin/env python3
"""Builds the sandbox catalogue's content: the placeable object templates under
content/templates/Inventory/, their icons and the category icons under content/icons/, and the
sandbox parts of the shared templates (the characters' hands, the HUD's catalogue window and edit
controls, the cars' sandbox component). Running it again writes the same files.

    python3 tools/make-sandbox.py
"""

import copy
import importlib.util
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
TEMPLATES = os.path.join(CONTENT, "templates")
ICONS = os.path.join(CONTENT, "icons")

_spec = importlib.util.spec_from_file_location("icons", os.path.join(ROOT, "tools", "make-icons.py"))
icons = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(icons)


def read(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def write(path, data, ascii_only=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        json.dump(data, file, indent=2, ensure_ascii=ascii_only)
        file.write("\n")


def shape(name, kind, position, scale, colour, texture=None, rotation=None):
    renderer = {"type": "MeshRenderer", "shape": kind, "color": colour}
    if texture:
        renderer["texture"] = texture
        renderer["tiling"] = 1
    node = {"name": name, "position": position, "scale": scale, "components": [renderer]}
    if rotation:
        node["rotation"] = rotation
    return node


def placeable(name, size, look, inventory, extra=None, children=None, shop=None):
    """A networked sandbox object standing on its origin, with a box collider of `size`."""
    components = [{"type": "NetView"}, {"type": "NetTransformSync"}]
    if shop:
        components.append(shop)
    components += [
        {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0]},
        {"type": "DamageReciver2"},
    ] + (extra or []) + [dict({"type": "InventoryObject"}, **inventory)]
    return {"name": name, "layer": "Props", "components": components,
            "children": [{"name": "Look", "children": look}] + (children or [])}


WOOD = "#B97F45"
GREY = "#9AA3AD"


def props():
    crate = placeable("Crate", [1, 1, 1], [
        shape("Box", "Box", [0, 0.5, 0], [1, 1, 1], WOOD, "textures/planks"),
        shape("Band", "Box", [0, 0.5, 0], [1.04, 0.16, 1.04], "#6B4526")], {"isPhysicsObject": True})
    cone = placeable("Cone", [0.6, 0.9, 0.6], [
        shape("Base", "Box", [0, 0.04, 0], [0.7, 0.08, 0.7], "#3A3A3A"),
        shape("Cone", "Cone", [0, 0.45, 0], [0.55, 0.8, 0.55], "#FF7A1A"),
        shape("Stripe", "Cylinder", [0, 0.5, 0], [0.38, 0.06, 0.38], "#FFFFFF")], {"isPhysicsObject": True})
    lamp = placeable("Lamp", [0.5, 2.2, 0.5], [
        shape("Foot", "Cylinder", [0, 0.05, 0], [0.5, 0.05, 0.5], "#404040"),
        shape("Pole", "Cylinder", [0, 1.05, 0], [0.08, 1.0, 0.08], "#505050"),
        shape("Shade", "Cone", [0, 2.0, 0], [0.6, 0.35, 0.6], "#2E6E4E")],
        {"isUsable": True, "useAnimatorTrigger": "On", "useAnimatorTriggerOff": "Off",
         "hideEffectRootUntilFirstUse": True, "animatorStateOnSpawn": "Idle",
         "effectRootOnUse": {"ref": "Bulb"}},
        children=[{"name": "Bulb", "children": [
            shape("Glow", "Sphere", [0, 1.85, 0], [0.35, 0.35, 0.35], "#FFF3A0"),
            shape("Halo", "Sphere", [0, 1.85, 0], [0.6, 0.6, 0.6], "#FFF8D0")]}])
    mine_source = read(os.path.join(TEMPLATES, "Props", "GroundMine.json"))
    mine = copy.deepcopy(mine_source)
    mine["name"] = "Mine"
    mine["components"] = [c for c in mine["components"] if c["type"] != "NetView"]
    mine["components"] = [{"type": "NetView"}, {"type": "NetTransformSync"}] + mine["components"] + [
        {"type": "InventoryObject", "isPhysicsObject": True, "raycastGroundForSpawnPoint": True}]
    tnt_source = read(os.path.join(TEMPLATES, "Props", "BarrelBomb.json"))
    tnt = copy.deepcopy(tnt_source)
    tnt["name"] = "TNT"
    tnt["components"] = [c for c in tnt["components"] if c["type"] != "NetView"]
    tnt["components"] = [{"type": "NetView"}, {"type": "NetTransformSync"}] + tnt["components"] + [
        {"type": "InventoryObject", "isPhysicsObject": True}]
    return [crate, cone, lamp, mine, tnt]


def buildings():
    wall = placeable("WallBlock", [1, 2.5, 4], [
        shape("Wall", "Box", [0, 1.25, 0], [1, 2.5, 4], "#D9C3A0", "textures/brick")], {})
    tower = placeable("Tower", [3, 6, 3], [
        shape("Body", "Box", [0, 2.5, 0], [3, 5, 3], "#C9B8A0", "textures/stone-brick"),
        shape("Top", "Box", [0, 5.25, 0], [3.4, 0.5, 3.4], "#8D7B66", "textures/stone-brick"),
        shape("Roof", "Cone", [0, 6.2, 0], [3.2, 1.4, 3.2], "#B4473A")], {"raycastGroundForSpawnPoint": True})
    ramp = placeable("Ramp", [2.5, 1.2, 3], [
        shape("Slope", "Wedge", [0, 0.6, 0], [2.5, 1.2, 3], "#A8A8A8", "textures/concrete")], {})
    return [wall, tower, ramp]


def chicken_look():
    return [
        shape("Body", "Sphere", [0, 0.35, 0], [0.45, 0.4, 0.55], "#FFFFFF"),
        shape("Head", "Sphere", [0, 0.65, 0.18], [0.25, 0.25, 0.25], "#FFFFFF"),
        shape("Comb", "Box", [0, 0.8, 0.18], [0.05, 0.1, 0.15], "#E0302A"),
        shape("Beak", "Cone", [0, 0.64, 0.34], [0.1, 0.12, 0.1], "#F5A623", rotation=[90, 0, 0]),
        shape("LegL", "Cylinder", [-0.1, 0.08, 0], [0.04, 0.08, 0.04], "#F5A623"),
        shape("LegR", "Cylinder", [0.1, 0.08, 0], [0.04, 0.08, 0.04], "#F5A623")]


def pets():
    chicken_stub = read(os.path.join(TEMPLATES, "Inventory", "Pets", "Chicken.json"))
    shop = [c for c in chicken_stub["components"] if c["type"] == "ShopItem"][0]
    chicken = placeable("Chicken", [0.5, 0.9, 0.6], chicken_look(),
                        {"isUsable": True, "isPhysicsObject": True, "useAnimatorTrigger": "Cluck",
                         "effectRootOnUse": {"ref": "Heart"}}, shop=shop,
                        children=[{"name": "Heart", "active": False, "children": [
                            shape("Heart", "Sphere", [0, 1.1, 0], [0.2, 0.2, 0.2], "#FF4D6D")]}])
    zombie_stub = read(os.path.join(TEMPLATES, "Inventory", "Pets", "ZombiePet.json"))
    zombie_shop = [c for c in zombie_stub["components"] if c["type"] == "ShopItem"][0]
    zombie = copy.deepcopy(read(os.path.join(TEMPLATES, "Actors", "Zombie1.json")))
    zombie["name"] = "ZombiePet"
    zombie["components"].insert(1, zombie_shop)
    zombie["components"].append({"type": "InventoryObject"})
    return [chicken, zombie]


def memes():
    statue = placeable("MemeStatue", [1.2, 2.6, 1.2], [
        shape("Plinth", "Box", [0, 0.3, 0], [1.2, 0.6, 1.2], "#8E8E8E", "textures/stone-brick"),
        shape("Body", "Capsule", [0, 1.45, 0], [0.7, 0.6, 0.7], "#E6C35C"),
        shape("Head", "Sphere", [0, 2.25, 0], [0.6, 0.6, 0.6], "#E6C35C"),
        shape("Glasses", "Box", [0, 2.3, 0.27], [0.5, 0.1, 0.06], "#111111")],
        {"isUsable": True, "useAnimatorTrigger": "Dance", "effectRootOnUse": {"ref": "Stars"}},
        children=[{"name": "Stars", "active": False, "children": [
            shape("StarA", "Sphere", [0.5, 2.8, 0], [0.18, 0.18, 0.18], "#FFE14D"),
            shape("StarB", "Sphere", [-0.5, 2.9, 0], [0.14, 0.14, 0.14], "#FF7AD9"),
            shape("StarC", "Sphere", [0, 3.1, 0.3], [0.16, 0.16, 0.16], "#7AE0FF")]}])
    return [statue]


def food():
    burger = placeable("Burger", [0.5, 0.4, 0.5], [
        shape("Bun", "Sphere", [0, 0.28, 0], [0.5, 0.22, 0.5], "#D9913D"),
        shape("Patty", "Cylinder", [0, 0.16, 0], [0.5, 0.05, 0.5], "#6B3A1E"),
        shape("Salad", "Cylinder", [0, 0.2, 0], [0.52, 0.02, 0.52], "#5DBB3F"),
        shape("Bottom", "Cylinder", [0, 0.07, 0], [0.48, 0.06, 0.48], "#D9913D")],
        {"isFood": True, "isPhysicsObject": True, "hungerRestoreValue": 25})
    cake = placeable("Cake", [0.7, 0.5, 0.7], [
        shape("Sponge", "Cylinder", [0, 0.2, 0], [0.7, 0.2, 0.7], "#F2D6A2"),
        shape("Icing", "Cylinder", [0, 0.41, 0], [0.72, 0.03, 0.72], "#FF9EC7"),
        shape("Cherry", "Sphere", [0, 0.48, 0], [0.1, 0.1, 0.1], "#D61F3A")],
        {"isFood": True, "isPhysicsObject": True, "hungerRestoreValue": 25, "healthRestoreValue": 20})
    fridge = placeable("Fridge", [0.9, 1.9, 0.8], [
        shape("Body", "Box", [0, 0.95, 0], [0.9, 1.9, 0.8], "#EDEFF2"),
        shape("Line", "Box", [0, 1.25, 0.41], [0.88, 0.03, 0.02], "#9AA3AD"),
        shape("Handle", "Box", [0.32, 1.5, 0.43], [0.05, 0.35, 0.05], GREY)],
        {"isFood": True, "consumeOnUse": False, "hungerRestoreValue": 25})
    return [burger, cake, fridge]


def pictures():
    """The pictures a photo can show, drawn in a 64x32 design box (twice as wide as high)."""
    R, C, P = icons.rect, icons.circle, icons.poly
    return {
        "photo_hills": [R(0, 0, 64, 22, (126, 200, 240)), R(0, 22, 64, 32, (109, 190, 69)),
                        C(50, 8, 4, (255, 225, 77))],
        "photo_sea": [R(0, 0, 64, 18, (150, 210, 245)), R(0, 18, 64, 32, (40, 110, 190)),
                      P([(20, 18), (30, 6), (30, 18)], (255, 255, 255)), R(16, 18, 36, 21, (120, 70, 40))],
        "photo_night": [R(0, 0, 64, 24, (24, 32, 70)), R(0, 24, 64, 32, (40, 70, 50)), C(14, 8, 5, (240, 240, 210)),
                        C(40, 6, 1, (255, 255, 255)), C(52, 12, 1, (255, 255, 255)), C(30, 14, 1, (255, 255, 255))],
    }


def picture_path(name):
    return "textures/sandbox/%s.png" % name


def photos():
    shown = [picture_path(name) for name in pictures()]
    photo = placeable("Photo", [1.6, 1.2, 0.1], [
        shape("Frame", "Box", [0, 0.6, 0], [1.6, 1.2, 0.08], "#5A3B22"),
        {"name": "Picture", "position": [0, 0.6, -0.05], "scale": [1.4, 0.7, 0.02],
         "components": [{"type": "MeshRenderer", "shape": "Box", "color": "#FFFFFF", "texture": shown[0]}]}],
        {"shouldDeselectAfterCreation": True},
        extra=[{"type": "ItemControl", "mat": {"ref": "Look/Picture"}, "tex": shown, "coll": {"ref": ""}}])
    return [photo]


def on_face(raw, width, height):
    """The picture laid out as the renderer spreads a texture over the face of the photo that
    looks at the player who placed it: the texture's rows run across the face from its left
    edge, and its columns up the face from the bottom."""
    stride = 1 + 4 * width
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    turned = bytearray()
    for x in range(width):
        turned.append(0)  # PNG filter: none
        for y in range(height - 1, -1, -1):
            turned += rows[y][4 * x:4 * x + 4]
    return bytes(turned)


def write_pictures():
    os.makedirs(os.path.join(CONTENT, "textures", "sandbox"), exist_ok=True)
    for name, shapes in pictures().items():
        picture = icons.render(shapes, 128, 64, (64, 32))
        icons.write_png(os.path.join(CONTENT, picture_path(name)), on_face(picture, 128, 64), 64, 128)


CATEGORIES = {"Props": props, "Buildings": buildings, "Pets": pets, "Memes": memes, "Food": food,
              "Photos": photos}


def write_objects():
    for folder, make in CATEGORIES.items():
        for template in make():
            for component in template["components"]:
                if component["type"] == "InventoryObject":
                    component["itemIcon"] = "icons/sandbox/%s.png" % template["name"]
            write(os.path.join(TEMPLATES, "Inventory", folder, template["name"] + ".json"), template)


# ---------------------------------------------------------------------------------------------
# Icons: flat drawings in the 64x48 design box of make-icons.py


R, C, P, L = icons.rect, icons.circle, icons.poly, icons.line

ICON_SHAPES = {
    "Crate": [R(14, 6, 50, 42, (185, 127, 69)), R(14, 20, 50, 26, (107, 69, 38)), L(16, 8, 48, 40, 3, (107, 69, 38))],
    "Cone": [P([(32, 4), (44, 40), (20, 40)], (255, 122, 26)), R(14, 40, 50, 44, (58, 58, 58)),
             R(25, 20, 39, 25, (255, 255, 255))],
    "Lamp": [R(30, 14, 34, 42, (80, 80, 80)), R(22, 42, 42, 45, (64, 64, 64)),
             P([(24, 4), (40, 4), (46, 16), (18, 16)], (46, 110, 78)), C(32, 19, 4, (255, 243, 160))],
    "Mine": [P([(12, 40), (18, 28), (46, 28), (52, 40)], (70, 78, 70)), C(32, 27, 4, (220, 60, 60))],
    "TNT": [R(18, 8, 46, 44, (200, 50, 40)), R(18, 18, 46, 22, (60, 30, 20)), R(18, 32, 46, 36, (60, 30, 20)),
            L(32, 8, 36, 2, 2, (90, 90, 90))],
    "WallBlock": [R(6, 12, 58, 40, (196, 120, 90)), L(6, 21, 58, 21, 1.5, (235, 220, 200)),
                  L(6, 30, 58, 30, 1.5, (235, 220, 200)), L(24, 12, 24, 21, 1.5, (235, 220, 200)),
                  L(40, 21, 40, 30, 1.5, (235, 220, 200))],
    "Tower": [R(22, 14, 42, 44, (201, 184, 160)), R(20, 12, 44, 16, (141, 123, 102)),
              P([(20, 12), (32, 2), (44, 12)], (180, 71, 58)), R(29, 34, 35, 44, (90, 70, 50))],
    "Ramp": [P([(8, 42), (56, 42), (56, 14)], (168, 168, 168))],
    "Chicken": [C(30, 28, 13, (255, 255, 255)), C(42, 16, 7, (255, 255, 255)), R(40, 6, 44, 10, (224, 48, 42)),
                P([(48, 15), (54, 17), (48, 19)], (245, 166, 35)), C(43, 15, 1.5, (20, 20, 20)),
                R(26, 40, 28, 46, (245, 166, 35)), R(33, 40, 35, 46, (245, 166, 35))],
    "MemeStatue": [R(20, 36, 44, 46, (142, 142, 142)), R(26, 18, 38, 36, (230, 195, 92)),
                   C(32, 12, 8, (230, 195, 92)), R(26, 10, 38, 13, (17, 17, 17))],
    "Burger": [P([(12, 24), (20, 12), (44, 12), (52, 24)], (217, 145, 61)), R(12, 24, 52, 27, (93, 187, 63)),
               R(12, 27, 52, 32, (107, 58, 30)), R(14, 32, 50, 38, (217, 145, 61))],
    "Cake": [R(14, 22, 50, 42, (242, 214, 162)), R(14, 18, 50, 24, (255, 158, 199)), C(32, 14, 4, (214, 31, 58))],
    "Fridge": [R(20, 4, 44, 46, (237, 239, 242)), L(20, 18, 44, 18, 1.5, (154, 163, 173)),
               R(38, 8, 40, 15, (154, 163, 173)), R(38, 22, 40, 32, (154, 163, 173))],
    "Photo": [R(10, 8, 54, 42, (90, 59, 34)), R(13, 11, 51, 30, (126, 200, 240)), R(13, 30, 51, 39, (109, 190, 69)),
              C(44, 17, 4, (255, 225, 77))],
}

CATEGORY_ICONS = {
    "Props": "Crate", "Buildings": "Tower", "Pets": "Chicken", "Memes": "MemeStatue", "Food": "Burger",
    "Photos": "Photo",
    "Cars": [R(6, 22, 58, 36, (60, 130, 220)), P([(16, 22), (22, 12), (42, 12), (48, 22)], (60, 130, 220)),
             R(24, 14, 40, 21, (190, 225, 250)), C(18, 37, 6, (40, 40, 40)), C(46, 37, 6, (40, 40, 40))],
    "Air": [R(14, 20, 46, 32, (230, 80, 60)), R(46, 24, 60, 28, (230, 80, 60)), R(8, 12, 52, 14, (60, 60, 60)),
            R(29, 14, 31, 20, (60, 60, 60)), R(20, 22, 30, 28, (190, 225, 250))],
    "Horses": [R(14, 20, 44, 32, (150, 95, 55)), P([(40, 20), (50, 6), (56, 10), (46, 24)], (150, 95, 55)),
               R(16, 32, 19, 46, (120, 75, 45)), R(38, 32, 41, 46, (120, 75, 45)), R(10, 18, 16, 30, (60, 40, 30))],
}


def write_icons():
    os.makedirs(os.path.join(ICONS, "sandbox"), exist_ok=True)
    for name, shapes in ICON_SHAPES.items():
        icons.write_png(os.path.join(ICONS, "sandbox", name + ".png"), icons.render(shapes))
    for name, shapes in CATEGORY_ICONS.items():
        drawing = ICON_SHAPES[shapes] if isinstance(shapes, str) else shapes
        icons.write_png(os.path.join(ICONS, "category_%s.png" % name), icons.render(drawing))
    for shop_icon in ("Chicken", "ZombiePet"):
        drawing = ICON_SHAPES["Chicken"] if shop_icon == "Chicken" else [
            C(32, 18, 10, (120, 170, 110)), R(24, 28, 40, 44, (90, 110, 140)), C(28, 16, 2, (200, 30, 30)),
            C(36, 16, 2, (200, 30, 30)), R(14, 30, 24, 34, (120, 170, 110)), R(40, 30, 50, 34, (120, 170, 110))]
        icons.write_png(os.path.join(ICONS, shop_icon + ".png"), icons.render(drawing))




# ---------------------------------------------------------------------------------------------
# The sandbox parts of shared templates: each is replaced by name, the rest of the file is kept


def rect(anchor, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
            "anchoredPosition": position, "sizeDelta": size}


def stretch(margin=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-margin, -margin]}


def label(key, size, name="Label", anchor_max=(1, 1), text=None):
    node = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": list(anchor_max), "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [-8, 0]},
        {"type": "Text", "fontSize": size, "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": False,
         "fontStyle": "Bold"}]}
    if key:
        node["components"].append({"type": "LocalizedLabel", "localizationKey": key})
    if text:
        node["components"][1]["text"] = text
    return node


def hint(text, name="Key"):
    """The desktop key of a button, small in its corner."""
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-6, -4], "sizeDelta": [40, 24]},
        {"type": "Text", "text": text, "fontSize": 16, "color": "#FFFFFFCC", "alignment": "UpperRight",
         "raycastTarget": False, "fontStyle": "Bold"}]}


CONTROLS = "MainUI/SandboxControls"
CATALOGUE = "MainUI/Catalogue"


def call(target, method, component="InventoryInputController"):
    return [{"target": {"ref": target}, "component": component, "method": method}]


def button(name, key, colour, position, size, click, key_hint=None, active=True, radius=22):
    node = {"name": name, "components": [
        rect([0.5, 0], [0.5, 0], position, size), {"type": "Image", "color": colour, "raycastTarget": True,
                                                   "cornerRadius": radius},
        {"type": "Button", "onClick": click}], "children": [label(key, 24)]}
    if key_hint:
        node["children"].append(hint(key_hint))
    if not active:
        node["active"] = False
    return node


def hold_button(name, key, colour, position, down, up):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], position, [120, 64]), {"type": "Image", "color": colour, "raycastTarget": True,
                                                             "cornerRadius": 20},
        {"type": "PointerEvents", "onPointerDown": call(CONTROLS, down), "onPointerUp": call(CONTROLS, up)}],
        "children": [label(key, 20)]}


def sandbox_controls():
    throw = CONTROLS + "/ThrowButton"
    return {"name": "SandboxControls", "components": [stretch(), {
        "type": "InventoryInputController", "selectItemBtn": {"ref": CONTROLS + "/PickUpButton"},
        "deselectItemBtn": {"ref": CONTROLS + "/DropButton"}, "removeItemBtn": {"ref": CONTROLS + "/RemoveButton"},
        "throwBtn": {"ref": throw}, "rotationPanel": {"ref": CONTROLS + "/SpinArea"},
        "plusMinusButtonsPanel": {"ref": CONTROLS + "/SpinArea/Distance"}, "crosshair": {"ref": "MainUI/Crosshair"}}],
        "children": [
            button("PickUpButton", "sb_pick_up", "#2E86DEEE", [-60, 24], [200, 76],
                   call(CONTROLS, "SelectBtnClick"), "Q"),
            button("DropButton", "sb_drop", "#2E86DEEE", [-200, 24], [150, 76],
                   call(CONTROLS, "DeselectBtnClick"), "Q", active=False),
            {"name": "ThrowButton", "active": False, "components": [
                rect([0.5, 0], [0.5, 0], [-30, 14], [110, 110]),
                {"type": "Image", "color": "#F08A24EE", "raycastTarget": True, "cornerRadius": 55},
                {"type": "PointerEvents", "onPointerDown": call(throw, "OnTouchDown", "LongTapButton"),
                 "onPointerUp": call(throw, "OnTouchUp", "LongTapButton")},
                {"type": "LongTapButton", "PeriodTime": 1.8, "OnLongTapUpIncomplete": call(CONTROLS, "OnThrowBtn")}],
             "children": [
                 {"name": "Ring", "components": [
                     stretch(), {"type": "Image", "fields": {"color": "#FFE066CC", "raycastTarget": False,
                                                             "fillMethod": "Radial360", "fillAmount": 0,
                                                             "type": "Filled"}},
                     {"type": "LongBtnTapRadialImage", "img": {"ref": throw + "/Ring"}}]},
                 label("sb_throw", 22), hint("LMB", "Key")]},
            button("RemoveButton", "sb_remove", "#C0392BEE", [110, 24], [150, 76],
                   call(CONTROLS, "RemoveSelectedItemBtnClick"), "X", active=False),
            {"name": "SpinArea", "active": False, "components": [
                rect([0.5, 0], [0.5, 0], [-30, 118], [250, 64]),
                {"type": "Image", "color": "#00000055", "raycastTarget": True, "cornerRadius": 18},
                {"type": "PointerEvents", "onPointerDown": call(CONTROLS, "RotationAreaDown"),
                 "onPointerUp": call(CONTROLS, "RotationAreaUp")}],
             "children": [
                 label("sb_spin", 20), hint("Z C"),
                 {"name": "Distance", "components": [stretch()], "children": distance_buttons()}]},
        ]}


def distance_buttons():
    """The wheel at a desktop."""
    return [hold_button("Nearer", "sb_nearer", "#16A085EE", [-195, 0], "MinusBtnDown", "MinusBtnUp"),
            hold_button("Farther", "sb_farther", "#16A085EE", [195, 0], "PlusBtnDown", "PlusBtnUp")]


def top_left(position, size):
    return rect([0, 1], [0, 1], position, size)


def face(icon_size, title_size):
    """The icon over the title of a catalogue button."""
    return [
        {"name": "Icon", "components": [
            rect([0.5, 1], [0.5, 1], [0, -6], icon_size), {"type": "Image", "color": "#FFFFFF",
                                                          "raycastTarget": False}]},
        {"name": "Title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 4], "sizeDelta": [-6, title_size + 10]},
            {"type": "Text", "fontSize": title_size, "color": "#FFFFFF", "alignment": "MiddleCenter",
             "raycastTarget": False, "fontStyle": "Bold", "richText": False}]}]


def catalogue_button(name, size, icon_size, title_size, colour, with_lock):
    children = face(icon_size, title_size)
    path = CATALOGUE + "/Window/" + name
    components = [top_left([0, 0], size), {"type": "Image", "color": colour, "raycastTarget": True,
                                           "cornerRadius": 16},
                  {"type": "Button", "onClick": []},
                  {"type": "InventaryItemButton", "icon": {"ref": path + "/Icon"}, "title": {"ref": path + "/Title"},
                   "lockImg": {"ref": path + "/Lock"} if with_lock else None}]
    if with_lock:
        children.append({"name": "Lock", "active": False, "components": [
            stretch(), {"type": "Image", "color": "#000000AA", "raycastTarget": False, "cornerRadius": 16}],
            "children": [label("shop", 22)]})
    return {"name": name, "active": False, "components": components, "children": children}


def catalogue():
    window = CATALOGUE + "/Window"
    return {"name": "Catalogue", "components": [stretch(), {
        "type": "InventaryWidget", "categoriesTabsContainer": {"ref": window + "/Tabs"},
        "itemsContainer": {"ref": window + "/Items"}, "tabTemplate": {"ref": window + "/TabTemplate"},
        "itemButtonTemplate": {"ref": window + "/ItemTemplate"}, "window": {"ref": window},
        "mainCallBtn": {"ref": CATALOGUE + "/CallButton"}, "loadingLockPanel": {"ref": window + "/LoadingLock"},
        "itemsPerRow": 6, "itemCellSize": [160, 182], "tabStep": 106}],
        "children": [
            {"name": "CallButton", "components": [
                top_left([30, -275], [170, 64]),
                {"type": "Image", "color": "#E67E22EE", "raycastTarget": True, "cornerRadius": 20},
                {"type": "Button", "onClick": []}], "children": [label("sb_build", 26), hint("B")]},
            {"name": "Window", "active": False, "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -10], [1000, 580]),
                {"type": "Image", "color": "#1E2A38F2", "raycastTarget": True, "cornerRadius": 24}],
             "children": [
                 {"name": "Heading", "components": [
                     top_left([24, -10], [600, 50]),
                     {"type": "Text", "fontSize": 30, "color": "#FFFFFF", "alignment": "MiddleLeft",
                      "raycastTarget": False, "fontStyle": "Bold"},
                     {"type": "LocalizedLabel", "localizationKey": "sb_catalogue"}]},
                 {"name": "CloseButton", "components": [
                     rect([1, 1], [1, 1], [-16, -12], [150, 50]),
                     {"type": "Image", "color": "#C0392BEE", "raycastTarget": True, "cornerRadius": 16},
                     {"type": "Button", "onClick": call(CATALOGUE, "CloseWidget", "InventaryWidget")}],
                  "children": [label("close", 22)]},
                 {"name": "Tabs", "components": [top_left([20, -70], [960, 96])]},
                 {"name": "Items", "components": [top_left([20, -180], [960, 380])]},
                 catalogue_button("TabTemplate", [100, 96], [56, 42], 16, "#34495EEE", False),
                 catalogue_button("ItemTemplate", [150, 172], [120, 90], 20, "#2C3E50EE", True),
                 {"name": "LoadingLock", "active": False, "components": [
                     stretch(), {"type": "Image", "color": "#00000066", "raycastTarget": True,
                                 "cornerRadius": 24}]}]}]}


def find(node, name):
    return next(c for c in node.get("children", []) if c.get("name") == name)


def put_child(node, new, before=None):
    children = [c for c in node.setdefault("children", []) if c.get("name") != new["name"]]
    at = next((i for i, c in enumerate(children) if c.get("name") == before), len(children))
    children.insert(at, new)
    node["children"] = children


def set_component(node, component):
    for i, existing in enumerate(node["components"]):
        if existing["type"] == component["type"]:
            node["components"][i] = component
            return
    node["components"].append(component)


def wire_hud():
    path = os.path.join(TEMPLATES, "UI", "GameHUD.json")
    hud = read(path)
    main_ui = find(hud, "MainUI")
    put_child(main_ui, sandbox_controls(), before="GetInButton")
    # The window opens over everything else of the match's interface.
    put_child(main_ui, catalogue())
    window = next(c for c in hud["components"] if c["type"] == "GameWindow")
    window["inventaryWidget"] = {"ref": CATALOGUE}
    window["inventoryInputController"] = {"ref": CONTROLS}
    write(path, hud)


def wire_characters():
    folder = os.path.join(TEMPLATES, "Characters")
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        character = read(path)
        set_component(character, {"type": "PlayerInventaryManager", "itemPivotContainer": {"ref": "ItemPivot"},
                                  "connectionLine": {"ref": "ConnectionLine"}})
        put_child(character, {"name": "ItemPivot", "position": [0, 1.3, 3]})
        put_child(character, {"name": "ConnectionLine", "components": [
            {"type": "LineRenderer", "color": "#7FE8FF"}, {"type": "InventoryConnectionLine"}]})
        write(path, character)


def wire_cars():
    for name, kind in (("Jeep", "InventoryCarObject"), ("PropCar", "InventoryCarObject"),
                       ("Moto", "InventoryMotoObject")):
        path = os.path.join(TEMPLATES, "Vehicles", name + ".json")
        car = read(path)
        car["components"] = [c for c in car["components"] if not c["type"].startswith("Inventory")] + [
            {"type": kind, "isPhysicsObject": True}]
        write(path, car)


def menu_button(name, key, colour, outline, anchor, position, size, click, font=28):
    return {"template": "UI/Menus/MenuButton", "name": name, "components": [
        rect(anchor, anchor, position, size), {"type": "Image", "color": colour, "outlineColor": outline},
        {"type": "Text", "fontSize": font}, {"type": "LocalizedLabel", "localizationKey": key},
        {"type": "Button", "onClick": click}]}


def saved_games_screen():
    board = "Board"
    row = board + "/Scroll/Viewport/Rows/Row"
    return {"name": "LoadSavedGameScreen", "components": [
        stretch(), {"type": "Image", "color": "#D9E2ECF2", "raycastTarget": True},
        {"type": "LoadSavedGameScreen", "rowTemplate": {"ref": row},
         "container": {"ref": board + "/Scroll/Viewport/Rows"}, "messageLabel": {"ref": board + "/Message"},
         "rowStep": 84}],
        "children": [
            {"name": "Header", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 130]},
                {"type": "Image", "color": "#E67E22", "raycastTarget": False}],
             "children": [dict(label("sb_saved_games", 60, "Title"))]},
            menu_button("BackButton", "back", "#FFFFFF", "#3D4A57", [0, 1], [36, -28], [210, 74],
                        call("", "MoveToPreviousScreen", "LoadSavedGameScreen")),
            {"name": board, "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -60], [1000, 520]),
                {"type": "Image", "color": "#FFFFFFEE", "raycastTarget": False, "cornerRadius": 36,
                 "outlineWidth": 6, "outlineColor": "#3D4A57"}],
             "children": [
                 {"name": "Message", "components": [
                     top_left([40, -20], [920, 50]),
                     {"type": "Text", "fontSize": 26, "color": "#C0392B", "alignment": "MiddleCenter",
                      "raycastTarget": False, "fontStyle": "Bold"}]},
                 {"name": "Scroll", "components": [
                     top_left([40, -80], [920, 420]), {"type": "ScrollRect", "content": {"ref": board + "/Scroll/Viewport/Rows"},
                                                      "viewport": {"ref": board + "/Scroll/Viewport"},
                                                      "horizontal": False}],
                  "children": [{"name": "Viewport", "components": [stretch()], "children": [
                      {"name": "Rows", "components": [top_left([0, 0], [920, 0])], "children": [
                          {"name": "Row", "active": False, "components": [
                              top_left([0, 0], [920, 72]),
                              {"type": "Image", "color": "#3A86FF", "raycastTarget": True, "cornerRadius": 18},
                              {"type": "Button", "onClick": []}],
                           "children": [
                               {"name": "Title", "components": [
                                   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "pivot": [0, 0.5], "anchoredPosition": [24, 0], "sizeDelta": [-220, 0]},
                                   {"type": "Text", "fontSize": 28, "color": "#FFFFFF", "alignment": "MiddleLeft",
                                    "raycastTarget": False, "fontStyle": "Bold", "richText": False}]},
                               {"name": "Delete", "components": [
                                   rect([1, 0.5], [1, 0.5], [-12, 0], [170, 56]),
                                   {"type": "Image", "color": "#E8423F", "raycastTarget": True, "cornerRadius": 16},
                                   {"type": "Button", "onClick": []}],
                                "children": [label("sb_delete", 24)]}]}]}]}]}]}]}


def sandbox_maps_screen():
    board = "Board"
    return {"name": "OfflineSandboxMapSelector", "components": [
        stretch(), {"type": "Image", "color": "#D9E2ECF2", "raycastTarget": True},
        {"type": "OfflineSandboxMapSelector", "mapRowTemplate": {"ref": board + "/Maps/MapRow"},
         "mapsContainer": {"ref": board + "/Maps"}, "rowStep": 210}],
        "children": [
            {"name": "Header", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 130]},
                {"type": "Image", "color": "#E67E22", "raycastTarget": False}],
             "children": [label("sb_sandbox_maps", 60, "Title")]},
            menu_button("BackButton", "back", "#FFFFFF", "#3D4A57", [0, 1], [36, -28], [210, 74],
                        call("", "MoveToPreviousScreen", "OfflineSandboxMapSelector")),
            {"name": board, "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -60], [1000, 360]),
                {"type": "Image", "color": "#FFFFFFEE", "raycastTarget": False, "cornerRadius": 36,
                 "outlineWidth": 6, "outlineColor": "#3D4A57"}],
             "children": [{"name": "Maps", "components": [top_left([40, -100], [920, 150])], "children": [
                 {"template": "UI/Menus/MapItemButton", "name": "MapRow", "active": False}]}]}]}


def wire_menus():
    path = os.path.join(TEMPLATES, "UI", "Menus", "LoadSavedGameScreen.json")
    write(path, saved_games_screen())
    write(os.path.join(TEMPLATES, "UI", "Menus", "OfflineSandboxMapSelector.json"), sandbox_maps_screen())
    path = os.path.join(TEMPLATES, "UI", "Menus", "MainMenuScreen.json")
    menu = read(path)
    board = find(find(menu, "OfflinePanel"), "Board")
    put_child(board, menu_button("SavedGamesButton", "sb_saved_games", "#E67E22", "#A04F0E", [0, 1], [24, -24],
                                 [200, 56], call("OfflinePanel", "OpenSavedGames", "OfflineMatchPanel"), 22),
              before="BackButton")
    put_child(board, menu_button("SandboxMapsButton", "sb_sandbox_maps", "#16A085", "#0E6B59", [1, 1], [-24, -24],
                                 [200, 56], call("OfflinePanel", "OpenSandboxMaps", "OfflineMatchPanel"), 22),
              before="BackButton")
    # This file keeps its arrows written as escapes.
    write(path, menu, ascii_only=True)
    path = os.path.join(CONTENT, "scenes", "MainMenu.json")
    scene = read(path)
    canvas = next(n for n in scene if n.get("name") == "MenuCanvas")
    for screen in ("LoadSavedGameScreen", "OfflineSandboxMapSelector"):
        put_child(canvas, {"template": "UI/Menus/" + screen, "name": screen, "active": False},
                  before="LoadingIndicator")
    manager = next(c for c in canvas["components"] if c["type"] == "ScreenManager")
    manager["loadSavedGameScreen"] = {"ref": "MenuCanvas/LoadSavedGameScreen"}
    manager["offlineSandboxMapScreen"] = {"ref": "MenuCanvas/OfflineSandboxMapSelector"}
    write(path, scene)


def save_panel():
    panel = "PausePanel/SaveGamePanel"
    return {"name": "SaveGamePanel", "active": False, "components": [
        stretch(), {"type": "Image", "color": "#000000AA", "raycastTarget": True},
        {"type": "SaveGamePanel", "gameNameInput": {"ref": panel + "/Card/Input"}}],
        "children": [{"name": "Card", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0, 0], [640, 320]),
            {"type": "Image", "color": "#1E2A38F2", "raycastTarget": True, "cornerRadius": 24}],
            "children": [
                {"name": "Heading", "components": [
                    rect([0.5, 1], [0.5, 1], [0, -20], [560, 50]),
                    {"type": "Text", "fontSize": 32, "color": "#FFFFFF", "alignment": "MiddleCenter",
                     "raycastTarget": False, "fontStyle": "Bold"},
                    {"type": "LocalizedLabel", "localizationKey": "sb_save_title"}]},
                {"name": "Input", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0, 20], [540, 70]),
                    {"type": "Image", "color": "#FFFFFF", "cornerRadius": 12, "outlineWidth": 3,
                     "outlineColor": "#E67E22", "raycastTarget": True},
                    {"type": "InputField", "characterLimit": 40, "textComponent": {"ref": panel + "/Card/Input/Text"},
                     "placeholder": {"ref": panel + "/Card/Input/Placeholder"}}],
                 "children": [
                     {"name": "Text", "components": [
                         stretch(24), {"type": "Text", "fontSize": 30, "color": "#1E2A38", "alignment": "MiddleLeft",
                                       "richText": False, "raycastTarget": False}]},
                     {"name": "Placeholder", "components": [
                         stretch(24), {"type": "Text", "text": "My town", "fontSize": 30, "fontStyle": "Italic",
                                       "color": "#1E2A3877", "alignment": "MiddleLeft", "richText": False,
                                       "raycastTarget": False}]}]},
                {"name": "ConfirmSaveButton", "components": [
                    rect([0.5, 0], [0.5, 0], [130, 30], [240, 76]),
                    {"type": "Image", "color": "#3FB950EE", "raycastTarget": True, "cornerRadius": 20},
                    {"type": "Button", "onClick": call(panel, "OnSaveBtnClick", "SaveGamePanel")}],
                 "children": [label("sb_save", 28)]},
                {"name": "CancelButton", "components": [
                    rect([0.5, 0], [0.5, 0], [-130, 30], [240, 76]),
                    {"type": "Image", "color": "#E8423FEE", "raycastTarget": True, "cornerRadius": 20},
                    {"type": "Button", "onClick": [{"target": {"ref": "PausePanel"}, "component": "PauseWindow",
                                                    "method": "ShowSaveGamePanel", "arg": False}]}],
                 "children": [label("cancel", 28)]}]}]}


def wire_pause():
    path = os.path.join(TEMPLATES, "UI", "GameHUD.json")
    hud = read(path)
    pause = find(hud, "PausePanel")
    put_child(pause, {"name": "SaveButton", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0, 108], [300, 86]),
        {"type": "Image", "color": "#E67E22EE", "raycastTarget": True},
        {"type": "Button", "onClick": [{"target": {"ref": "PausePanel"}, "component": "PauseWindow",
                                        "method": "ShowSaveGamePanel", "arg": True}]}],
        "children": [label("sb_save", 32)]}, before="ContinueButton")
    put_child(pause, save_panel())
    set_component(pause, {"type": "PauseWindow", "saveGamePanel": {"ref": "PausePanel/SaveGamePanel"}})
    write(path, hud)


def gate():
    """A garden gate in the yard: two posts, a beam and a door that the use button swings open."""
    post = lambda name, x: {"name": name, "position": [x, 1.25, 0], "components": [
        {"type": "BoxCollider", "size": [0.3, 2.5, 0.3]},
        {"type": "MeshRenderer", "shape": "Box", "color": "#7A5230", "texture": "textures/wood", "tiling": 1}],
        "scale": [0.3, 2.5, 0.3]}
    return {"name": "Gate", "position": [-8, 0, -14], "children": [
        post("PostLeft", -1.15), post("PostRight", 1.15),
        {"name": "Beam", "position": [0, 2.6, 0], "scale": [2.6, 0.25, 0.35], "components": [
            {"type": "MeshRenderer", "shape": "Box", "color": "#7A5230", "texture": "textures/wood", "tiling": 1}]},
        {"name": "Hinge", "position": [-1.0, 0, 0], "components": [{"type": "FunctionalDoor", "doorId": "door_1"}],
         "children": [{"name": "Door", "position": [1.0, 1.15, 0], "components": [
             {"type": "BoxCollider", "size": [1.9, 2.2, 0.12]}], "children": [
             {"name": "Panel", "scale": [1.9, 2.2, 0.12], "components": [
                 {"type": "MeshRenderer", "shape": "Box", "color": "#C8894A", "texture": "textures/planks",
                  "tiling": 1}]},
             {"name": "Handle", "position": [0.75, 0, 0.1], "scale": [0.08, 0.08, 0.08], "components": [
                 {"type": "MeshRenderer", "shape": "Sphere", "color": "#E0C040"}]}]}]}]}


def wire_sandbox_map():
    path = os.path.join(CONTENT, "scenes", "TovelHouse.json")
    scene = read(path)
    scene = [n for n in scene if n.get("name") not in ("KillFloor", "Gate")]
    at = next(i for i, n in enumerate(scene) if n.get("template") == "UI/GameHUD")
    scene[at:at] = [{"name": "KillFloor", "position": [0, -40, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [600, 4, 600]}, {"type": "FloorTrigger"}]}, gate()]
    write(path, scene)


if __name__ == "__main__":
    write_objects()
    write_pictures()
    write_icons()
    wire_hud()
    wire_characters()
    wire_cars()
    wire_menus()
    wire_pause()
    wire_sandbox_map()
