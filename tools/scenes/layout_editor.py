#!/usr/bin/env python3
"""The touch layout editor of the level scene: the TouchControlsLayout component on the
on-screen controls, its overlay (a dimmed screen and a bar of size, opacity, reset and done
buttons) over the HUD, and the LAYOUT button in the corner of the pause panel's card. Run it to
put them into the level scene; running it again changes nothing:

    python3 tools/scenes/layout_editor.py
"""

import json
import pathlib

from control_sets import SETS
from key_roles import mark_key_roles
from looks import dress_scene
from make_main_menu import BUTTON, BUTTON_DARK, GOLD, PANEL, fill, image, rect, text

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
CONTROLS = "/HUD/IngamePanel/Controls"
# The stick's zone and every button of every control set, the swaps too.
MOVABLE = ["StickArea"] + [f"{group}/{name}" for group, names in SETS.items()
                           for name in names + ["Swap"]]


def call(operation, target=CONTROLS):
    return {"target": {"ref": target}, "operation": operation, "argument": "None"}


def bar_button(name, caption, operation, x, width=150, color=BUTTON_DARK):
    return {"name": name, "components": [
        rect((0.5, 0), pivot=(0.5, 0), size=(width, 56), pos=(x, 14)), image(color, True),
        {"type": "UiButton", "fields": {"on_click": [call(operation)]}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), size=(-12, -6)), text(caption, 22, fit=True)]}]}


def editor_overlay():
    return {"name": "LayoutEditor", "active": False, "components": [
        fill(), image([0, 0, 0, 0.35], True)],
        "children": [{"name": "Bar", "components": [
            rect((0.5, 1), pivot=(0.5, 1), size=(1060, 170), pos=(0, -12)), image(PANEL, True)],
            "children": [
                {"name": "Title", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(900, 44), pos=(0, -8)),
                    text("MOVE THE CONTROLS", 30, GOLD)]},
                {"name": "Status", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(900, 36), pos=(0, -54)),
                    text("", 22, fit=True)]},
                bar_button("SizeDown", "SIZE -", "size_down", -440),
                bar_button("SizeUp", "SIZE +", "size_up", -280),
                bar_button("OpacityDown", "OPACITY -", "opacity_down", -110, 170),
                bar_button("OpacityUp", "OPACITY +", "opacity_up", 70, 170),
                bar_button("ResetButton", "RESET", "reset_layout", 240, 140, BUTTON),
                bar_button("DoneButton", "DONE", "close_layout_editor", 410, 160, BUTTON)]}]}


def layout_button():
    # In the card's lower right corner, clear of the title and of the HOME button.
    return {"name": "LayoutButton", "components": [
        rect((1, 0), pivot=(1, 0), size=(130, 44), pos=(-12, 12)), image(BUTTON_DARK, True),
        {"type": "UiButton", "fields": {"on_click": [call("open_layout_editor")]}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), size=(-10, -6)), text("LAYOUT", 22, fit=True)]}]}


def find(node, name):
    return next(c for c in node["children"] if c.get("name") == name)


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    controls = find(find(hud, "IngamePanel"), "Controls")
    controls["components"] = [c for c in controls["components"]
                              if c["type"] != "TouchControlsLayout"]
    present = {f"{g['name']}/{c['name']}" for g in controls["children"]
               for c in g.get("children", [])} | {c["name"] for c in controls["children"]}
    controls["components"].append({"type": "TouchControlsLayout", "fields": {
        "controls": [{"ref": m} for m in MOVABLE if m in present],
        "editor": {"ref": "/HUD/LayoutEditor"}, "return_panel": {"ref": "/HUD/PausePanel"},
        "status": {"ref": "/HUD/LayoutEditor/Bar/Status"}}})
    hud["children"] = [c for c in hud["children"] if c.get("name") != "LayoutEditor"]
    at = next(i for i, c in enumerate(hud["children"]) if c.get("name") == "IngamePanel")
    hud["children"].insert(at + 1, editor_overlay())
    card = find(find(hud, "PausePanel"), "Card")
    card["children"] = [c for c in card["children"] if c.get("name") != "LayoutButton"]
    card["children"].append(layout_button())
    mark_key_roles(scene)
    dress_scene(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
