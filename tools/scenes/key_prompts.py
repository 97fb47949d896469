#!/usr/bin/env python3
"""Key prompts on the level's HUD buttons: every button that a key or pad button can press (it
carries a ButtonShortcut) gets a small "Prompt" label in its top-left corner (the right one holds counts), which names that
key or pad button for the device the player used last (ControlPrompt). Run it to put them into
the level scene; running it again changes nothing:

    python3 tools/scenes/key_prompts.py
"""

import json
import pathlib

from key_roles import mark_key_roles
from looks import dress_looks
from make_main_menu import GOLD, image, rect, text

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"


def prompt(action):
    return {"name": "Prompt", "components": [
        rect((0, 1), pivot=(0, 1), size=(44, 24), pos=(2, -2)),
        image([0, 0, 0, 0.55], False),
        {"type": "ControlPrompt", "fields": {"action": action, "label": {"ref": "Text"}}}],
        "children": [{"name": "Text", "components": [
            rect((0, 0), (1, 1), size=(-4, -2)), text("", 16, GOLD, fit=True)]}]}


def add_prompts(node):
    for component in node.get("components", []):
        if component.get("type") == "ButtonShortcut":
            action = component.get("fields", {}).get("action", "")
            node["children"] = [c for c in node.get("children", [])
                                if c.get("name") != "Prompt"] + [prompt(action)]
    for child in node.get("children", []):
        add_prompts(child)


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    for root in scene["objects"]:
        add_prompts(root)
    mark_key_roles(scene)
    dress_looks(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
