#!/usr/bin/env python3
"""The level scene's pop-ups and its banner rules: the words of the win panel's offers (the
doubling by a video, the share reward), of the doubling and rank pop-ups and of the
enjoy-the-game question, each looked up in the chosen language; room around the pause panel's
ENABLE / DISABLE labels, which otherwise run into each other; and which HUD panels keep the
publisher's banner strip (shown over the pause and result panels, hidden during the fight and
in the store, where it would cover buttons). Run it to put them into the level scene; running
it again changes nothing:

    python3 tools/scenes/level_popups.py
"""

import json
import pathlib

from key_roles import write_scene

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"

# Labels whose English text is the key of their translation in assets/lang.
TRANSLATED = [
    "SuccessPanel/Card/Inside/DoubleButton/Label",
    "SuccessPanel/Card/Inside/ShareButton/Label",
    "DoubledPanel/Card/Inside/Title",
    "RankPanel/Card/Inside/Title",
    "RankPanel/Card/Inside/Message",
]

# Labels that show a word of the word tables: (path, English text, word).
WORDS = [
    ("RateUsPanel/Card/Inside/Question/Message", "DO YOU ENJOY THE GAME?", "DoYouEnjoytheGame"),
]

# The pause panel's mute toggles: each half's label keeps clear of the other.
TOGGLE_LABELS = [f"PausePanel/Card/Inside/{row}/Toggle/{half}/Text"
                 for row in ("MusicVolume", "SoundVolume") for half in ("On", "Off")]
LABEL_MARGIN = [-10, -6]

# HUD panels and whether the banner strip is hidden while each shows.
BANNER_RULES = [
    ("IngamePanel", True),
    ("StorePanel", True),
    ("PausePanel", False),
    ("SuccessPanel", False),
    ("FailPanel", False),
]

def find(node, path):
    for name in path.split("/"):
        node = next(c for c in node["children"] if c.get("name") == name)
    return node


def replace_managed(node, components, also_drop=()):
    """Gives `node` these components in place of any of the same types (and of `also_drop`)."""
    drop = {c["type"] for c in components} | set(also_drop)
    node["components"] = [c for c in node["components"] if c["type"] not in drop]
    node["components"] += components


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    for path in TRANSLATED:
        replace_managed(find(hud, path), [{"type": "Langauge_Changer_UI_Text"}],
                        also_drop={"Language_Changer"})
    for path, english, word in WORDS:
        label = find(hud, path)
        next(c for c in label["components"] if c["type"] == "UiText")["fields"]["text"] = english
        replace_managed(label, [{"type": "Language_Changer", "fields": {"word_text_is": word}}],
                        also_drop={"Langauge_Changer_UI_Text"})
    for path in TOGGLE_LABELS:
        box = next(c for c in find(hud, path)["components"] if c["type"] == "UiRect")
        box["fields"]["size_delta"] = list(LABEL_MARGIN)
    for path, hide in BANNER_RULES:
        replace_managed(find(hud, path), [{"type": "BannerHandlerScript", "fields": {
            "hideOnThisPanel": hide, "banner_script": {"ref": "/PromoBanner"}}}])
    write_scene(LEVEL_SCENE, scene)


if __name__ == "__main__":
    put_into_level_scene()
