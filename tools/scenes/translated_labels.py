"""Labels translated by their English text: every label whose text has an entry in the English
language file (assets/lang/english.xml) and no translator of its own gets one, so a label any
generator writes is shown in the player's language once its words are in the nine files.
Called by key_roles.scene_text for every scene a generator writes."""

import pathlib
import re

ENGLISH = pathlib.Path(__file__).resolve().parents[2] / "assets" / "lang" / "english.xml"
TRANSLATORS = {"Langauge_Changer_UI_Text", "Language_Changer"}
# Labels the game itself rewrites while it runs (the thunder's "Throw" and its countdown):
# translating them on show would put back the caption over the count.
WRITTEN_BY_THE_GAME = {"/HUD/IngamePanel/Powers/Thunder/Label"}


def english_keys():
    text = ENGLISH.read_text(encoding="utf-8")
    keys = re.findall(r'<Text key="([^"]*)"', text)
    return {k.replace("&quot;", '"').replace("&lt;", "<").replace("&amp;", "&") for k in keys}


def translate_labels(node, keys=None, path=""):
    if keys is None:
        keys = english_keys()
    if isinstance(node, list):
        for item in node:
            translate_labels(item, keys, path)
        return
    if "objects" in node:
        translate_labels(node["objects"], keys, path)
        return
    path = f"{path}/{node.get('name', '')}"
    components = node.get("components", [])
    label = next((c for c in components if c.get("type") == "UiText"), None)
    if (label is not None and path not in WRITTEN_BY_THE_GAME
            and label.get("fields", {}).get("text") in keys
            and not any(c.get("type") in TRANSLATORS for c in components)):
        components.append({"type": "Langauge_Changer_UI_Text"})
    translate_labels(node.get("children", []), keys, path)
