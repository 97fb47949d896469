#!/usr/bin/env python3
"""Icons on the level HUD's buttons that other generators and the hand-made scene give a text
glyph: pause, the medic kit and the power strike, and the power buttons of
tools/scenes/power_buttons.py. The glyph label under each button (by its path) becomes a UiIcon
of the same place. Run it after power_buttons.py; running it again changes nothing:

    python3 tools/scenes/hud_icons.py
"""

import json
import pathlib

from key_roles import mark_key_roles

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
PANEL = "HUD/IngamePanel"

# The glyph label's path: the icon it shows and the icon's size.
ICONS = {
    "PauseButton/Label": ("pause", 44),
    "MedicButton/Icon": ("medic_kit", 44),
    "PowerButton/Icon": ("power_strike", 44),
    "Powers/PowerKick/Icon": ("dash", 38),
    "Powers/Thunder/Icon": ("thunder", 38),
    "Powers/Freeze/Icon": ("freeze", 38),
    "Powers/Sword/Icon": ("sword", 38),
    "Powers/AirStrike/Icon": ("air_strike", 38),
    "Powers/Rope/Icon": ("rope", 38),
    "Powers/ButtKick/Icon": ("butt_kick", 38),
}


def find_path(scene, path):
    names = path.split("/")
    node = next(o for o in scene["objects"] if o.get("name") == names[0])
    for name in names[1:]:
        node = next(c for c in node.get("children", []) if c.get("name") == name)
    return node


def as_icon(label, icon, size):
    kept = [c for c in label["components"] if c["type"] not in ("UiText", "UiIcon")]
    label["components"] = kept + [{"type": "UiIcon", "fields": {
        "icon": icon, "size": size, "color": [1, 1, 1, 1]}}]


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    for path, (icon, size) in ICONS.items():
        as_icon(find_path(scene, f"{PANEL}/{path}"), icon, size)
    mark_key_roles(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
