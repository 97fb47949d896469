#!/usr/bin/env python3
"""The level HUD's power buttons, top left under the coin counter: the power kick (a dash at the
enemy on screen for one power strike), thunder, freeze (the enemies stand still for 7 s) and
sword (the punch button swings a sword for 12 s) with their cool-down overlays and countdowns,
the air strike, the rope and the butt kick. Each button has a key (and some a
pad button) through the input manager's actions. Run it to put them into the level scene:

    python3 tools/scenes/power_buttons.py

It only replaces its own "Powers" group and the HUD fields that point into it, so the rest of
the scene stays as it is.
"""

import json
import pathlib

from key_roles import write_scene
from make_main_menu import rect, image, text

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
GROUP = "Powers"
BASE = "/HUD/IngamePanel/" + GROUP
SIZE = 88
STEP = 100


# Under the coin counter and the enemy's health bar, above the stick.
TOP = -216


def at(column, row):
    return rect((0, 1), pivot=(0.5, 0.5), size=(SIZE, SIZE),
                pos=(70 + column * STEP, TOP - row * STEP))


def label(value, size=19, name="Label", box=None, color="#ffffff"):
    return {"name": name, "components": [box or rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 26),
                                                     pos=(0, 4)),
                                         text(value, size, color)]}


def icon(name):
    """A glyph of the icon font by its name in config/fonts.json."""
    return {"name": "Icon", "components": [
        rect((0, 0), (1, 1), size=(0, -24), pos=(0, 12)),
        {"type": "UiIcon", "fields": {"icon": name, "size": 44, "color": "#ffffff",
                                      "raycast_target": False}}]}


def on_click(*calls):
    return {"type": "UiButton", "fields": {"on_click": list(calls)}}


def call(target, operation):
    return {"target": {"ref": target}, "operation": operation, "argument": "None"}


def shortcut(action, blocker=None):
    fields = {"action": action}
    if blocker:
        fields["blocker"] = {"ref": blocker}
    return {"type": "ButtonShortcut", "fields": fields}


def overlay():
    """A dark radial fill over a button that takes its touches while the power cools down."""
    return {"name": "Cooldown", "components": [
        rect((0, 0), (1, 1)),
        image([0, 0, 0, 0], False, fill_method="Radial360", fill_amount=0)]}


def badge(name="Badge"):
    return {"name": name, "components": [
        rect((1, 1), pivot=(1, 1), size=(34, 26), pos=(-2, -2)),
        image([0, 0, 0, 0.75])], "children": [
        {"name": "Count", "components": [rect((0, 0), (1, 1)), text("0", 18, [1, 0.9, 0.4, 1])]}]}


# A power's tile: rounded and shaded like the menus' buttons, a lighter rim to lift it off the
# street. Its cool-down sweep stays square; the rounding is small enough to hide under it.
TILE_LOOK = {"corner_radius": 14, "gradient": 0.32, "shadow": 6, "shadow_offset": [0, -3],
             "shadow_color": [0, 0, 0, 0.4], "outline": 2, "outline_color": [1, 1, 1, 0.22]}


def tile(color):
    look = image(color, True)
    look["fields"].update(TILE_LOOK)
    return look


def button(name, column, row, color, icon_name, caption, components, children=()):
    return {"name": name, "components": [at(column, row), tile(color)] + components,
            "children": [icon(icon_name), label(caption)] + list(children)}


