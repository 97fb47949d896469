#!/usr/bin/env python3
"""Writes what lies in the streets and the level-1 intro: the pickups (coins, medic kits, a knife
and a stone that fighter and enemies take), crates that drop them, the kill boxes at the ends
of each street, one item set per street layout, the gated streets' gate, gang and area waves,
and the intro set with its clips.

It writes its own files (listed in OUTPUTS) and makes each street layout name its item set and,
in the gated streets, its area set. Run it from anywhere:  python3 tools/scenes/make_streets.py
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUTPUTS = []


def write(relative, data):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    OUTPUTS.append(relative)


def template(relative, comment, root):
    write(relative, {"comment": comment, "root": root})


def box(size, color, center=None, texture=None, lit=True, texture_scale=None):
    fields = {"mesh": "Box", "size": size, "material": {"color": color}}
    if texture:
        fields["material"]["texture"] = texture
    if texture_scale:
        fields["material"]["texture_scale"] = texture_scale
    if center:
        fields["center"] = center
    if not lit:
        fields["lit"] = False
    return {"type": "MeshRenderer", "fields": fields}


def mesh(kind, size, color, lit=True):
    fields = {"mesh": kind, "size": size, "material": {"color": color}}
    if not lit:
        fields["lit"] = False
    return {"type": "MeshRenderer", "fields": fields}


def glow(color, radius=0.7):
    return {"name": "Glow", "position": [0, 0.01, 0],
            "components": [mesh("Cylinder", [radius, 0.01, radius], color, lit=False)]}


GOLD = [1.0, 0.82, 0.2]

# --- pickups --------------------------------------------------------------------------------


def pickups():
    template("templates/streets/pickup-coin.json",
             "A coin in the street: a gold disc spinning over a glow. The fighter who comes near "
             "takes it; it flies to the HUD counter and pays 7 when it arrives. Beaten enemies "
             "drop one, and some crates hold one.",
             {"name": "CoinPickup",
              "components": [{"type": "CoinPickup",
                              "fields": {"pickUpRange": 1.2, "pickupSFX": "Coin"}}],
              "children": [
                  {"name": "Coin", "position": [0, 0.55, 0], "rotation": [90, 0, 0],
                   "components": [mesh("Cylinder", [0.38, 0.06, 0.38], GOLD),
                                  {"type": "rotating_prop",
                                   "fields": {"degrees_per_second": [0, 0, 220]}},
                                  {"type": "bobbing_prop",
                                   "fields": {"height": 0.08, "cycles_per_second": 0.8}}]},
                  glow([1.0, 0.9, 0.4], 0.55)]})

    template("templates/streets/pickup-health.json",
             "A medic kit in the street: a white case with a red cross bobbing over a green glow. "
             "Walking onto it gives the fighter 30 hit points back.",
             {"name": "MedKit",
              "components": [{"type": "HealthPickup",
                              "fields": {"RestoreHP": 30, "pickupSFX": "PickUp",
                                         "pickUpRange": 1.0}}],
              "children": [
                  {"name": "Case", "position": [0, 0.35, 0], "rotation": [0, 25, 0],
                   "components": [box([0.5, 0.34, 0.3], [0.95, 0.95, 0.93]),
                                  {"type": "bobbing_prop",
                                   "fields": {"height": 0.06, "cycles_per_second": 0.6}}],
                   "children": [
                       {"name": "CrossV", "position": [0, 0, 0.155],
                        "components": [box([0.08, 0.24, 0.01], [0.85, 0.1, 0.1], lit=False)]},
                       {"name": "CrossH", "position": [0, 0, 0.155],
                        "components": [box([0.24, 0.08, 0.01], [0.85, 0.1, 0.1], lit=False)]},
                       {"name": "Handle", "position": [0, 0.2, 0],
                        "components": [box([0.2, 0.05, 0.05], [0.3, 0.3, 0.32])]}]},
                  glow([0.35, 1.0, 0.45], 0.6)]})

    template("templates/weapons/hand-rock.json",
             "A stone in an enemy's fist, ready to throw; the marker is where the throw leaves.",
             {"name": "Hand_Rock",
              "children": [{"name": "Rock", "position": [0, -0.06, 0.02],
                            "components": [mesh("Sphere", [0.16, 0.13, 0.15], [0.5, 0.48, 0.45])],
                            "children": [{"name": "Tip", "position": [0, 0, 0.1],
                                          "components": [{"type": "ProjectileSpawnPos"}]}]}]})

    throwables = [
        ("knife", "Knife", "Knife", "hand-knife", 8, "a knife, blade glinting over a glow",
         [box([0.03, 0.02, 0.28], [0.8, 0.82, 0.86], center=[0, 0, 0.08]),
          ], [("Grip", [0, 0, -0.08], box([0.045, 0.04, 0.11], [0.2, 0.12, 0.08]))]),
        ("rock", "Stone", "Rock", "hand-rock", 6, "a fist-sized stone over a glow",
         [mesh("Sphere", [0.2, 0.16, 0.18], [0.52, 0.5, 0.47])], []),
    ]
    for key, tag, weapon_name, hand, damage, looks, parts, extra in throwables:
        item = {"name": weapon_name + "Pickup", "layer": "IgnoreRaycast",
                "components": [
                    {"type": "BoxCollider",
                     "fields": {"size": [0.8, 1.0, 1.0], "center": [0, 0.5, 0], "is_trigger": True}},
                    {"type": "WeaponPickup",
                     "fields": {"weapon": {"weaponName": weapon_name,
                                           "playerHandPrefab": {"template": hand},
                                           "timesToUse": 1, "degenerateType": "DEGENERATEONUSE",
                                           "damageObject": {"animTrigger": "Throw",
                                                            "damage": damage, "duration": 0.9,
                                                            "knockBackForce": 3, "hitSFX": "Hit"},
                                           "useSound": "Whoosh"},
                                "ANim_Trigger": "PickUpRock", "SFX": "PickUp"}}],
                "children": [
                    {"name": weapon_name, "position": [0, 0.12, 0], "rotation": [0, 35, 0],
                     "components": parts + [{"type": "bobbing_prop",
                                             "fields": {"height": 0.04, "cycles_per_second": 0.5}}],
                     "children": [{"name": n, "position": p, "components": [c]}
                                  for n, p, c in extra]},
                    glow([1.0, 0.55, 0.25], 0.6)]}
        template("templates/streets/pickup-%s.json" % key,
                 "%s lying in the street: %s. The outer trigger (tag \"%s\") is what an enemy "
                 "walking by notices: half the time it bends down for it, holds it and throws it "
                 "at the fighter once he is near. The fighter walking onto the inner pickup is "
                 "armed with his gun instead, as with every pickup." % (weapon_name, looks, tag),
                 {"name": weapon_name + "Item", "tag": tag, "layer": "IgnoreRaycast",
                  "components": [{"type": "BoxCollider",
                                  "fields": {"size": [1.6, 1.6, 1.6], "center": [0, 0.8, 0],
                                             "is_trigger": True}}],
                  "children": [item]})

    for key, item, what in [("coins", "pickup-coin", "a coin"),
                            ("medkit", "pickup-health", "a medic kit")]:
        template("templates/streets/crate-%s.json" % key,
                 "A crate with %s inside: it breaks under a blow and leaves it in the street." % what,
                 {"template": "crate", "name": "Crate",
                  "components": [{"type": "BreakableObject",
                                  "fields": {"spawnItem": {"template": item},
                                             "spawnChance": 100}}]})

    template("templates/streets/kill-box.json",
             "Below an end of a street, where the road stops: whatever falls in is gone, and a "
             "fighter falling in plays the level again behind the screen fader.",
             {"name": "KillBox", "layer": "IgnoreRaycast",
              "components": [{"type": "BoxCollider",
                              "fields": {"size": [10, 6, 16], "is_trigger": True}},
                             {"type": "KillBox", "fields": {"RestartOnPlayerKill": True}}]})


# --- the item set of each street ------------------------------------------------------------

# x along the street (the fighter starts at 0 and the enemies close in from both sides), z in
# the depth band (-2.5 .. 2.5). Nothing lies within 3 units of the start, so that the first
# seconds are the fight's.
STREETS = {
    "downtown": dict(length=200, coins=[(-5, 1.2), (-5.8, 1.2), (6, -1.0), (11, 0.5), (-14, -0.8)],
                     health=[(-12, 1.5)], knife=[(4.5, 0.6)], rock=[(-4, -0.8)], gun=[],
                     crates=[("crate-coins", -9, -1.6), ("crate-medkit", 15, 1.4)]),
    "market": dict(length=200, coins=[(4, -1.2), (4.8, -1.2), (-6.5, 1.0), (-11, 0), (16, 1.2)],
                   health=[(13, -1.2)], knife=[(-4.5, 0.4)], rock=[(7.5, 1.6)], gun=[],
                   crates=[("crate-coins", -8, -1.5), ("crate-coins", 18, 0.5)]),
    "docks": dict(length=200, coins=[(-4, 1.0), (5.5, -1.4), (6.3, -1.4), (-13, 0.2), (12, 1.4)],
                  health=[(-10, -1.4)], knife=[(5, 0.8)], rock=[(-6, 1.6)], gun=[(-17, 0.5)],
                  crates=[("crate-medkit", 9, -1.7), ("crate-coins", -15, 1.5)]),
    "alley": dict(length=200, coins=[(3.8, 1.4), (-5, -1.0), (-5.8, -1.0), (10, 0), (-15, 1.2)],
                  health=[(14, -1.0)], knife=[(-4.2, 0.9)], rock=[(5.5, -1.2)], gun=[(18, 0)],
                  crates=[("crate-coins", 8, 1.6), ("crate-medkit", -11, -1.6)]),
    "night": dict(length=200, coins=[(-4.2, -1.0), (4.5, 1.2), (5.3, 1.2), (-9, 1.5), (12, -0.5)],
                  health=[(-7.5, -1.5), (10.5, 1.5)], knife=[(3.6, -0.9)], rock=[(-5.5, 0.8)],
                  gun=[(16, 0.4)], crates=[("crate-medkit", -12, 1.4), ("crate-coins", 13, -1.6)]),
}


def street_items(name, s):
    def placed(label, tpl, spots):
        return [{"template": tpl, "name": "%s %d" % (label, i), "position": [x, 0, z]}
                for i, (x, z) in enumerate(spots)]
    half = s["length"] / 2
    children = [
        {"name": "Coins", "children": placed("Coin", "pickup-coin", s["coins"])},
        {"name": "MedKits", "children": placed("MedKit", "pickup-health", s["health"])},
        {"name": "Throwables",
         "children": placed("Knife", "pickup-knife", s["knife"]) +
         placed("Stone", "pickup-rock", s["rock"])},
        {"name": "Guns", "children": placed("Gun", "pickup-gun", s["gun"])},
        {"name": "Crates", "children": [{"template": t, "name": "Crate %d" % i,
                                         "position": [x, 0, z]}
                                        for i, (t, x, z) in enumerate(s["crates"])]},
        {"name": "Edges", "children": [
            {"template": "kill-box", "name": "KillBox Left", "position": [half + 5, -4, 0]},
            {"template": "kill-box", "name": "KillBox Right", "position": [-half - 5, -4, 0]}]},
    ]
    template("templates/streets/items_%s.json" % name,
             "What lies in the %s street: coins, medic kits, a knife and a stone, crates that "
             "hold a coin or a kit, and the kill boxes under both ends of the road." % name,
             {"name": "Street Items", "children": children})


# --- the gated streets -----------------------------------------------------------------------

# Some streets are fought in two areas. A gang waits between the fighter and a locked gate
# across the road (the placed waves of an EnemyWaveSystem); the gate holds while they stand.
# Once they are beaten it unlocks, the HUD's hand points on, and the fighter pushing through
# swings it open: the level's wave table starts there. The way on is toward -x, the screen's
# right, where the hand points. `gate` is the gate's x, `gang` the placed enemies (template, x,
# z), between the start and the gate, clear of the crates and inside the enemies' sight.
GATED = {
    "alley": dict(gate=-22.0, gang=[("enemy_brawler", -6.5, 0.2), ("enemy_kicker", -8.5, -1.2)]),
    "night": dict(gate=-14.5, gang=[("enemy_kicker", -7.0, 1.2), ("enemy_knife_thrower", -8.5, -0.9),
                                    ("enemy_brawler", -10.0, 0.4)]),
}
GATE_HALF_DEPTH = 3.1  # the road between the walls
GATE_SWING = -100  # degrees each leaf turns, away from the fighter (toward -x)


def gate_clips():
    write("animation/streets/gate_open.clip.json", {
        "comment": "The gate swung open by the fighter pushing through: both leaves turn away "
                   "from him on their hinges and stay open.",
        "length": 0.7, "loop": False,
        "bones": {"LeafBack": [{"time": 0, "rotation": [0, 0, 0]},
                               {"time": 0.7, "rotation": [0, GATE_SWING, 0]}],
                  "LeafFront": [{"time": 0, "rotation": [0, 0, 0]},
                                {"time": 0.7, "rotation": [0, -GATE_SWING, 0]}]}})
    write("animation/streets/gate.controller.json", {
        "comment": "A street gate: switched on when the fighter walks into the unlocked gate, "
                   "it swings open once.",
        "parameters": [],
        "layers": [{"name": "Base", "default_state": "Open", "states": [
            {"name": "Open", "clip": "animation/streets/gate_open.clip.json"}]}]})


def gate_leaf(name, hinge_z, toward):
    """One leaf of iron bars hung on its post at `hinge_z`, reaching `toward` (+1/-1) the
    middle of the road; its own origin is the hinge, so turning it swings it."""
    iron = [0.16, 0.17, 0.19]
    width = GATE_HALF_DEPTH - 0.15
    mid = toward * width / 2
    parts = [box([0.08, 0.1, width], iron, center=[0, 2.3, mid]),
             box([0.08, 0.1, width], iron, center=[0, 0.25, mid]),
             box([0.06, 0.35, width], [0.75, 0.55, 0.08], center=[0, 1.3, mid])]
    bars = [{"name": "Bar %d" % i, "position": [0, 1.25, toward * (0.25 + i * 0.36)],
             "components": [box([0.05, 2.1, 0.05], iron)]}
            for i in range(int((width - 0.3) / 0.36) + 1)]
    return {"name": name, "position": [0, 0, hinge_z], "components": parts, "children": bars}


def street_areas(name, g):
    x = g["gate"]
    gang = [{"template": tpl, "name": "Gang %d" % i, "position": [gx, 0.05, gz]}
            for i, (tpl, gx, gz) in enumerate(g["gang"])]
    post = [0.22, 0.22, 0.25]
    children = [
        # Solid while the gang stands (the way on is shut); the wave controller turns it into
        # the trigger that lets the fighter through once they are beaten. Out of the units'
        # wall probes, which also see triggers: the shut gate stops them by its body alone.
        {"name": "Gate", "layer": "IgnoreRaycast", "position": [x, 0, 0],
         "components": [{"type": "BoxCollider",
                         "fields": {"size": [0.5, 3, GATE_HALF_DEPTH * 2], "center": [0, 1.5, 0]}},
                        {"type": "Animator", "enabled": False,
                         "fields": {"controller": "animation/streets/gate.controller.json"}}],
         "children": [
             {"name": "PostBack", "position": [0, 1.35, -GATE_HALF_DEPTH + 0.1],
              "components": [box([0.28, 2.7, 0.28], post)]},
             {"name": "PostFront", "position": [0, 1.35, GATE_HALF_DEPTH - 0.1],
              "components": [box([0.28, 2.7, 0.28], post)]},
             gate_leaf("LeafBack", -GATE_HALF_DEPTH + 0.15, 1),
             gate_leaf("LeafFront", GATE_HALF_DEPTH - 0.15, -1)]},
        # The road past the gate, where the level's wave table is fought; the camera rig is
        # told of it when the gate unlocks.
        {"name": "Beyond", "layer": "IgnoreRaycast", "active": False, "position": [x - 30, 0, 0],
         "components": [{"type": "BoxCollider",
                         "fields": {"size": [60, 3, GATE_HALF_DEPTH * 2], "center": [0, 1.5, 0],
                                    "is_trigger": True}}]},
        {"name": "Gang", "children": gang},
        {"name": "AreaWaves",
         "components": [{"type": "EnemyWaveSystem", "fields": {
             "MaxAttackers": 3,
             # The gang is all the first area holds: no extra enemy from the fighter's points.
             "Waves_Spawned": 2,
             "EnemyWaves": [
                 {"WaveName": "Gang at the gate", "AreaCollider": {"ref": "../Gate"},
                  "EnemyList": [{"ref": "../Gang/Gang %d" % i} for i in range(len(gang))],
                  "NumOfEnemies_In_Wave": len(gang)},
                 # The wave table's enemies come here; one is enough for the gate's last kill
                 # not to count as the level's.
                 {"WaveName": "The street beyond", "AreaCollider": {"ref": "../Beyond"},
                  "NumOfEnemies_In_Wave": 1}]}}]},
    ]
    template("templates/streets/areas_%s.json" % name,
             "The %s street fought in two areas: a gang between the start and a locked gate "
             "across the road. Beating them unlocks the gate and the hand points on; the "
             "fighter pushing through swings it open and the level's waves begin." % name,
             {"name": "Street Areas", "children": children})


def name_street_sets(name):
    """Makes the layout of street `name` hold its item set and, when gated, its area set, as
    its last children; the layout's own content stays as it is."""
    path = os.path.join(ASSETS, "templates", "layouts", "street_%s.json" % name)
    with open(path, encoding="utf-8") as f:
        layout = json.load(f)
    sets = {"Street Items": "items_%s" % name}
    if name in GATED:
        sets["Street Areas"] = "areas_%s" % name
    children = [c for c in layout["root"]["children"] if c.get("name") not in sets]
    children += [{"template": t, "name": n} for n, t in sets.items()]
    layout["root"]["children"] = children
    with open(path, "w", encoding="utf-8") as f:
        json.dump(layout, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("named the sets of assets/templates/layouts/street_%s.json" % name)


# --- the level-1 intro ----------------------------------------------------------------------

# Depth of the lookout's ledge: past the right wall-run, before the jump into the street.
LOOKOUT_Z = 58

def intro_clips():
    write("animation/intro/intro_actor.controller.json", {
        "comment": "The intro actor: a jump, a run and the wall-run leap, each entered by the "
                   "trigger the intro path fires; any trigger is taken from any state.",
        "parameters": [{"name": n, "type": "trigger"} for n in ("FIrstJump", "Run", "SecondJump")],
        "layers": [{"name": "Base", "default_state": "Jump", "states": [
            {"name": s, "clip": c, "transitions": [
                {"to": t, "conditions": [{"parameter": p}], "blend": 0.1}
                for t, p in (("Jump", "FIrstJump"), ("Run", "Run"), ("Leap", "SecondJump"))
                if t != s]}
            for s, c in (("Jump", "animation/fighter/jump_up.clip.json"),
                         ("Run", "animation/fighter/run.clip.json"),
                         ("Leap", "animation/fighter/jump_kick.clip.json"))]}]})
    write("animation/intro/lookout.controller.json", {
        "comment": "The intro's lookout: watching from its ledge until it lands in the street.",
        "parameters": [{"name": "last", "type": "trigger"}],
        "layers": [{"name": "Base", "default_state": "Watch", "states": [
            {"name": "Watch", "clip": "animation/fighter/idle.clip.json",
             "transitions": [{"to": "Land", "conditions": [{"parameter": "last"}], "blend": 0.05}]},
            {"name": "Land", "clip": "animation/intro/lookout_land.clip.json"}]}]})
    with open(os.path.join(ASSETS, "animation/fighter/land.clip.json"), encoding="utf-8") as f:
        landing = json.load(f)
    landing["comment"] = ("The lookout's touch-down (the fighter's landing) with the thud of its "
                          "feet on the street.")
    landing["events"] = [{"time": 0.0, "operation": "PlayJumpSound"}]
    write("animation/intro/lookout_land.clip.json", landing)
    write("animation/intro/fader.clip.json", {
        "comment": "The intro's hand-over: black in 0.4 s, the level built behind it, then the "
                   "black lifts and the fader goes.",
        "length": 1.4, "loop": False,
        "events": [{"time": 0.0, "operation": "FadeOutOver", "float": 0.4},
                   {"time": 0.5, "operation": "DOStarterThings"},
                   {"time": 0.6, "operation": "FadeInOver", "float": 0.6},
                   {"time": 1.35, "operation": "OFFADER"}]})


def intro():
    # The set runs along +z, away from the street (the street is built when the intro ends).
    # Dark brick walls on both sides, a rooftop to drop from, wet asphalt, street lamps.
    brick = [0.36, 0.2, 0.16]
    wall_tex = "generated:bricks"
    set_pieces = [
        {"name": "Ground", "tag": "ground", "layer": "Environment", "position": [0, -0.5, 45],
         "components": [{"type": "BoxCollider", "fields": {"size": [8, 1, 60]}},
                        box([8, 1, 60], [0.2, 0.2, 0.24], texture="generated:asphalt")]},
        {"name": "Roof", "layer": "Environment", "position": [0, 1.5, 14],
         "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 3]}},
                        box([4, 1, 3], [0.3, 0.3, 0.32])]},
        {"name": "LeftWall", "layer": "Environment", "position": [-3.6, 3, 45],
         "components": [box([1, 6, 60], brick, texture=wall_tex, texture_scale=[20, 3])]},
        {"name": "RightWall", "layer": "Environment", "position": [3.6, 3, 45],
         "components": [box([1, 6, 60], brick, texture=wall_tex, texture_scale=[20, 3])]},
        # The wall-run: a run-up plank starts it, the left wall's segment ends it, a trigger
        # starts the second run, the right wall's segment ends it.
        {"name": "WallRunStart", "tag": "SideLeftJump", "layer": "Environment",
         "position": [0, 0.25, 36],
         "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.5, 0.4]}},
                        box([6, 0.5, 0.4], [0.55, 0.45, 0.2])]},
        {"name": "LeftWallRun", "tag": "SideRightJump", "layer": "Environment",
         "position": [-2.8, 2.2, 41],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 3, 6]}}]},
        {"name": "RightWallRun", "tag": "LastWall", "layer": "Environment",
         "position": [2.8, 2.2, 55],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 3, 6]}}]},
        {"name": "FirstSidewall", "position": [-2.3, 2.2, 41]},
        {"name": "SecondSideWall", "position": [2.3, 2.2, 55]},
        {"name": "End", "position": [0, 1.0, 70]},
    ]
    # The lookout's ledge high on the left wall near the alley's end, and the patch of street it
    # drops onto.
    set_pieces += [
        {"name": "Ledge", "position": [-2.55, 2.9, LOOKOUT_Z],
         "components": [box([1.1, 0.2, 1.6], [0.3, 0.3, 0.34])]},
        {"name": "LastGround", "tag": "lastground", "layer": "Environment",
         "position": [-1.95, 0.02, LOOKOUT_Z],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.04, 1.8]}}]}]
    triggers = [("Push", "ColForce", [0, 1, 22], [6, 2, 0.5]),
                ("SecondJumpPoint", "SecondJumpPoint", [0, 1, 27], [6, 2, 0.5]),
                ("NextJump", "NextJump", [0, 2.5, 48], [7, 5, 0.5]),
                ("JumpToGamePlay", "JumpToGamePlay", [0, 2.5, 62], [7, 5, 0.5])]
    for name, tag, at, size in triggers:
        set_pieces.append({"name": name, "tag": tag, "layer": "IgnoreRaycast", "position": at,
                           "components": [{"type": "BoxCollider",
                                           "fields": {"size": size, "is_trigger": True}}]})
    # Lit windows high on both walls, and a glowing street beyond the alley's end.
    for i, z in enumerate(range(18, 74, 5)):
        for side in (-1, 1):
            warm = [1.0, 0.78, 0.42] if (i + (side > 0)) % 3 else [0.55, 0.75, 1.0]
            set_pieces.append({"name": "Window %d%s" % (i, "L" if side < 0 else "R"),
                               "position": [side * 3.08, 4.3 + (i % 2) * 0.5, z],
                               "components": [box([0.05, 1.0, 1.3], warm, lit=False)]})
    set_pieces.append({"name": "StreetGlow", "position": [0, 3, 76],
                       "components": [box([8, 6, 0.2], [1.0, 0.62, 0.35], lit=False)]})
    for i, z in enumerate((20, 32, 44, 56, 68)):
        for side in (-1, 1):
            set_pieces.append({"name": "Lamp %d%s" % (i, "L" if side < 0 else "R"),
                               "position": [side * 2.9, 0, z], "children": [
                                   {"name": "Pole", "position": [0, 1.6, 0],
                                    "components": [box([0.1, 3.2, 0.1], [0.12, 0.12, 0.14])]},
                                   {"name": "Bulb", "position": [-side * 0.25, 3.2, 0],
                                    "components": [mesh("Sphere", [0.3, 0.22, 0.3],
                                                        [1.0, 0.85, 0.5], lit=False)]}]})
    actor = {
        "name": "IntroActor", "tag": "characters", "layer": "Player", "position": [0, 3.2, 16.5],
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 70, "freeze_rotation_x": True,
                                             "freeze_rotation_y": True, "freeze_rotation_z": True}},
            {"type": "CapsuleCollider",
             "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0}},
            {"type": "BlobShadow", "fields": {"radius": 0.45}},
            {"type": "CutSceneController",
             "fields": {"IS_CutScene_Allowed": True, "Player": {"ref": "."},
                        "Player_Animator": {"ref": "Model"}, "jumpForce": 5, "runSpeed": 6,
                        "FirstSidewall": {"ref": "../FirstSidewall"},
                        "SecondSideWall": {"ref": "../SecondSideWall"},
                        "End": {"ref": "../End"}}}],
        "children": [{"name": "Model", "rotation": [0, 0, 0], "components": [
            {"type": "MannequinBuilder",
             "fields": {"height": 1.8, "build": 1.0, "skin_color": [0.86, 0.66, 0.5],
                        "shirt_color": [0.1, 0.35, 0.75], "pants_color": [0.12, 0.12, 0.16],
                        "shoe_color": [0.9, 0.9, 0.9]}},
            {"type": "Animator", "fields": {"controller": "animation/intro/intro_actor.controller.json"}}]},
            # Its reach across the alley: the lookout it runs past takes it as its cue to drop.
            # As thin as the actor in depth, so the path's triggers fire when they would anyway.
            {"name": "Reach", "tag": "LastWall", "layer": "IgnoreRaycast",
             "components": [{"type": "BoxCollider", "fields": {
                 "size": [12, 6, 0.6], "center": [0, 2, 0], "is_trigger": True}}]}]}
    # The gang's lookout on the ledge: it drops into the street behind the running fighter, and
    # its landing brings the fader that hands over to the fight.
    lookout = {
        "name": "IntroLookout", "position": [-2.1, 3.0, LOOKOUT_Z], "rotation": [0, 150, 0],
        "components": [
            {"type": "CapsuleCollider",
             "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0}},
            {"type": "MannequinBuilder",
             "fields": {"height": 1.85, "build": 1.25, "skin_color": [0.62, 0.45, 0.33],
                        "shirt_color": [0.62, 0.1, 0.1], "pants_color": [0.2, 0.2, 0.22],
                        "shoe_color": [0.1, 0.1, 0.1]}},
            {"type": "Animator", "fields": {"controller": "animation/intro/lookout.controller.json"}},
            {"type": "cutscenetemp", "fields": {"jumpsound": "Drop"}}]}
    camera = {"name": "IntroCamera", "tag": "MainCamera", "position": [-0.4, 5.5, 10.5],
              "components": [{"type": "Camera", "fields": {"field_of_view": 50}},
                             {"type": "CameraFollowCut",
                              "fields": {"target": {"ref": "../IntroActor"},
                                         "offset": [-0.4, 2.6, -5.2], "smoothSpeed": 0.125}}]}
    template("templates/streets/intro_cutscene.json",
             "The level-1 intro: the fighter drops from a roof into a lamp-lit alley, runs, "
             "leaps, runs along the left wall and the right wall and jumps into the street, "
             "followed by its own camera. Every phase is entered by what the actor touches: "
             "the tagged ground, wall segments and triggers along the alley. The level's fader "
             "takes over at the end.",
             {"name": "IntroCutScene", "children": set_pieces + [actor, lookout, camera]})


# --- a scripted brawler ---------------------------------------------------------------------

def brawl_script(seconds=240, start_at=0.3):
    """Taps the start panel, then fights both ways for `seconds`: face left, a punch chain and
    a kick, face right, the same. It does not aim; the enemies come to it."""
    events = [{"time": start_at, "type": "touch_down", "finger": 1, "x": 640, "y": 420},
              {"time": start_at + 0.05, "type": "touch_up", "finger": 1, "x": 640, "y": 420}]
    t = start_at + 0.5
    while t < seconds:
        for turn in ("a", "d"):
            for key, gap in ((turn, 0.15), ("j", 0.3), ("j", 0.3), ("j", 0.35), ("k", 0.45)):
                events.append({"time": round(t, 2), "type": "key_down", "key": key})
                events.append({"time": round(t + 0.05, 2), "type": "key_up", "key": key})
                t += gap
    write("input/street_brawl.json", {
        "comment": "A player who taps to start and then fights both ways without aiming: a "
                   "punch chain and a kick to the left, the same to the right, for four minutes. "
                   "For headless runs and screenshots of the level scene (written by "
                   "tools/scenes/make_streets.py).",
        "events": events})


def main():
    pickups()
    brawl_script()
    for name, s in STREETS.items():
        street_items(name, s)
    gate_clips()
    for name, g in GATED.items():
        street_areas(name, g)
    for name in STREETS:
        name_street_sets(name)
    intro_clips()
    intro()
    for o in OUTPUTS:
        print("wrote assets/" + o)


if __name__ == "__main__":
    main()
