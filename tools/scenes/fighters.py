#!/usr/bin/env python3
"""The fighters and the weapons a player buys in the main menu, in one table each, and the
templates made from them:

- assets/templates/fighter_1.json .. fighter_3.json: each fighter as a variant of the shared
  body "fighter" with its own look (build, skin, hair, clothes, colours of the mannequin);
- assets/templates/weapons/hand-<weapon>.json: each weapon's model held in the right hand (the
  barrel continues the forearm: forward is -y of the hand, the grip hangs towards +z);
- assets/templates/weapons/carried-<weapon>.json: the same model slung across the fighter's
  back, where it rides while the hands are free;
- in the shared fighter, the model's weapon_equip with the weapons' records; in the level scene,
  the three fighters of game_starter and a gun lying in the street (the shooting buttons it
  brings up are tools/scenes/control_sets.py's).

The main menu generator builds the showroom, the fighter screen and the weapon screen from the
same tables, and the fighter template's weapon_equip lists the weapons' records. Run it again
after changing a table:

    python3 tools/scenes/fighters.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "assets" / "templates"
LEVEL_SCENE = ROOT / "assets" / "scenes" / "1.json"

# Fighters by number: name, a line about them, price in coins (0: owned from the start) and the
# mannequin's look.
FIGHTERS = [
    {"name": "RAY", "tagline": "STREET BOXER", "price": 0,
     "look": {"height": 1.8, "build": 1.05, "skin_color": [0.87, 0.67, 0.52],
              "hair": "Short", "hair_color": [0.16, 0.1, 0.06],
              "shirt_color": [0.82, 0.16, 0.13], "pants_color": [0.16, 0.22, 0.4],
              "shoe_color": [0.92, 0.92, 0.9], "glove_color": [0.78, 0.1, 0.1, 1]}},
    {"name": "JADE", "tagline": "KICKBOXER", "price": 500,
     "look": {"height": 1.72, "build": 0.9, "skin_color": [0.96, 0.8, 0.68],
              "hair": "Ponytail", "hair_color": [0.05, 0.04, 0.04],
              "shirt_color": [0.08, 0.62, 0.62], "long_sleeves": True,
              "pants_color": [0.07, 0.07, 0.09], "shoe_color": [0.95, 0.78, 0.2],
              "glove_color": [0.95, 0.93, 0.88, 1]}},
    {"name": "TANK", "tagline": "HEAVY HITTER", "price": 1200,
     "look": {"height": 1.92, "build": 1.3, "skin_color": [0.45, 0.3, 0.22],
              "hair": "Mohawk", "hair_color": [0.86, 0.16, 0.1],
              "shirt_color": [0.3, 0.36, 0.2], "pants_color": [0.2, 0.22, 0.27],
              "shoe_color": [0.2, 0.13, 0.08], "beard": True,
              "glove_color": [0.12, 0.12, 0.12, 1]}},
]

# Upgrade rows of every weapon: (stored stat, caption, word of the caption).
STATS = [("clipsize", "CLIP SIZE", "ClipSize"), ("damage", "DAMAGE", "damage"),
         ("zoom", "ZOOM", "zoom"), ("stability", "STABILITY", "Stability")]

GUNMETAL = [0.13, 0.13, 0.15]
STEEL = [0.45, 0.46, 0.5]
WOOD = [0.42, 0.24, 0.12]
POLYMER = [0.08, 0.08, 0.09]
OLIVE = [0.28, 0.3, 0.18]

# Weapons by number: name, price (0: owned), the prices of upgrade levels 2 and 3, the shot
# (shots in a clip, damage, seconds between shots, knock-back) and the model as side-view boxes
# (name, forward start, forward end, top, bottom, width, colour) in metres from the grip, forward
# along the barrel and down towards the grip's foot.
WEAPONS = [
    {"name": "PISTOL", "price": 0, "upgrades": [100, 250],
     "shot": {"shots": 12, "damage": 4, "duration": 0.35, "knockBackForce": 2},
     "parts": [("Slide", -0.03, 0.17, -0.035, 0.0, 0.05, GUNMETAL),
               ("Frame", -0.02, 0.12, 0.0, 0.025, 0.045, POLYMER),
               ("Grip", -0.03, 0.02, 0.0, 0.11, 0.045, POLYMER)]},
    {"name": "REVOLVER", "price": 400, "upgrades": [150, 350],
     "shot": {"shots": 6, "damage": 9, "duration": 0.55, "knockBackForce": 3.5},
     "parts": [("Barrel", 0.03, 0.24, -0.03, 0.0, 0.035, STEEL),
               ("Cylinder", -0.01, 0.06, -0.04, 0.02, 0.06, STEEL),
               ("Frame", -0.03, 0.03, -0.035, 0.02, 0.04, STEEL),
               ("Grip", -0.04, 0.01, 0.0, 0.11, 0.045, WOOD)]},
    {"name": "SMG", "price": 700, "upgrades": [200, 450],
     "shot": {"shots": 24, "damage": 3, "duration": 0.18, "knockBackForce": 1.5},
     "parts": [("Body", -0.08, 0.2, -0.04, 0.02, 0.05, POLYMER),
               ("Barrel", 0.2, 0.27, -0.025, -0.005, 0.025, GUNMETAL),
               ("Magazine", 0.01, 0.05, 0.02, 0.19, 0.035, GUNMETAL),
               ("Grip", -0.05, -0.01, 0.0, 0.1, 0.04, POLYMER),
               ("Stock", -0.2, -0.08, -0.035, -0.005, 0.03, GUNMETAL)]},
    {"name": "SHOTGUN", "price": 1000, "upgrades": [250, 600],
     "shot": {"shots": 8, "damage": 12, "duration": 0.7, "knockBackForce": 6, "knockDown": True},
     "parts": [("Barrel", 0.05, 0.62, -0.045, -0.005, 0.04, GUNMETAL),
               ("Pump", 0.2, 0.4, -0.01, 0.03, 0.05, WOOD),
               ("Receiver", -0.04, 0.08, -0.05, 0.02, 0.05, GUNMETAL),
               ("Grip", -0.06, -0.02, 0.0, 0.09, 0.04, WOOD),
               ("Stock", -0.36, -0.04, -0.03, 0.06, 0.045, WOOD)]},
    {"name": "ASSAULT RIFLE", "price": 1500, "upgrades": [300, 700],
     "shot": {"shots": 20, "damage": 6, "duration": 0.24, "knockBackForce": 2.5},
     "parts": [("Receiver", -0.06, 0.24, -0.05, 0.02, 0.05, OLIVE),
               ("Barrel", 0.24, 0.5, -0.035, -0.01, 0.025, GUNMETAL),
               ("Handguard", 0.14, 0.34, -0.05, 0.01, 0.055, POLYMER),
               ("Magazine", 0.04, 0.1, 0.02, 0.17, 0.04, GUNMETAL),
               ("Grip", -0.05, -0.01, 0.0, 0.1, 0.04, POLYMER),
               ("Stock", -0.32, -0.06, -0.04, 0.05, 0.045, OLIVE),
               ("Sight", 0.0, 0.08, -0.085, -0.05, 0.025, GUNMETAL)]},
    {"name": "SNIPER RIFLE", "price": 2500, "upgrades": [400, 900],
     "shot": {"shots": 5, "damage": 25, "duration": 0.9, "knockBackForce": 8, "knockDown": True},
     "parts": [("Barrel", 0.1, 0.78, -0.035, -0.01, 0.025, GUNMETAL),
               ("Body", -0.08, 0.2, -0.05, 0.02, 0.05, [0.2, 0.22, 0.26]),
               ("Scope", -0.02, 0.2, -0.115, -0.06, 0.04, POLYMER),
               ("Grip", -0.06, -0.02, 0.0, 0.1, 0.04, POLYMER),
               ("Stock", -0.4, -0.08, -0.04, 0.07, 0.05, [0.2, 0.22, 0.26])]},
]

# The carried model's place on the chest bone: behind the back, barrel up over the left
# shoulder.
CARRY_POSITION = [0.0, 0.14, -0.17]
CARRY_ROTATION = [180, 0, 38]


def slug(name):
    return name.lower().replace(" ", "-")


def fighter_template(no):
    f = FIGHTERS[no - 1]
    return {"comment": f"Fighter {no}, {f['name']}: the shared fighter with this look "
                       "(written by tools/scenes/fighters.py).",
            "root": {"template": "fighter", "name": f"Fighter{no}", "children": [
                {"name": "Model", "components": [
                    {"type": "MannequinBuilder", "fields": f["look"]}]}]}}


def box(part, at_grip=(0.0, -0.08, 0.0)):
    name, f0, f1, top, bottom, width, color = part
    return {"name": name, "position": list(at_grip), "components": [
        {"type": "MeshRenderer", "fields": {
            "mesh": "Box", "size": [width, round(f1 - f0, 4), round(bottom - top, 4)],
            "material": {"color": color},
            "center": [0, round(-(f0 + f1) / 2, 4), round((top + bottom) / 2, 4)]}}]}


def hand_template(w):
    muzzle = max(p[2] for p in w["parts"])
    return {"comment": f"The {w['name'].lower()} held in the right hand (written by "
                       "tools/scenes/fighters.py): the barrel continues the forearm; the marker "
                       "at the muzzle is where bullets leave.",
            "root": {"name": "Hand" + w["name"].title().replace(" ", ""),
                     "children": [box(p) for p in w["parts"]] + [
                         {"name": "Muzzle", "position": [0, round(-0.08 - muzzle, 4), -0.02],
                          "components": [{"type": "ProjectileSpawnPos"}]}]}}


def carried_template(w):
    return {"comment": f"The {w['name'].lower()} slung across the back (written by "
                       "tools/scenes/fighters.py).",
            "root": {"name": "Carried" + w["name"].title().replace(" ", ""),
                     "position": CARRY_POSITION, "rotation": CARRY_ROTATION,
                     "children": [{"template": "hand-" + slug(w["name"])}]}}


def weapon_record(w):
    """The gun the fighter carries when this weapon is chosen, before upgrades."""
    s = w["shot"]
    attack = {"animTrigger": "Shoot", "damage": s["damage"], "duration": s["duration"],
              "comboResetTime": 0, "knockBackForce": s["knockBackForce"], "hitSFX": "Hit"}
    if s.get("knockDown"):
        attack["knockDown"] = True
    return {"weaponName": "Gun", "playerHandPrefab": {"template": "hand-" + slug(w["name"])},
            "timesToUse": s["shots"], "degenerateType": "DEGENERATEONUSE",
            "damageObject": attack, "useSound": "Shot", "breakSound": "Drop"}


def weapon_equip():
    """The fighter model's weapon_equip: the carried models and the guns, by weapon number."""
    return {"type": "weapon_equip", "fields": {
        "weapons_obj": [None] + [{"template": "carried-" + slug(w["name"])} for w in WEAPONS],
        "weapons": [None] + [weapon_record(w) for w in WEAPONS]}}