def powers():
    kick = button("PowerKick", 0, 0, [0.9, 0.45, 0.1, 0.85], "run", "DASH", [
        {"type": "UIButton", "fields": {"actionDown": "runkick", "actionUp": ""}},
        {"type": "Allow_Power_Punch", "fields": {"Text": {"ref": "Label"}}}])
    thunder = button("Thunder", 1, 0, [0.25, 0.45, 0.95, 0.85], "thunder", "THUNDER", [
        on_click(call(BASE + "/Thunder", "StartPower")),
        {"type": "ExtraPowerController", "fields": {
            "FillImage": {"ref": "Recharge"}, "_TextSec": {"ref": "Label"},
            "InGamePanel": {"ref": "/HUD/IngamePanel"},
            "JoyStickPanel": {"ref": "/HUD/IngamePanel/Controls/StickArea"}}},
        {"type": "ExtraPowerButtonHandler", "fields": {"Text": {"ref": "Label"}}},
        shortcut("Thunder")],
        [{"name": "Recharge", "components": [
            rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 6), pos=(0, 0)),
            image([0.6, 0.85, 1, 1], False, fill_method="Horizontal", fill_amount=1)]}])
    freeze = button("Freeze", 2, 0, [0.35, 0.8, 0.95, 0.85], "freeze", "FREEZE", [
        on_click(call("/HUD", "Refresh_Hurricane")),
        shortcut("Freeze", "Cooldown")],
        [overlay(), {"name": "Timer", "tag": "Time_Controller", "components": [
            rect((0, 0), (1, 1), size=(0, -20), pos=(0, 10)), text("", 34, [1, 1, 0.6, 1]),
            {"type": "time_controller_for_freez", "fields": {"Hurricane_Time": {"ref": "."}}},
            {"type": "EnemyFreeze", "fields": {"Duration": 7}}]}])
    sword = button("Sword", 3, 0, [0.75, 0.75, 0.8, 0.85], "sword", "SWORD", [
        on_click(call("/HUD", "Refresh_Sword")),
        shortcut("SwordPower", "Cooldown")],
        [overlay(), {"name": "Timer", "tag": "Time_Controller_sword", "components": [
            rect((0, 0), (1, 1), size=(0, -20), pos=(0, 10)), text("", 34, [1, 1, 0.6, 1]),
            {"type": "TimeControllerSwordAttack", "fields": {"Hurricane_Time": {"ref": "."}}},
            {"type": "SwordPower", "fields": {
                "Duration": 12, "Sword": {"template": "hand-sword"},
                "Controls": {"ref": "/HUD/IngamePanel/Controls/SwordControls"},
                "Buttons": [{"ref": "/HUD/IngamePanel/Controls/FightingControls/Punch"}]}}]}])
    air = button("AirStrike", 0, 1, [0.4, 0.55, 0.3, 0.85], "air_strike", "AIR", [
        on_click(call("/HUD", "air_strike_pressed")), shortcut("AirStrike")])
    rope = button("Rope", 1, 1, [0.6, 0.45, 0.25, 0.85], "rope", "ROPE", [
        {"type": "UIButton", "fields": {"actionDown": "Fly", "actionUp": "Fly"}}])
    butt = button("ButtKick", 2, 1, [0.85, 0.3, 0.5, 0.85], "butt_kick", "BUTT", [
        on_click(call("/HUD", "butt_kick_pressed")), shortcut("ButtKick")], [badge()])
    return {"name": GROUP, "components": [rect((0, 0), (1, 1))],
            "children": [kick, thunder, freeze, sword, air, rope, butt]}


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    panel = next(c for c in hud["children"] if c["name"] == "IngamePanel")
    kids = [c for c in panel["children"] if c["name"] != GROUP]
    # Under the fighting controls, so that a finger on the stick never lands on a power.
    at_controls = next(i for i, c in enumerate(kids) if c["name"] == "Controls")
    kids.insert(at_controls, powers())
    panel["children"] = kids
    gui = next(c for c in hud["components"] if c["type"] == "IngameGui")
    gui["fields"].update({
        "Hurricane_Refresh_Content": {"ref": f"IngamePanel/{GROUP}/Freeze/Cooldown"},
        "Sword_Refresh_Content": {"ref": f"IngamePanel/{GROUP}/Sword/Cooldown"},
        "Butt_Kick_Text": {"ref": f"IngamePanel/{GROUP}/ButtKick/Badge/Count"},
        "air_strike": {"template": "air_strike_plane"}})
    # The instant power strike's button answers its key too.
    power = next(c for c in panel["children"] if c["name"] == "PowerButton")
    power["components"] = [c for c in power["components"] if c["type"] != "ButtonShortcut"]
    power["components"].append(shortcut("InstantPower"))
    write_scene(LEVEL_SCENE, scene)


if __name__ == "__main__":
    put_into_level_scene()
