#!/usr/bin/env python3
"""Puts a pictogram from content/icons/ui/ (tools/make-button-icons.py) on the main menu's buttons
and on the buttons of the vehicle control panels of the match HUD.

- A main-menu button keeps its look but becomes a copy of UI/Menus/IconMenuButton, the menu button
  without a text of its own (written here from UI/Menus/MenuButton); its label moves into a child
  "Label" to the right of a child "Icon" at its left end.
- A vehicle panel's button shows its icon in the middle and its label in a strip along the bottom,
  as the HUD's on-foot buttons do; the steering arrows show only their icon, a wide button its
  icon at the left of its label.
Icons and labels take no presses, so the buttons still take every press on them. Running it
again changes nothing. Run it after tools/make-vehicle-panels.py, which rebuilds three of the panels.

    python3 tools/make-icon-buttons.py
"""

import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
_spec = importlib.util.spec_from_file_location("make_vehicle_panels", os.path.join(HERE, "make-vehicle-panels.py"))
_panels = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_panels)
find = _panels.find
MENU = os.path.join(ROOT, "content", "templates", "UI", "Menus", "MainMenuScreen.json")
HUD = os.path.join(ROOT, "content", "templates", "UI", "GameHUD.json")
MENU_BUTTON = os.path.join(ROOT, "content", "templates", "UI", "Menus", "MenuButton.json")
ICON_MENU_BUTTON = os.path.join(ROOT, "content", "templates", "UI", "Menus", "IconMenuButton.json")
TEXT_PARTS = ("Text", "LocalizedLabel")

MENU_ICONS = {
    "TeamFightButton": "Players", "BattleRoyaleButton": "Crown", "BattleGrdButton": "Grenade",
    "RPGBattleButton": "Rocket", "ZombieApocalypseButton": "Skull", "ShopButton": "Cart",
    "GamblingButton": "Wheel", "SettingsButton": "Gear", "CreditsButton": "Info", "ChannelButton": "Play",
    "CommunityButton": "Chat", "RateButton": "Star", "MultiplayerButton": "Globe",
    "ZombieMultiplayerButton": "Skull", "OfflineFightButton": "Fire",
}

# The row of three small buttons under the settings takes the row's whole width, with narrower
# gaps, so that "Сообщество" fits beside its icon: x of each button's right edge, and their width.
SMALL_ROW = {"ChannelButton": -286, "CommunityButton": -151, "RateButton": -16}
SMALL_WIDTH = 130

# By panel, then button; the label keys the panels already have stay.
PANEL_ICONS = {
    "CarControlsPanel": {"LeftButton": "Left", "RightButton": "Right", "BrakeButton": "Brake", "GasButton": "Gas",
                         "FireButton": "Fire", "LeaveButton": "Exit"},
    "HorseControlsPanel": {"LeftButton": "Left", "RightButton": "Right", "BrakeButton": "Down", "GasButton": "Up",
                           "LeaveButton": "Exit"},
    "PlaneControlsPanel": {"EngineUpButton": "Up", "EngineDownButton": "Down", "FireButton": "Fire",
                           "LeaveButton": "Exit"},
    "HeliControlsPanel": {"EngineUpButton": "Up", "EngineDownButton": "Down", "FireButton": "Fire",
                          "LeaveButton": "Exit"},
}


def component(node, kind):
    return next((c for c in node.get("components", []) if c.get("type") == kind), None)


def rect(anchor_min, anchor_max, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": [0.5, 0.5], "anchoredPosition": [round(v, 1) for v in position],
            "sizeDelta": [round(v, 1) for v in size]}


def icon(name, placement):
    return {"name": "Icon", "components": [
        placement, {"type": "Image", "sprite": f"icons/ui/{name}.png", "color": "#FFFFFF", "raycastTarget": False}]}


