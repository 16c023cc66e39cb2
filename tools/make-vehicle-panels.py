#!/usr/bin/env python3
"""Puts the helicopter, plane and horse control panels into the match HUD
(content/templates/UI/GameHUD.json) and links them to the GameWindow. Each panel is rebuilt from
the HUD's own pieces: the aircraft panels take the on-foot joystick as their stick, the horse
panel the car panel's four buttons. Only these three panels and their links change; the rest of
the file stays as it is.

    python3 tools/make-vehicle-panels.py
"""

import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
HUD = os.path.join(ROOT, "content", "templates", "UI", "GameHUD.json")


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def retarget(node, old, new, component_old=None, component_new=None):
    """Every reference into the old panel points into the new one; the bound component too."""
    text = json.dumps(node).replace(f'"{old}', f'"{new}')
    if component_old:
        text = text.replace(f'"{component_old}"', f'"{component_new}"')
    return json.loads(text)


def rect(anchor, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def label(key, size=28):
    return {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": "Text", "fontSize": size, "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": False,
         "fontStyle": "Bold"},
        {"type": "LocalizedLabel", "localizationKey": key}]}


def hold_button(name, panel, component, down, up, key, position, size, color):
    target = {"ref": f"MainUI/{panel}"}
    return {"name": name, "components": [
        rect((1, 0), (1, 0), position, size),
        {"color": color, "raycastTarget": True, "type": "Image", "cornerRadius": 24},
        {"type": "PointerEvents",
         "onPointerDown": [{"target": target, "component": component, "method": down}],
         "onPointerUp": [{"target": target, "component": component, "method": up}]}],
        "children": [label(key)]}


def stick_hint(key):
    return {"name": "StickHint", "components": [
        rect((0, 0), (0.5, 0.5), (210, 330), (360, 40)),
        {"type": "Text", "fontSize": 22, "color": "#FFFFFFCC", "alignment": "MiddleCenter", "raycastTarget": False,
         "fontStyle": "Bold"},
        {"type": "LocalizedLabel", "localizationKey": key}]}


def aircraft_panel(hud, panel, component, up_key, down_key, stick_key):
    joystick = retarget(find(hud, "PlayerControlsPanel/JoystickArea") or find(hud, "JoystickArea"),
                        "MainUI/PlayerControlsPanel", f"MainUI/{panel}")
    fire = hold_button("FireButton", panel, component, "ShootBtnDown", "ShootBtnUp", "hud_fire",
                       (-250, 60), (170, 170), "#C0392BEE")
    leave = copy.deepcopy(find(find(hud, "CarControlsPanel"), "LeaveButton"))
    # Above the fire button: the engine buttons take the right edge's lower half.
    leave["components"][0] = rect((1, 0), (1, 0), (-250, 260), (170, 80))
    return {"name": panel, "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": component, "myJoystick": {"ref": f"MainUI/{panel}/JoystickArea", "component": "JoystickController"},
         "shootBtn": {"ref": f"MainUI/{panel}/FireButton"}}],
        "children": [joystick, stick_hint(stick_key),
                     hold_button("EngineUpButton", panel, component, "OnEngineUpBtnDown", "OnEngineUpBtnUp", up_key,
                                 (-60, 250), (170, 170), "#27AE60EE"),
                     hold_button("EngineDownButton", panel, component, "OnEngineDownBtnDown", "OnEngineDownBtnUp",
                                 down_key, (-60, 60), (170, 170), "#2C7FB8EE"),
                     fire, leave]}


def horse_panel(hud):
    panel = retarget(find(hud, "CarControlsPanel"), "MainUI/CarControlsPanel", "MainUI/HorseControlsPanel",
                     "CarInputController", "HorseInputController")
    panel["name"] = "HorseControlsPanel"
    panel["active"] = False
    for component in panel["components"]:
        if component["type"] == "HorseInputController":
            component.pop("shootBtn", None)
    text = json.dumps(panel).replace('"hud_gas"', '"hud_ride"').replace('"hud_brake"', '"hud_back"')
    panel = json.loads(text)
    # A horse carries no gun.
    panel["children"] = [c for c in panel["children"] if c["name"] != "FireButton"]
    return panel


def place(main_ui, panel):
    children = main_ui["children"]
    for i, child in enumerate(children):
        if child["name"] == panel["name"]:
            children[i] = panel
            return
    after = next(i for i, child in enumerate(children) if child["name"] == "CarControlsPanel")
    children.insert(after + 1, panel)


def main():
    with open(HUD) as f:
        hud = json.load(f)
    main_ui = find(hud, "MainUI")
    panels = [aircraft_panel(hud, "HeliControlsPanel", "HeliInputController", "hud_climb", "hud_sink",
                             "hud_heli_stick"),
              aircraft_panel(hud, "PlaneControlsPanel", "PlaneInputController", "hud_throttle_up",
                             "hud_throttle_down", "hud_plane_stick"),
              horse_panel(hud)]
    for panel in panels:
        place(main_ui, panel)
    window = next(c for c in hud["components"] if c["type"] == "GameWindow")
    for panel in panels:
        window[panel["name"]] = {"ref": f"MainUI/{panel['name']}"}
    with open(HUD, "w") as f:
        json.dump(hud, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("placed", ", ".join(p["name"] for p in panels))


if __name__ == "__main__":
    main()
