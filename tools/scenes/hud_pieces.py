#!/usr/bin/env python3
"""The level HUD's pieces around the fight: the fighter's portrait and name beside the health
bar (Ingame_Player_Image_Name), the medic kit and power strike buttons in the top row beside
pause (the right side below them belongs to the fight's buttons), the enemy's bar under the
timer, the walk-on hint above the fight's buttons, and on the pause panel RESTART and HELP
beside HOME, with the help panel that shows what each control does. Run it to put them into
the level scene; running it again changes nothing:

    python3 tools/scenes/hud_pieces.py
"""

import json
import pathlib

from control_sets import BUTTONS, SETS, SWAP
from fighters import FIGHTERS
from key_roles import mark_key_roles
from make_main_menu import BUTTON_DARK, GOLD, PANEL, fill, image, rect, text, word

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
PORTRAITS = "ui/portraits/fighter_{}.png"
# Left of the portrait the health bar and the coins start here.
BAR_LEFT = 124
# The help panel's rows: the stick, then the fighting set's buttons and its swap.
HELP_STICK = ("touch", "MOVE")
HELP_COLUMNS = 4


def find(node, name):
    return next(c for c in node["children"] if c.get("name") == name)


def component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def place(node, **fields):
    component(node, "UiRect")["fields"].update(
        {k: list(v) if isinstance(v, tuple) else v for k, v in fields.items()})


def hud_call(operation):
    return {"target": {"ref": "/HUD"}, "operation": operation, "argument": "None"}


def portrait():
    return {"name": "Portrait", "components": [
        rect((0, 1), pivot=(0, 1), size=(86, 86), pos=(26, -18)),
        {"type": "UiImage", "fields": {"texture": PORTRAITS.format(1), "raycast_target": False}},
        {"type": "Ingame_Player_Image_Name", "fields": {
            "Players_Images": [""] + [PORTRAITS.format(no) for no in range(1, len(FIGHTERS) + 1)],
            "Players_Names": [""] + [f["name"] for f in FIGHTERS],
            "Player_Name_Text": {"ref": "/HUD/IngamePanel/HealthBar/Name"}}}]}


def bar_name():
    """The fighter's name, written over the left end of the health bar."""
    return {"name": "Name", "components": [
        rect((0, 0), (1, 1), size=(-16, 0), pos=(0, 0)),
        text("", 18, [1, 1, 1, 0.95], align="MiddleLeft")]}


def help_cell(index, icon, caption):
    column, row = index % HELP_COLUMNS, index // HELP_COLUMNS
    return {"name": f"Row{index}", "components": [
        rect((0.5, 1), pivot=(0.5, 1), size=(200, 64),
             pos=(-315 + column * 210, -110 - row * 70))],
        "children": [
            {"name": "Disc", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(56, 56), pos=(0, 0)),
                {"type": "UiImage", "fields": {"texture": "ui/hud/disc.png",
                                               "color": [0.25, 0.28, 0.36, 1],
                                               "raycast_target": False}}],
             "children": [{"name": "Icon", "components": [
                 fill(), {"type": "UiIcon", "fields": {"icon": icon, "size": 30}}]}]},
            {"name": "Caption", "components": [
                rect((0, 0), (1, 1), size=(-66, 0), pos=(33, 0)),
                text(caption, 18, align="MiddleLeft", fit=True),
                {"type": "Langauge_Changer_UI_Text"}]}]}


def help_panel():
    rows = [HELP_STICK] + [(BUTTONS[b][2], BUTTONS[b][3]) for b in SETS["FightingControls"]]
    rows.append(SWAP["FightingControls"])
    cells = [help_cell(i, icon, caption) for i, (icon, caption) in enumerate(rows)]
    back = {"name": "BackButton", "components": [
        rect((0.5, 0), pivot=(0.5, 0), size=(240, 64), pos=(0, 24)), image(BUTTON_DARK, True),
        {"type": "UiButton", "fields": {"on_click": [hud_call("resume_help")], "cancel": True}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), size=(-16, -8)), text("BACK", 28, fit=True), word("back")]}]}
    card = {"name": "Card", "components": [rect(size=(880, 560)), image(PANEL, True)],
            "children": [
                {"name": "Title", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(700, 64), pos=(0, -24)),
                    text("HELP", 44, GOLD), {"type": "Langauge_Changer_UI_Text"}]},
                *cells, back]}
    return {"name": "HelpPanel", "active": False,
            "components": [fill(), image([0, 0, 0, 0.7], True)], "children": [card]}


def corner_button(name, caption, operation, corner):
    """A small button in a lower corner of the pause card (LAYOUT holds the other one)."""
    return {"name": name, "components": [
        rect(corner, pivot=corner, size=(130, 44), pos=(12 if corner[0] == 0 else -12, 12)),
        image(BUTTON_DARK, True), {"type": "UiButton", "fields": {"on_click": [hud_call(operation)]}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), size=(-10, -6)), text(caption, 22, fit=True),
            {"type": "Langauge_Changer_UI_Text"}]}]}


