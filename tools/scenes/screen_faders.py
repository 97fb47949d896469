#!/usr/bin/env python3
"""The level scene's two screen faders on the HUD, above every panel:

- IntroFader: the level-1 intro's hand-over. Off until an intro actor switches it on; its clip
  fade ("fade") then plays animation/intro/fader.clip.json, which blacks the screen out
  (UIFader), builds the level (FaderController.DOStarterThings), lifts the black and switches
  the fader off (OFFADER).
- ScreenFader: the black the restart paths fade out to before the level is loaded again (a
  kill box under the road's ends, the restart buttons of the pause and failure panels); it
  fades by real time, so a restart from the paused game fades too.

Run it to put them into the level scene; running it again changes nothing:

    python3 tools/scenes/screen_faders.py
"""

import json
import pathlib

from key_roles import write_scene

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"

FULL_SCREEN = {"type": "UiRect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1],
                                            "pivot": [0.5, 0.5], "size_delta": [0, 0],
                                            "anchored_position": [0, 0]}}


def black(enabled=True):
    image = {"type": "UiImage"}
    if not enabled:
        image["enabled"] = False
    image["fields"] = {"color": [0, 0, 0, 0], "raycast_target": False}
    return image


INTRO_FADER = {
    "name": "IntroFader", "active": False,
    "components": [
        FULL_SCREEN, black(),
        {"type": "UIFader", "fields": {"img": {"ref": "."}}},
        {"type": "FaderController", "fields": {
            "_GameStarter": {"ref": "/LevelStarter"}, "CutSCene": {"ref": "/IntroCutScene"},
            "Camera_OBJ": {"ref": "/GameCamera"}, "ingAMEpANEL": {"ref": "/HUD/IngamePanel"},
            "JoyStick": {"ref": "/HUD/IngamePanel/Controls/StickArea/JoyStick"},
            "EnemyWaveSystem": {"ref": "/Waves"}}},
        {"type": "ClipPlayer", "fields": {
            "clips": [{"name": "fader", "clip": "animation/intro/fader.clip.json"}]}},
        {"type": "fade", "fields": {"anim_name": "fader"}}]}

SCREEN_FADER = {
    "name": "ScreenFader",
    "components": [FULL_SCREEN, black(enabled=False),
                   {"type": "UIFader", "fields": {"img": {"ref": "."}, "unscaled_time": True}}]}


def put_in_place(hud, fader):
    """Replaces the fader where it stands, or adds it last (drawn above every panel)."""
    children = hud["children"]
    for i, child in enumerate(children):
        if child.get("name") == fader["name"]:
            children[i] = fader
            return
    children.append(fader)


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    for fader in (INTRO_FADER, SCREEN_FADER):
        put_in_place(hud, json.loads(json.dumps(fader)))
    write_scene(LEVEL_SCENE, scene)


if __name__ == "__main__":
    put_into_level_scene()
