#!/usr/bin/env python3
"""The level's on-screen touch controls: the floating stick's zone on the left and one set of
round action buttons per level type on the right, each button an icon over a short word:

- FightingControls, shown when play starts: punch, kick, jump, block, run, the one-button
  attack, the grab opener, the grab chain, the magic kick, the three extra kicks, the two
  running strikes, and the swap to the baseball bat;
- ShootingControls, shown once a gun is drawn: fire (repeats while held), a bullet counter, a
  reload button that shows when the clip is empty, and the fighting basics;
- SwordControls, shown while the sword power is out: the sword swing and the basics;
- BaseBallBatControls, swapped in and out with the fists by SwitchControls: the bat swing,
  the basics and the swap back.

A button that two sets share has one name and one place in both, so the touch layout editor
moves it in both. Grabs and special moves hide the action buttons (IngameGui's
UI_Buttons_Game) except the grab opener, which beats the held enemy, and jump and block, which
let go. Run it to put the controls into the level scene; running it again changes nothing:

    python3 tools/scenes/control_sets.py

Then run layout_editor.py, hud_icons.py, key_prompts.py and key_roles.py.
"""

import json
import pathlib

from key_roles import mark_key_roles
from make_main_menu import rect, text

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
CONTROLS = "/HUD/IngamePanel/Controls"
DISC = "ui/hud/disc.png"
RING = "ui/hud/ring.png"

# The button's look while a finger holds it.
PRESSED_SCALE = 0.9
PRESSED_BRIGHTNESS = 0.72

RED = [0.86, 0.24, 0.2, 0.8]
BLUE = [0.2, 0.45, 0.88, 0.8]
GREEN = [0.22, 0.68, 0.32, 0.8]
STEEL = [0.45, 0.5, 0.58, 0.8]
AMBER = [0.9, 0.62, 0.12, 0.8]
PURPLE = [0.56, 0.3, 0.8, 0.8]
TEAL = [0.1, 0.6, 0.62, 0.8]
ORANGE = [0.95, 0.45, 0.1, 0.85]
DARK = [0.12, 0.13, 0.18, 0.8]

# Buttons by name: action sent when touched, action sent when let go, icon, word, diameter,
# centre and the height it hangs from. The floor of the street, where the fight and its pickups
# are, crosses the screen between about a fifth and two fifths of its height, so the buttons
# keep out of that band: the basics stand in a row along the bottom edge, the big punch in the
# corner under the thumb, and the grabs, the magic kick, the extra kicks and the running strikes
# in two rows hanging from `UPPER` of the screen's height. Centres are canvas units from the
# lower right corner (the bottom row) or from the right edge at that height (the upper rows).
BOTTOM, UPPER = 0, 0.46
# On an upright phone the fighter fills the narrow screen's middle, up to a little over half its
# height, so the upper rows hang higher there: above his head and under the power buttons.
UPPER_TALL = 0.565
BUTTONS = {
    "Punch": ("Punch", "", "punch", "PUNCH", 116, (-80, 76), RED, BOTTOM),
    "Kick": ("Kick", "", "kick", "KICK", 100, (-206, 66), BLUE, BOTTOM),
    "Jump": ("Jump", "", "jump_up", "JUMP", 100, (-324, 68), GREEN, BOTTOM),
    "Defend": ("Defend", "Defend", "shield", "BLOCK", 96, (-434, 66), STEEL, BOTTOM),
    "Run": ("Run", "", "run", "RUN", 80, (-536, 58), AMBER, BOTTOM),
    "Auto": ("AllinOne", "", "combo", "AUTO", 88, (-76, 54), ORANGE, UPPER),
    "Grab": ("GrabCombo", "", "grab", "GRAB", 80, (-176, 50), PURPLE, UPPER),
    "Hold": ("GRABCOMBO", "", "grab_chain", "HOLD", 80, (-268, 50), PURPLE, UPPER),
    "MagicKick": ("MAGICKICK", "", "magic_kick", "MAGIC KICK", 80, (-360, 50), PURPLE, UPPER),
    "SideKick": ("NewKick", "", "kick", "SIDE KICK", 68, (-90, 148), TEAL, UPPER),
    "HighKick": ("NewKick1", "", "high_kick", "HIGH KICK", 68, (-170, 148), TEAL, UPPER),
    "SpinKick": ("NewKick2", "", "spin_kick", "SPIN KICK", 68, (-250, 148), TEAL, UPPER),
    "RunPunch": ("runpunch", "", "run_punch", "RUN PUNCH", 68, (-330, 148), AMBER, UPPER),
    "RunKick": ("runKick1", "", "run_kick", "RUN KICK", 68, (-410, 148), AMBER, UPPER),
    "Fire": ("Fire", "", "shoot", "FIRE", 112, (-86, 62), ORANGE, UPPER),
    "Reload": ("", "", "reload", "RELOAD", 80, (-200, 54), DARK, UPPER),
    "Slash": ("AllinOne_Sword", "", "sword", "SLASH", 116, (-80, 76), STEEL, BOTTOM),
    "Swing": ("AllinOne_BaseBallBat", "", "bat", "SWING", 116, (-80, 76), AMBER, BOTTOM),
}
BASICS = ["Kick", "Defend", "Jump", "Run"]
SETS = {
    "FightingControls": ["Punch"] + BASICS + ["Auto", "Grab", "Hold", "MagicKick", "SideKick",
                                              "HighKick", "SpinKick", "RunPunch", "RunKick"],
    "ShootingControls": ["Punch"] + BASICS + ["Fire", "Reload"],
    "SwordControls": ["Slash"] + BASICS,
    "BaseBallBatControls": ["Swing"] + BASICS,
}
# The swap between the fists and the bat, in the sets it links.
SWAP = {"FightingControls": ("bat", "BAT"), "BaseBallBatControls": ("punch", "FISTS")}
SWAP_SIZE, SWAP_AT = 60, (-456, 54)  # in the upper rows
# Where a grab leaves buttons up: the opener beats the held enemy, jump and block let go.
KEPT_DURING_GRABS = {"Grab", "Jump", "Defend"}
# The stick's zone: the lower left, left of the fighter, two fifths of the screen wide, up to
# `ZONE_TOP` below the screen's top edge, under the power buttons on every screen's height. The
# stick rests faint in its corner until a thumb lands.
ZONE_WIDTH, ZONE_TOP = 0.4, 372
# Upright, the zone starts above the bottom row of buttons, which then crosses the whole narrow
# screen, and ends below the upper rows.
ZONE_TALL_BOTTOM, ZONE_TALL_TOP = 0.1, 0.8
STICK_AT = (100, 92)
STICK_SIZE = 160