def write(path, doc):
    path.write_text(json.dumps(doc, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {path.relative_to(ROOT)}")


def put_weapon_equip_into_fighter():
    """Puts weapon_equip on the shared fighter's model, replacing the one written before."""
    path = TEMPLATES / "fighter.json"
    text = path.read_text(encoding="utf-8")
    block = json.dumps(weapon_equip(), indent=1)
    block = "\n".join("     " + line for line in block.splitlines())
    begin = text.find('     {\n      "type": "weapon_equip"')
    if begin >= 0:
        # Written before: replaced where it stands, so the model's other components keep their
        # order.
        end = text.index("\n     }", text.index('"type": "weapon_equip"')) + len("\n     }")
        text = text[:begin] + block + text[end:]
    else:
        # After the component that holds the thunder's effect (the fighter's combat).
        holder = text.index('"ThunderPartical": {"template": "thunder"}')
        at = text.index("\n     }", holder) + len("\n     }")
        text = text[:at] + ",\n" + block + text[at:]
    json.loads(text)
    path.write_text(text, encoding="utf-8")
    print(f"wrote {path.relative_to(ROOT)}")


def put_into_level_scene():
    """The level starts the chosen one of the three fighters, with a gun lying ahead."""
    text = LEVEL_SCENE.read_text(encoding="utf-8")
    scene = json.loads(text)
    starter = next(o for o in scene["objects"] if o.get("name") == "LevelStarter")
    fields = next(c for c in starter["components"] if c["type"] == "game_starter")["fields"]
    fields["PlayerPrefab"] = [None] + [{"template": f"fighter_{no}"}
                                       for no in range(1, len(FIGHTERS) + 1)]
    # A gun lies a few steps ahead in every street: walking onto it draws the chosen weapon.
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != "GunPickup"] + [
        {"template": "pickup-gun", "name": "GunPickup",
         "comment": "A few steps ahead of the start and nearer the camera, off the line the "
                    "fighter walks along: walking onto it draws the weapon chosen in the menu.",
         "position": [-4, 0, 1.4]}]
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE.relative_to(ROOT)}")


if __name__ == "__main__":
    for no in range(1, len(FIGHTERS) + 1):
        write(TEMPLATES / f"fighter_{no}.json", fighter_template(no))
    for w in WEAPONS:
        write(TEMPLATES / "weapons" / f"hand-{slug(w['name'])}.json", hand_template(w))
        write(TEMPLATES / "weapons" / f"carried-{slug(w['name'])}.json", carried_template(w))
    put_weapon_equip_into_fighter()
    put_into_level_scene()
