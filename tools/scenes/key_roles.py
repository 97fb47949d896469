#!/usr/bin/env python3
"""What keys and gamepads do with the buttons of the shipped scenes, marked on each UiButton by
the operation its click calls:

- "cancel": Escape, Backspace and the gamepad's B or Start press it (back, close, pause,
  resume). Where a panel has one, Escape leaves that panel.
- "navigable": false for the fight's own on-screen buttons: their keys are the fight's (the
  arrows walk, the gamepad's A jumps), so the menu focus never lands on them.

The menu generators call mark_key_roles before they write; run this file to mark the scenes
that are edited by hand:

    python3 tools/scenes/key_roles.py
"""

import json
import pathlib

SCENES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes"

CANCEL_OPERATIONS = {
    # main menu
    "exit_rate",  # the main panel: Escape asks whether to leave (never "close_btn_rate_us": it quits)
    "back_of_settings_panel", "back_of_level_selection_pressed",
    "back_pressed", "ok_pressed", "back_pressed_character", "back_of_weapon_selection",
    "language_back_pressed", "no_exit_pressed", "rate_us_clossed", "close_more_games",
    "close_custom_ad", "close_controls", "close_layout_editor",
    "UI_Close_btn",  # the publisher's interstitial
    "close_exit_prompt",  # the exit prompt's X: back to the menu, nothing quits
    # level
    "game_pause", "resume_pressed", "back_of_store_ingame", "info_close_btn",
    "share_close_btn", "ok_pressed_doubled", "ok_pressed_share_added_coins",
    "rank_reward_show_back",
}

FIGHT_OPERATIONS = {
    "game_pause", "medic_presssed", "intant_power_btn_pressed", "use_Butt_Kick",
    "butt_kick_pressed", "thunder_pressed", "sword_pressed", "freeze_pressed",
    "air_strike_pressed", "Refresh_Hurricane", "Refresh_Sword", "StartPower",
    "AllowPowerPunch", "power_punch_pressed",
}


def mark_key_roles(node):
    """Marks every UiButton below `node` (a scene, an object or a list of objects)."""
    if isinstance(node, list):
        for item in node:
            mark_key_roles(item)
        return
    if not isinstance(node, dict):
        return
    for component in node.get("components", []):
        if component.get("type") != "UiButton":
            continue
        fields = component.setdefault("fields", {})
        operations = {c.get("operation") for c in fields.get("on_click", [])}
        if operations & CANCEL_OPERATIONS:
            fields["cancel"] = True
        if operations & FIGHT_OPERATIONS:
            fields["navigable"] = False
    for key in ("objects", "children"):
        mark_key_roles(node.get(key, []))


def scene_text(scene):
    """`scene` marked, dressed in the game's looks (looks.py) and written out the way every
    scene generator writes its scene."""
    from looks import dress_scene  # the looks of the level scene build on the key roles
    from translated_labels import translate_labels
    mark_key_roles(scene)
    dress_scene(scene)
    translate_labels(scene)
    return json.dumps(scene, ensure_ascii=False, indent=1) + "\n"


def write_scene(path, scene):
    path.write_text(scene_text(scene), encoding="utf-8")
    print(f"wrote {path}")


def mark_scene_file(path):
    text = path.read_text(encoding="utf-8")
    out = scene_text(json.loads(text))
    if out != text:
        path.write_text(out, encoding="utf-8")
        print(f"marked {path}")


if __name__ == "__main__":
    for name in ("1.json", "main_menu.json", "preloading.json"):
        mark_scene_file(SCENES / name)
