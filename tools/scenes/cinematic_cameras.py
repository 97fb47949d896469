#!/usr/bin/env python3
"""The level's cinematic cameras and the HUD links the fighter takes when it starts
(FighterHudLinks): the attack and defend buttons, whose touches the running strikes switch off
and on, the level camera, and "SecondCamera", a rig of two close, low cameras that the magic kick
cuts to (the one for the side the fighter faces) and its end takes away. Run it to put them into the level scene; running it again changes nothing:

    python3 tools/scenes/cinematic_cameras.py
"""

import json
import pathlib

from key_roles import write_scene

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
RIG = "SecondCamera"
# Offsets from the fighter's feet: a step behind him, low, nearer than the level camera; the
# code turns each toward a point a little ahead of his chest when it cuts in, so that he and the
# enemy he kicks fill the picture.
BEHIND, HEIGHT, DEPTH = 0.9, 0.9, 4.2


def camera(name, facing):
    return {"name": name, "active": False, "position": [-facing * BEHIND, HEIGHT, DEPTH],
            "components": [{"type": "Camera", "fields": {"field_of_view": 40, "depth": 1}}]}


def rig():
    return {"name": RIG, "children": [camera("CamLeft", 1), camera("CamRight", -1)]}


def links():
    return {"type": "FighterHudLinks", "fields": {
        "Button_HIT": {"ref": "IngamePanel/Controls/FightingControls/Punch"},
        "dEFEND_bTN": {"ref": "IngamePanel/Controls/FightingControls/Defend"},
        "SecondCamera": {"ref": "/" + RIG},
        "MainCamera": {"ref": "/GameCamera/Main Camera"},
        "Second_Cams_Left": [{"ref": f"/{RIG}/CamLeft"}],
        "SecondCams_Right": [{"ref": f"/{RIG}/CamRight"}]}}


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    objects = [o for o in scene["objects"] if o.get("name") != RIG]
    at_camera = next(i for i, o in enumerate(objects) if o.get("name") == "GameCamera")
    objects.insert(at_camera + 1, rig())
    scene["objects"] = objects
    hud = next(o for o in objects if o.get("name") == "HUD")
    hud["components"] = [c for c in hud["components"] if c["type"] != "FighterHudLinks"]
    hud["components"].append(links())
    write_scene(LEVEL_SCENE, scene)


if __name__ == "__main__":
    put_into_level_scene()