# The smallest discs stand 80 apart in their row: their captions keep inside that pitch.
CAPTION_OVERHANG = 20


def translated_word(value, size, overhang=20):
    """A short caption the language dictionary translates (its key is the English). It may
    reach `overhang` past the disc's width, so two words stay readable on a small button."""
    label = text(value, size, fit=True)
    label["fields"]["min_size"] = 13
    return {"name": "Label", "components": [
        rect((0, 0), (1, 0), pivot=(0.5, 0), size=(overhang, size + 6), pos=(0, 7)),
        label,
        {"type": "Langauge_Changer_UI_Text"}]}


def icon(name, size):
    return {"name": "Icon", "components": [
        rect((0, 0), (1, 1), size=(0, -size * 0.28), pos=(0, size * 0.12)),
        {"type": "UiIcon", "fields": {"icon": name, "size": round(size * 0.46),
                                      "color": [1, 1, 1, 1]}}]}


def disc(color, raycast=True):
    return {"type": "UiImage", "fields": {"texture": DISC, "color": color,
                                          "raycast_target": raycast}}


def pressed_look(calls=()):
    return {"type": "UiButton", "fields": {
        "on_click": list(calls), "navigable": False, "looks": {"pressed": {
            "scale": PRESSED_SCALE, "brightness": PRESSED_BRIGHTNESS}}}}


def tall_anchors(anchor_min, anchor_max=None):
    """Other anchors for the rectangle on a canvas taller than wide."""
    return {"type": "UiTallAnchors", "fields": {"tall_anchor_min": list(anchor_min),
                                                "tall_anchor_max": list(anchor_max or anchor_min)}}


def round_button(name, size, at, color, icon_name, word, components=(), children=(), height=0):
    upright = [tall_anchors((1, UPPER_TALL))] if height == UPPER else []
    return {"name": name, "components": [
        rect((1, height), pivot=(0.5, 0.5), size=(size, size), pos=at), disc(color),
        pressed_look()] + upright + list(components),
        "children": [icon(icon_name, size), translated_word(word, 16 if size < 100 else 18, CAPTION_OVERHANG if size >= 80 else 8)]
        + list(children)}


def action_button(name):
    down, up, icon_name, word, size, at, color, height = BUTTONS[name]
    return round_button(name, size, at, color, icon_name, word,
                        [{"type": "UIButton", "fields": {"actionDown": down, "actionUp": up}}],
                        height=height)


def reload_button():
    _, _, icon_name, word, size, at, color, height = BUTTONS["Reload"]
    button = round_button("Reload", size, at, color, icon_name, word, height=height)
    button["active"] = False  # shown by the HUD when the clip is empty
    button["components"][2]["fields"]["on_click"] = [
        {"target": {"ref": "/HUD"}, "operation": "reload_btn_pressed", "argument": "None"}]
    return button


