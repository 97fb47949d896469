#!/usr/bin/env python3
"""How every fighting unit looks: the mannequin fields (build, skin, hair, clothes and outfit)
of the three fighters (the table in fighters.py, written to their templates; fighters.py writes
more than these, this writes only the looks) and of the four
enemy kinds (written into their templates in place, the rest of each file as it is). Each kind
has its own silhouette at a glance: the brawler a biker in a leather jacket and bandana, the
kicker a tracksuit and a cap, the knife thrower a hoodie-yellow top under a beanie, the boss a
suit with dark glasses and a beard. Run it again after changing a look:

    python3 tools/scenes/unit_looks.py
"""

import json
import pathlib
import re

from fighters import FIGHTERS, TEMPLATES, fighter_template, write

ENEMIES = {
    "enemy_brawler": {
        "height": 1.9, "build": 1.35, "skin_color": [0.78, 0.58, 0.44],
        "shirt_color": [0.86, 0.84, 0.8], "jacket_color": [0.2, 0.13, 0.09, 1],
        "pants_color": [0.2, 0.24, 0.34], "shoe_color": [0.1, 0.08, 0.07],
        "hair_color": [0.22, 0.14, 0.08], "beard": True,
        "headwear": "Bandana", "headwear_color": [0.72, 0.1, 0.08, 1]},
    "enemy_kicker": {
        "height": 1.78, "build": 0.82, "skin_color": [0.93, 0.76, 0.6],
        "shirt_color": [0.95, 0.95, 0.92], "jacket_color": [0.12, 0.5, 0.24, 1],
        "long_sleeves": True, "pants_color": [0.12, 0.45, 0.22], "shoe_color": [0.92, 0.92, 0.9],
        "hair": "Short", "hair_color": [0.75, 0.6, 0.3],
        "headwear": "Cap", "headwear_color": [0.95, 0.95, 0.92, 1]},
    "enemy_knife_thrower": {
        "height": 1.74, "build": 0.95, "skin_color": [0.62, 0.44, 0.32],
        "shirt_color": [0.92, 0.76, 0.12], "long_sleeves": True,
        "pants_color": [0.28, 0.3, 0.34], "shoe_color": [0.3, 0.18, 0.1],
        "glove_color": [0.08, 0.08, 0.08, 1],
        "headwear": "Beanie", "headwear_color": [0.1, 0.1, 0.12, 1]},
    "enemy_boss": {
        "height": 2.15, "build": 1.3, "skin_color": [0.5, 0.35, 0.26],
        "shirt_color": [0.62, 0.08, 0.1], "jacket_color": [0.06, 0.06, 0.07, 1],
        "long_sleeves": True, "pants_color": [0.07, 0.07, 0.08], "shoe_color": [0.05, 0.05, 0.05],
        "hair_color": [0.08, 0.06, 0.05], "beard": True, "glasses": True},
}


def mannequin_fields_span(text):
    """Where the MannequinBuilder's fields object lies in a template's text."""
    at = text.index('"type": "MannequinBuilder"')
    start = text.index("{", text.index('"fields"', at))
    depth = 0
    for i in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        if depth == 0:
            return start, i + 1
    raise ValueError("unbalanced fields")


def put_enemy_look(name, look):
    path = TEMPLATES / "enemies" / f"{name}.json"
    text = path.read_text(encoding="utf-8")
    start, end = mannequin_fields_span(text)
    indent = re.search(r"\n( *)\"fields\"", text[:start][-200:]).group(1)
    block = json.dumps(look, indent=1).replace("\n", "\n" + indent)
    text = text[:start] + block + text[end:]
    json.loads(text)
    path.write_text(text, encoding="utf-8")
    print(f"wrote {path.relative_to(TEMPLATES.parent.parent)}")


def main():
    for no in range(1, len(FIGHTERS) + 1):
        write(TEMPLATES / f"fighter_{no}.json", fighter_template(no))
    for name, look in ENEMIES.items():
        put_enemy_look(name, look)


if __name__ == "__main__":
    main()