def label(placement, key, size):
    return {"name": "Label", "components": [
        placement,
        {"type": "Text", "fontSize": size, "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": False,
         "fontStyle": "Bold"},
        {"type": "LocalizedLabel", "localizationKey": key}]}


def replace_children(node, *children):
    names = {c["name"] for c in children}
    node["children"] = [c for c in node.get("children", []) if c.get("name") not in names | {"Icon", "Label"}]
    node["children"] += list(children)


def icon_menu_button():
    """The menu button with no text: its copies carry their label in a child beside the icon."""
    with open(MENU_BUTTON, encoding="utf-8") as f:
        button = json.load(f)
    button["name"] = "IconMenuButton"
    button["components"] = [c for c in button["components"] if c["type"] not in TEXT_PARTS]
    return button


def dress_menu_button(button, icon_name, default_font):
    placement = component(button, "RectTransform")
    if button["name"] in SMALL_ROW:
        placement["anchoredPosition"][0] = SMALL_ROW[button["name"]]
        placement["sizeDelta"][0] = SMALL_WIDTH
    width, height = placement["sizeDelta"]
    old = find(button, "Label") or button
    key = component(old, "LocalizedLabel")["localizationKey"]
    font = (component(old, "Text") or {}).get("fontSize", default_font)
    button["template"] = "UI/Menus/IconMenuButton"
    button["components"] = [c for c in button["components"] if c["type"] not in TEXT_PARTS]
    # A short button gives its label more of its width.
    short = width < 3 * height
    side = height * (0.44 if short else 0.62)
    room = height * (0.56 if short else 0.95)
    gap = 4 if short else 8
    replace_children(button,
                     icon(icon_name, rect((0, 0.5), (0, 0.5), (room * 0.55, 0), (side, side))),
                     label(rect((0, 0), (1, 1), ((room - gap) / 2, 0), (-(room + gap), 0)), key, font))


def dress_panel_button(button, icon_name):
    width, height = component(button, "RectTransform")["sizeDelta"]
    old = find(button, "Label")
    key = component(old, "LocalizedLabel")["localizationKey"] if old and component(old, "LocalizedLabel") else None
    font = component(old, "Text")["fontSize"] if old else 24
    if key is None:
        side = min(width, height) * 0.55
        replace_children(button, icon(icon_name, rect((0.5, 0.5), (0.5, 0.5), (0, 0), (side, side))))
    elif width >= 1.8 * height:
        side = height * 0.6
        replace_children(button,
                         icon(icon_name, rect((0, 0.5), (0, 0.5), (height * 0.5, 0), (side, side))),
                         label(rect((0, 0), (1, 1), ((height - 8) / 2, 0), (-(height + 8), 0)), key, min(font, 22)))
    else:
        side = min(width, height) * 0.5
        replace_children(button,
                         icon(icon_name, rect((0.5, 0.5), (0.5, 0.5), (0, height * 0.12), (side, side))),
                         label(rect((0, 0), (1, 0.3), (0, 4), (-8, 0)), key, min(font, 22)))


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    plain = icon_menu_button()
    write_json(ICON_MENU_BUTTON, plain)
    with open(MENU_BUTTON, encoding="utf-8") as f:
        default_font = component(json.load(f), "Text").get("fontSize", 28)
    with open(MENU, encoding="utf-8") as f:
        menu = json.load(f)
    for name, icon_name in MENU_ICONS.items():
        dress_menu_button(find(menu, name), icon_name, default_font)
    write_json(MENU, menu)
    with open(HUD, encoding="utf-8") as f:
        hud = json.load(f)
    for panel_name, buttons in PANEL_ICONS.items():
        panel = find(hud, panel_name)
        for name, icon_name in buttons.items():
            dress_panel_button(find(panel, name), icon_name)
    write_json(HUD, hud)
    print(f"icons on {len(MENU_ICONS)} menu buttons and {sum(map(len, PANEL_ICONS.values()))} panel buttons")


if __name__ == "__main__":
    main()