def bullet_counter():
    """The shots left in the clip, on the fire button's rim."""
    return {"name": "Bullets", "components": [
        rect((0.5, 1), pivot=(0.5, 0.5), size=(92, 32), pos=(0, -6)),
        {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.7], "raycast_target": False}}],
        "children": [
            {"name": "Icon", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(32, 32), pos=(4, 0)),
                {"type": "UiIcon", "fields": {"icon": "shoot", "size": 22,
                                              "color": [1, 0.85, 0.4, 1]}}]},
            {"name": "Count", "components": [
                rect((0, 0), (1, 1), size=(-38, 0), pos=(16, 0)),
                text("0", 22, [1, 0.9, 0.4, 1])]}]}


def swap_button(set_name):
    icon_name, word = SWAP[set_name]
    return round_button("Swap", SWAP_SIZE, SWAP_AT, DARK, icon_name, word, height=UPPER)


def control_set(name):
    children = [reload_button() if b == "Reload" else action_button(b) for b in SETS[name]]
    for button in children:
        if button["name"] == "Fire":
            button["children"].append(bullet_counter())
    if name in SWAP:
        swap = swap_button(name)
        swap["components"][2]["fields"]["on_click"] = [
            {"target": {"ref": CONTROLS}, "operation": "Switch_Controls_BTN", "argument": "None"}]
        children.append(swap)
    return {"name": name, "active": False, "components": [rect((0, 0), (1, 1))],
            "children": children}


def stick_zone():
    """A see-through zone that takes the left thumb's touches; the stick floats inside it."""
    knob = {"name": "Knob", "components": [
        rect((0.5, 0.5), size=(72, 72)), disc([1, 1, 1, 0.12], raycast=False)]}
    stick = {"name": "JoyStick", "tag": "JoyStick", "components": [
        rect((0, 0), pivot=(0.5, 0.5), size=(STICK_SIZE, STICK_SIZE), pos=STICK_AT),
        {"type": "UiImage", "fields": {"texture": RING, "color": [1, 1, 1, 0.12],
                                       "raycast_target": False}},
        {"type": "UIJoystick", "fields": {"handle": {"ref": "Knob"}, "radius": 56}}],
        "children": [knob]}
    return {"name": "StickArea", "components": [
        rect((0, 0), (ZONE_WIDTH, 1), pivot=(0, 0), size=(0, -ZONE_TOP), pos=(0, 0)),
        tall_anchors((0, ZONE_TALL_BOTTOM), (ZONE_WIDTH, ZONE_TALL_TOP)),
        {"type": "UiImage", "fields": {"color": [1, 1, 1, 0], "raycast_target": True}},
        {"type": "Joy_Stick_Handler", "fields": {
            "Joy_Stick_Outer": {"ref": "JoyStick"}, "Joy_Stick_Inner": {"ref": "JoyStick/Knob"}}}],
        "children": [stick]}


def find(node, name):
    return next(c for c in node["children"] if c.get("name") == name)


def component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    controls = find(find(hud, "IngamePanel"), "Controls")
    controls["children"] = [stick_zone()] + [control_set(name) for name in SETS]
    controls["components"] = [c for c in controls["components"] if c["type"] != "SwitchControls"]
    controls["components"].append({"type": "SwitchControls", "fields": {
        "Fight_Controls": {"ref": "FightingControls"},
        "BaseBallBat_Controls": {"ref": "BaseBallBatControls"},
        "Bat": {"template": "hand-bat"}}})

    starter = next(o for o in scene["objects"] if o.get("name") == "LevelStarter")
    fields = component(starter, "game_starter")["fields"]
    for name in SETS:
        fields[name] = {"ref": f"{CONTROLS}/{name}"}
    fields["JoyStick"] = {"ref": f"{CONTROLS}/StickArea/JoyStick"}
    fields["Joy_Stick"] = {"ref": f"{CONTROLS}/StickArea"}

    gui = component(hud, "IngameGui")["fields"]
    gui["UI_Buttons_Game"] = [{"ref": f"IngamePanel/Controls/{name}/{b}"}
                              for name, buttons in SETS.items() for b in buttons
                              if b not in KEPT_DURING_GRABS and b != "Reload"]
    gui["Joy_Stick"] = {"ref": "IngamePanel/Controls/StickArea"}
    # The zone is the stick's only touch surface, so it alone is switched off while reloading.
    gui["Joy_stick"] = {"ref": "IngamePanel/Controls/StickArea"}
    gui.pop("Joy_stick_handle", None)
    gui["bullets"] = {"ref": "IngamePanel/Controls/ShootingControls/Fire/Bullets/Count"}
    gui["reload_btn"] = {"ref": "IngamePanel/Controls/ShootingControls/Reload"}
    mark_key_roles(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
