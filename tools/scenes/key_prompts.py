#!/usr/bin/env python3
"""Key prompts on the level's HUD buttons: every button that a key or pad button can press (it
carries a ButtonShortcut, or it is a power button whose UIButton sends the action the key sends)
gets a small "Prompt" label in its top-left corner (the right one holds counts), which names that
key or pad button for the device the player used last (ControlPrompt). Run it to put them into
the level scene; running it again changes nothing:

    python3 tools/scenes/key_prompts.py
"""

import json
import pathlib

from key_roles import mark_key_roles
from looks import dress_scene
from make_main_menu import GOLD, image, rect, text

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"


def prompt(action):
    return {"name": "Prompt", "components": [
        rect((0, 1), pivot=(0, 1), size=(44, 24), pos=(2, -2)),
        image([0, 0, 0, 0.55], False),
        {"type": "ControlPrompt", "fields": {"action": action, "label": {"ref": "Text"}}}],
        "children": [{"name": "Text", "components": [
            rect((0, 0), (1, 1), size=(-4, -2)), text("", 18, GOLD, fit=True)]}]}


# The power buttons whose own UIButton sends its action (the dash, the rope): their keys send
# the same action straight to the fighter, so they carry no ButtonShortcut but want a prompt. The
# fight's buttons step aside while keys play and need none.
ACTION_BUTTON_GROUPS = {"Powers"}


def prompted_action(node, in_group):
    for component in node.get("components", []):
        fields = component.get("fields", {})
        if component.get("type") == "ButtonShortcut":
            return fields.get("action", "")
        if component.get("type") == "UIButton" and in_group and fields.get("actionDown"):
            return fields["actionDown"]
    return None


def add_prompts(node, in_group=False):
    action = prompted_action(node, in_group)
    if action is not None:
        node["children"] = [c for c in node.get("children", [])
                            if c.get("name") != "Prompt"] + [prompt(action)]
    for child in node.get("children", []):
        add_prompts(child, in_group or node.get("name") in ACTION_BUTTON_GROUPS)


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    for root in scene["objects"]:
        add_prompts(root)
    mark_key_roles(scene)
    dress_scene(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
