"""The live street behind the main menu: one of the level layouts (its buildings, stalls and
props, without the items, crates and kill boxes a fight needs), a dusk sky, and the chosen
fighter standing in front, idling, in the middle of the picture. The menu camera looks at it; the
menu's panels lie over it. It stands far from the showroom, so the showroom's camera never sees
it. make_main_menu.py places these objects in the scene.
"""

import copy
import json
import pathlib

from fighters import FIGHTERS

LAYOUTS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates" / "layouts"
LAYOUT = "street_market"
STREET_AT = [-300, 0, 0]
# Where the camera stands: the fighter fills about half the screen's height.
CAMERA_AT = [STREET_AT[0], 1.5, 6.6]
CAMERA_ROTATION = [5, 180, 0]
FIGHTER_AT = [STREET_AT[0], 0, 0.6]
# Only the look of the street: what a fight needs stays out of the menu.
LEFT_OUT = {"Street Items", "Breakables"}
GAMEPLAY = {"BoxCollider", "MeshCollider", "CapsuleCollider", "Rigidbody", "bobbing_prop"}


def street():
    layout = json.loads((LAYOUTS / f"{LAYOUT}.json").read_text(encoding="utf-8"))["root"]
    root = copy.deepcopy(layout)
    root["name"] = "MenuStreet"
    root["position"] = STREET_AT
    root["children"] = [c for c in root.get("children", []) if c.get("name") not in LEFT_OUT]

    def strip(o):
        o["components"] = [c for c in o.get("components", []) if c["type"] not in GAMEPLAY]
        for c in o.get("children", []):
            strip(c)
    strip(root)
    return root


def sky():
    return {"name": "MenuSky", "components": [{"type": "Sky", "fields": {
        "zenith_color": [0.12, 0.16, 0.36], "horizon_color": [0.92, 0.55, 0.36],
        "ground_color": [0.14, 0.12, 0.12], "sun_size": 0.03, "fog_density": 0.02}}]}


def fighter_stand(hidden_while):
    """The three fighters, of which the stand shows the chosen one, turned a little towards
    the PLAY button."""
    models = []
    for no, f in enumerate(FIGHTERS, 1):
        models.append({"name": f"Fighter{no}", "id": f"stand{no}", "active": False,
                       "rotation": [0, -14, 0], "components": [
                           {"type": "MannequinBuilder", "fields": f["look"]},
                           {"type": "Animator", "fields": {
                               "controller": "animation/fighter/fighter.controller.json"}},
                           {"type": "BlobShadow"}]})
    return {"name": "FighterStand", "position": FIGHTER_AT, "components": [
        {"type": "MenuFighterStand", "fields": {
            "models": [None] + [{"ref": f"#stand{no}"} for no in range(1, len(FIGHTERS) + 1)],
            "hidden_while": [{"ref": r} for r in hidden_while]}}],
        "children": models}


def menu_street_objects(hidden_while):
    return [street(), sky(), fighter_stand(hidden_while)]