def restart_button(home):
    """RESTART beside HOME, both half as wide as RESUME above them."""
    restart = json.loads(json.dumps(home))
    restart["name"] = "RestartButton"
    place(restart, size_delta=(154, 80), anchored_position=(-83, -180))
    component(restart, "UiImage")["fields"]["color"] = [0.82, 0.42, 0.12, 1]
    component(restart, "UiButton")["fields"]["on_click"] = [hud_call("restart_btn_pressed")]
    label = find(restart, "Label")
    component(label, "UiText")["fields"].update(text="RESTART", best_fit=True, min_size=12,
                                                max_size=30, wrap=False)
    component(label, "Language_Changer")["fields"]["word_text_is"] = "restart"
    return restart


def put_pause_buttons(hud):
    inside = find(find(find(hud, "PausePanel"), "Card"), "Inside")
    kids = [c for c in inside["children"] if c["name"] != "RestartButton"]
    home = find(inside, "HomeButton")
    place(home, size_delta=(154, 80), anchored_position=(83, -180))
    home_label = component(find(home, "Label"), "UiText")["fields"]
    home_label.update(best_fit=True, min_size=12, max_size=30, wrap=False)
    kids.insert(kids.index(home), restart_button(home))
    inside["children"] = kids
    card = find(find(hud, "PausePanel"), "Card")
    card["children"] = [c for c in card["children"] if c["name"] != "HelpButton"]
    card["children"].append(corner_button("HelpButton", "HELP", "open_help_panel", (0, 0)))


# On an upright phone the top edge is too narrow for the bars and the clock between the health
# bar and the buttons on the right. There the level's progress runs under the coins, the clock
# sits right of the power buttons, and the enemy's and the boss's bars sit low, above the bottom
# row of buttons, clear of the power buttons. Anchors as fractions of the upright canvas (720 by
# 1280) that put them there.
UPRIGHT_ANCHORS = {"LevelBar": (0.5, 0.93125), "Timer": (0.79, 0.939),
                   "EnemyBar": (0.5, 0.297), "BossBar": (0.5, 0.28)}


def put_upright_places(panel):
    for name, anchor in UPRIGHT_ANCHORS.items():
        node = find(panel, name)
        node["components"] = [c for c in node["components"] if c["type"] != "UiTallAnchors"]
        node["components"].insert(1, {"type": "UiTallAnchors", "fields": {
            "tall_anchor_min": list(anchor), "tall_anchor_max": list(anchor)}})


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    panel = find(hud, "IngamePanel")

    panel["children"] = [c for c in panel["children"] if c["name"] != "Portrait"]
    panel["children"].insert(0, portrait())
    health = find(panel, "HealthBar")
    place(health, size_delta=(290, 28), anchored_position=(BAR_LEFT, -30))
    health["children"] = [c for c in health["children"] if c["name"] != "Name"] + [bar_name()]
    place(find(panel, "Coins"), anchored_position=(BAR_LEFT, -70))

    place(find(panel, "PauseButton"), size_delta=(76, 76), anchored_position=(-26, -22))
    place(find(panel, "MedicButton"), size_delta=(80, 80), anchored_position=(-152, -60))
    place(find(panel, "PowerButton"), size_delta=(80, 80), anchored_position=(-248, -60))
    place(find(panel, "EnemyBar"), anchor_min=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1),
          anchored_position=(0, -118))
    # The enemy's name above its bar, large enough to read on a phone.
    enemy_name = find(find(panel, "EnemyBar"), "Name")
    place(enemy_name, size_delta=(0, 26), anchored_position=(0, 6))
    component(enemy_name, "UiText")["fields"]["font_size"] = 20
    place(find(panel, "Hand"), anchor_min=(1, 0.46), anchor_max=(1, 0.46),
          anchored_position=(-520, 200))
    # Narrow enough to pass between the power buttons and the upper rows of fight buttons.
    # Its name is written on the bar, which keeps it off the enemy's bar above.
    boss = find(panel, "BossBar")
    place(boss, size_delta=(440, 30))
    place(find(boss, "Label"), anchor_min=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5),
          size_delta=(-12, 0), anchored_position=(0, 0))
    component(find(boss, "Label"), "UiText")["fields"]["color"] = [1, 1, 1, 1]
    put_upright_places(panel)

    put_pause_buttons(hud)
    hud["children"] = [c for c in hud["children"] if c.get("name") != "HelpPanel"]
    at = next(i for i, c in enumerate(hud["children"]) if c.get("name") == "PausePanel")
    hud["children"].insert(at + 1, help_panel())
    component(hud, "IngameGui")["fields"]["help_panel"] = {"ref": "HelpPanel"}
    mark_key_roles(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
