#!/usr/bin/env python3
"""The main menu's fighter screen, its 3D showroom and the weapon screen, built from the tables
of tools/scenes/fighters.py. make_main_menu.py places them in the menu; this module only builds
them.

- The showroom stands away from the menu camera, on the object tagged "characters", with one
  model per fighter on a turntable; its own camera draws over the menu canvas, so the fighter
  stands in front of the fighter screen's background.
- The fighter screen: the shown fighter's name plate, its price and BUY while locked, PLAY once
  owned, arrows to step, a drag area that turns the fighter, WEAPONS and BACK.
- The weapon screen: six name buttons, the shown weapon's picture (its hand model's boxes seen
  from the side), the upgrade rows (clip-size pips; damage, zoom and stability bars) with their
  prices, BUY while locked, EQUIP once owned ("EQUIPPED" for the chosen one), arrows and BACK.
"""

from fighters import FIGHTERS, STATS, WEAPONS
from looks import PANEL_MOTION, POPUP_MOTION, transition
from make_main_menu import (BUTTON, BUTTON_DARK, GOLD, PANEL, button, call, fill, icon, image,
                            rect, text, word)

SHOWROOM_AT = [40, 0, 0]
CARD = [0.1, 0.11, 0.16, 0.96]
CARD_EDGE = [0.95, 0.7, 0.15, 1]
GREEN = "#27ae60"
ORANGE = "#d35400"
RED_NAME = "#c0392b"
BLACK_NAME = "#2a2f3a"
DIM = "#8a909c"
NEC = "/Menu/NecPanel"


def label(name, value, box, size=28, color="#ffffff", word_name=None, align="MiddleCenter",
          bold=True, obj_id=None):
    comps = [box, text(value, size, color, bold=bold, align=align, fit=True)]
    if word_name:
        comps.append(word(word_name))
    o = {"name": name, "components": comps}
    if obj_id:
        o["id"] = obj_id
    return o


def box_image(name, box, color, children=None, obj_id=None, raycast=False, **more):
    o = {"name": name, "components": [box, image(color, raycast, **more)]}
    if children:
        o["children"] = children
    if obj_id:
        o["id"] = obj_id
    return o


def coin_price(name, price, pos, obj_id, size=30):
    """A coin and the price beside it; the price label is what a buy button reads."""
    return {"name": name, "components": [rect(size=(180, 44), pos=pos)], "children": [
        box_image("Coin", rect((0, 0.5), pivot=(0, 0.5), size=(28, 28), pos=(10, 0)), GOLD),
        label("Price", str(price), rect((0, 0.5), pivot=(0, 0.5), size=(130, 44), pos=(46, 0)),
              size, GOLD, align="MiddleLeft", obj_id=obj_id)]}


# --- Showroom -------------------------------------------------------------------------------

def showroom():
    models = []
    for no, f in enumerate(FIGHTERS, 1):
        models.append({"name": f"Show{no}", "id": f"show{no}", "active": False, "components": [
            {"type": "MannequinBuilder", "fields": f["look"]},
            {"type": "Animator",
             "fields": {"controller": "animation/fighter/fighter.controller.json"}}]})
    stage = {"name": "Stage", "position": [0, -0.05, 0], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [1.25, 0.08, 1.25],
                                            "material": {"color": [0.85, 0.6, 0.14]}}}],
        "children": [{"name": "Top", "position": [0, 0.035, 0], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [1.12, 0.03, 1.12],
                                                "material": {"color": [0.2, 0.21, 0.27]}}}]}]}
    # Each model stands on its own plinth, so that nothing of the showroom stays on screen
    # while no fighter shows.
    for model in models:
        model["children"] = [stage]
    return [
        {"name": "Showroom", "tag": "characters", "position": SHOWROOM_AT, "components": [
            {"type": "characer_selection_env", "fields": {
                "characters": [None] + [{"ref": f"#show{no}"}
                                        for no in range(1, len(FIGHTERS) + 1)]}}],
         "children": [{"name": "Turntable", "id": "turntable", "rotation": [0, -18, 0],
                       "children": models}]},
        {"name": "ShowroomCamera",
         "position": [SHOWROOM_AT[0], 0.98, 8.0], "rotation": [0, 180, 0], "components": [
             {"type": "Camera", "fields": {"field_of_view": 30, "clear_mode": "DepthOnly",
                                           "depth": 1}}]},
        # The menu's one light, for the showroom and the street behind the menu alike: a low
        # evening sun from the side, so faces and walls have a lit and a shaded side.
        {"name": "ShowroomLight", "rotation": [38, 128, 0], "components": [
            {"type": "Light", "fields": {"color": [1, 0.88, 0.74], "intensity": 1.1,
                                         "ambient": [0.36, 0.38, 0.5]}}]}]


# --- Fighter screen -------------------------------------------------------------------------

def fighter_subpanel(no):
    f = FIGHTERS[no - 1]
    plate = box_image("NamePlate", rect((0.5, 0), pivot=(0.5, 0), size=(440, 112), pos=(0, 22)),
                      [0, 0, 0, 0.55], [
                          box_image("Accent", rect((0, 0), (1, 0), (0.5, 0), (0, 6)), GOLD),
                          label("Name", f["name"], rect((0.5, 1), pivot=(0.5, 1), size=(420, 62),
                                                        pos=(0, -4)), 50),
                          label("Tagline", f["tagline"], rect((0.5, 0), pivot=(0.5, 0),
                                                              size=(420, 34), pos=(0, 12)),
                                22, DIM)])
    owned = {"name": "Owned", "components": [fill()], "children": [
        button("PlayButton", "PLAY", [call("next_pressed_G3", f"#fighter{no}_play",
                                           target="#fighters")],
               (-40, 70), (260, 84), ORANGE, "Play", anchor=(1, 0), font=40),
        box_image("Badge", rect((0.5, 0), pivot=(0.5, 0.5), size=(110, 28), pos=(158, 118)),
                  GREEN, [label("Text", "OWNED", fill(), 18)])]}
    owned["children"][0]["id"] = f"fighter{no}_play"
    owned["children"][0]["components"][0] = rect((1, 0), pivot=(1, 0), size=(260, 84),
                                                 pos=(-40, 30))
    locked = {"name": "Locked", "components": [fill()], "children": [
        box_image("Lock", rect((0.5, 0), pivot=(0.5, 0.5), size=(110, 28), pos=(158, 118)),
                  "#3a3f4a", [label("Text", "LOCKED", fill(), 18, DIM)]),
        coin_price("Cost", f["price"], (-150, 130), f"fighter{no}_price"),
        button("BuyButton", "BUY", [call("buy_character", f"#fighter{no}_price",
                                         target="#fighters")],
               (0, 0), (260, 84), GREEN, "Buy", font=40)]}
    locked["children"][1]["components"][0] = rect((1, 0), pivot=(0.5, 0.5), size=(180, 44),
                                                  pos=(-140, 148))
    locked["children"][2]["components"][0] = rect((1, 0), pivot=(1, 0), size=(260, 84),
                                                  pos=(-40, 30))
    return {"name": f"Fighter{no}", "id": f"fighter{no}", "active": False, "components": [
        fill(), {"type": "characters_lock_unlock", "fields": {
            "this_character_no": no, "locked_obj": {"ref": "Locked"},
            "unlocked_obj": {"ref": "Owned"}}}],
        "children": [plate, owned, locked]}


def arrow(name, caption, operation, x, target):
    """A step to the previous or next one: a chevron on a dark tile."""
    b = button(name, caption, [call(operation, target=target)], (x, 10), (92, 110),
               "#000000a0", font=56)
    glyph = "chevron_left" if caption == "<" else "chevron_right"
    b["children"] = [icon("Icon", glyph, fill(), 76)]
    return b


def fighter_panel():
    turn = {"name": "TurnArea", "components": [
        rect(size=(420, 400), pos=(0, -10)), image([0, 0, 0, 0], True),
        {"type": "RotatingCharacters", "fields": {"Character": {"ref": "#turntable"}}}],
        "children": [
            # A soft spotlight behind the fighter.
            box_image("Glow", rect(size=(380, 400), pos=(0, 10)), [1, 1, 1, 0.025]),
            box_image("Core", rect(size=(240, 400), pos=(0, 10)), [1, 1, 1, 0.03])]}
    kids = [
        label("Heading", "CHOOSE YOUR FIGHTER",
              rect((0.5, 1), pivot=(0.5, 1), size=(900, 60), pos=(0, -118)), 40, GOLD),
        turn,
        arrow("PrevButton", "<", "Prev_CharacterBtn_Clicked", -300, "#fighters"),
        arrow("NextButton", ">", "Next_CharacterBtn_Clicked", 300, "#fighters"),
    ] + [fighter_subpanel(no) for no in range(1, len(FIGHTERS) + 1)] + [
        button("WeaponsButton", "WEAPONS", [call("open_weapon_selection")], (-40, 140),
               (260, 64), BUTTON, anchor=(1, 0), font=28),
        button("BackButton", "BACK", [call("back_pressed", target="#fighters"),
                                      call("back_pressed_character")],
               (40, 30), (200, 64), BUTTON_DARK, "back", anchor=(0, 0), glyph="back")]
    kids[-2]["components"][0] = rect((0, 0), pivot=(0, 0), size=(200, 64), pos=(40, 116))
    kids[-1]["components"][0] = rect((0, 0), pivot=(0, 0), size=(200, 64), pos=(40, 40))
    controller = {"type": "character_selection", "fields": {
        "guns": [None] + [{"ref": f"#fighter{no}"} for no in range(1, len(FIGHTERS) + 1)],
        "total_characters": len(FIGHTERS),
        "not_enough_coinobj": {"ref": NEC},
        "LevelSelectionPanel": {"ref": "#levels"}}}
    return {"name": "FighterPanel", "id": "fighters", "active": False,
            "components": [fill(), controller, transition(PANEL_MOTION)], "children": kids}


# --- Weapon screen --------------------------------------------------------------------------

def picture(w):
    """The weapon seen from the side: its hand model's boxes, muzzle to the right."""
    parts = w["parts"]
    f_min, f_max = min(p[1] for p in parts), max(p[2] for p in parts)
    d_min, d_max = min(p[3] for p in parts), max(p[4] for p in parts)
    scale = min(470 / (f_max - f_min), 130 / (d_max - d_min), 1300)
    fc, dc = (f_min + f_max) / 2, (d_min + d_max) / 2
    kids = []
    for name, f0, f1, top, bottom, _, color in parts:
        shade = [min(1, c * 1.3 + 0.14) for c in color] + [1]
        shine = [min(1, c * 1.3 + 0.34) for c in color] + [1]
        kids.append(box_image(name, rect(size=(round((f1 - f0) * scale), round((bottom - top) * scale)),
                                         pos=(round(((f0 + f1) / 2 - fc) * scale),
                                              round(-((top + bottom) / 2 - dc) * scale))),
                              shade, [box_image("Shine", rect((0, 1), (1, 1), (0.5, 1), (0, 3)),
                                                shine)]))
    return {"name": "Picture", "components": [rect(size=(520, 150), pos=(0, 4))],
            "children": kids}


def upgrade_row(no, w, stat_index, y):
    stat, caption, word_name = STATS[stat_index]
    prices = [0, 0] + w["upgrades"]
    row_id = f"w{no}_{stat}"
    if stat == "clipsize":
        meter = {"name": "Pips", "components": [rect(size=(220, 26), pos=(20, 0))], "children": [
            box_image(f"Slot{k}", rect(size=(66, 22), pos=(-74 + (k - 1) * 74, 0)), "#2c3140")
            for k in range(1, 4)] + [
            box_image(f"Pip{k}", rect(size=(66, 22), pos=(-74 + (k - 1) * 74, 0)), GOLD,
                      obj_id=f"{row_id}_pip{k}") for k in range(1, 4)]}
    else:
        meter = box_image("Track", rect(size=(220, 22), pos=(20, 0)), "#2c3140", [
            box_image("Fill", fill(), GOLD, obj_id=f"{row_id}_bar", fill_method="Horizontal",
                      fill_amount=0.2, fill_origin=0)] + [
            box_image(f"Tick{k}", rect((k / 5, 0), (k / 5, 1), size=(3, 0)), [0.1, 0.11, 0.16, 1])
            for k in range(1, 5)])
    upgrade = {"name": "Upgrade", "id": f"{row_id}_btn", "components": [
        rect(size=(170, 50), pos=(235, 0)), image(GREEN, True),
        {"type": "UiButton", "fields": {"on_click": [call("upgrade_pressed", target=f"#{row_id}")]}}],
        "children": [
            box_image("Coin", rect((0, 0.5), pivot=(0, 0.5), size=(22, 22), pos=(14, 0)), GOLD),
            label("Price", str(prices[2]), rect((0, 0.5), pivot=(0, 0.5), size=(110, 50),
                                                pos=(44, 0)), 26, align="MiddleLeft",
                  obj_id=f"{row_id}_price")]}
    inventory = {"type": "inventory", "fields": {
        "inventory_name": stat, "weapon_number": no, "upgrade_prices": prices,
        "upgrade_price_text": {"ref": f"#{row_id}_price"}, "upgrade_btn": {"ref": f"#{row_id}_btn"},
        "not_enough_coinobj": {"ref": NEC}}}
    comps = [rect(size=(660, 48), pos=(0, y)), inventory]
    if stat == "clipsize":
        comps.append({"type": "clip_size_controller", "fields": {
            "weapon_number": no, "upgrade_prices": prices,
            "upgrade_price_text": {"ref": f"#{row_id}_price"},
            "upgrade_btn": {"ref": f"#{row_id}_btn"},
            "blips": [None] + [{"ref": f"#{row_id}_pip{k}"} for k in range(1, 4)]}})
    else:
        inventory["fields"]["bar_image"] = {"ref": f"#{row_id}_bar"}
    return {"name": caption.title().replace(" ", ""), "id": row_id, "components": comps,
            "children": [
                label("Caption", caption, rect((0, 0.5), pivot=(0, 0.5), size=(220, 50), pos=(0, 0)),
                      22, "#d0d6e2", word_name, align="MiddleLeft"),
                meter,
                label("Max", "MAX", rect(size=(170, 50), pos=(235, 0)), 24, GOLD),
                upgrade]}


def weapon_subpanel(no, w):
    s = w["shot"]
    owned = {"name": "Owned", "components": [fill()], "children": [
        upgrade_row(no, w, i, 140 - i * 56) for i in range(len(STATS))] + [
        button("EquipButton", "EQUIP", [call("next_pressed", f"#wname{no}", target="#weapons")],
               (0, 0), (240, 70), ORANGE, "Equip", font=34)]}
    owned["children"][-1]["components"][0] = rect((0.5, 0), pivot=(0.5, 0), size=(240, 70),
                                                  pos=(0, 24))
    owned["children"].append(box_image(
        "Equipped", rect((0.5, 0), pivot=(0.5, 0), size=(240, 70), pos=(0, 24)), CARD_EDGE,
        [box_image("Inside", rect((0, 0), (1, 1), size=(-6, -6)), [0.1, 0.11, 0.16, 1],
                   [label("Text", "EQUIPPED", fill(), 30, GOLD)])]))
    owned["components"].append({"type": "weapon_equipped_mark", "fields": {
        "weapon_number": no, "equipped": {"ref": "Equipped"},
        "equip_button": {"ref": "EquipButton"}}})
    locked = {"name": "Locked", "components": [fill()], "children": [
        weapon_facts(s),
        box_image("Lock", rect(size=(170, 34), pos=(0, 100)), "#3a3f4a",
                  [label("Text", "LOCKED", fill(), 22, DIM)]),
        coin_price("Cost", w["price"], (-20, -20), f"wprice{no}", 34),
        button("BuyButton", "BUY", [call("buy_weapon", f"#wprice{no}", target="#weapons")],
               (0, 0), (240, 70), GREEN, "Buy", font=34)]}
    locked["children"][-1]["components"][0] = rect((0.5, 0), pivot=(0.5, 0), size=(240, 70),
                                                   pos=(0, 24))
    stage = box_image("Stage", rect((0.5, 1), pivot=(0.5, 1), size=(660, 160), pos=(0, -64)),
                      [0.15, 0.17, 0.23, 1], [
                          box_image("Floor", rect((0, 0), (1, 0), (0.5, 0), (0, 4)), CARD_EDGE),
                          picture(w)])
    return {"name": f"Weapon{no}", "id": f"weapon{no}", "active": False, "components": [
        rect((0, 0), (1, 1), size=(-260, 0), pos=(130, 0)),
        {"type": "guns", "fields": {"this_weapon_no": no, "locked_obj": {"ref": "Details/Locked"},
                                    "unlocked_obj": {"ref": "Details/Owned"}}}],
        "children": [
            label("Name", w["name"], rect((0.5, 1), pivot=(0.5, 1), size=(660, 56), pos=(0, -6)),
                  40, GOLD),
            stage,
            {"name": "Details", "components": [rect((0, 0), (1, 1), size=(0, -230),
                                                    pos=(0, -115))],
             "children": [owned, locked]}]}


# A locked weapon's figures: each a number over its caption, the captions in the player's
# language (the translator finds them by their English).
FACT_CAPTIONS = ("SHOTS", "DAMAGE", "FIRE RATE")


def weapon_facts(shot):
    values = (str(shot["shots"]), str(shot["damage"]), f"{round(1 / shot['duration'], 1)}/s")
    cells = []
    for k, (caption, value) in enumerate(zip(FACT_CAPTIONS, values)):
        cells.append({"name": caption.title().replace(" ", ""), "components": [
            rect((0.5, 0.5), size=(200, 64), pos=((k - 1) * 210, 0))], "children": [
                label("Value", value, rect((0, 1), (1, 1), (0.5, 1), (0, 34)), 28, GOLD),
                label("Caption", caption, rect((0, 0), (1, 0), (0.5, 0), (0, 26)), 18,
                      "#d0d6e2")]})
    return {"name": "Facts", "components": [rect(size=(640, 64), pos=(0, 42))],
            "children": cells}


def balance():
    """The coins to spend, beside their icon."""
    return {"name": "Balance", "components": [
        rect((0.5, 0), pivot=(0.5, 0), size=(236, 48), pos=(0, 86)), image([0, 0, 0, 0.5])],
        "children": [
            box_image("Coin", rect((0, 0.5), pivot=(0, 0.5), size=(28, 28), pos=(14, 0)), GOLD),
            {"name": "Coins", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(170, 48), pos=(54, 0)),
                text("0", 30, GOLD, align="MiddleLeft"),
                {"type": "show_values", "fields": {"type": "coins"}}]}]}


def weapon_panel():
    names = []
    for no, w in enumerate(WEAPONS, 1):
        names.append({"name": f"Name{no}", "id": f"wname{no}", "components": [
            rect((0, 1), pivot=(0, 1), size=(236, 62), pos=(18, -20 - (no - 1) * 72)),
            image(BLACK_NAME, True),
            {"type": "UiButton", "fields": {"on_click": [
                call("weapon_btn_click", no, target="#weapons")]}}],
            "children": [label("Label", w["name"], rect((0, 0), (1, 1), size=(-16, -8)), 22)]})
    inside = {"name": "Inside", "components": [rect((0, 0), (1, 1), size=(-8, -8)),
                                               image(CARD, True)],
              "children": [
                  box_image("Column", rect((0, 0), (0, 1), (0, 0.5), (272, 0), (0, 0)),
                            [0, 0, 0, 0.35], [balance()]),
                  ] + names + [weapon_subpanel(no, w) for no, w in enumerate(WEAPONS, 1)] + [
                  arrow("PrevButton", "<", "prev_weapon_btn_click", -240, "#weapons"),
                  arrow("NextButton", ">", "next_weapon_btn_click", 500, "#weapons"),
                  button("BackButton", "BACK", [call("back_pressed", target="#weapons")],
                         (0, 0), (236, 62), BUTTON_DARK, "back", glyph="back")]}
    inside["children"][-3]["components"][0] = rect((0, 1), pivot=(0.5, 0.5), size=(64, 96),
                                                   pos=(322, -144))
    inside["children"][-2]["components"][0] = rect((1, 1), pivot=(0.5, 0.5), size=(64, 96),
                                                   pos=(-50, -144))
    inside["children"][-1]["components"][0] = rect((0, 0), pivot=(0, 0), size=(236, 62),
                                                   pos=(18, 18))
    controller = {"type": "Weapon_selection", "fields": {
        "guns": [None] + [{"ref": f"#weapon{no}"} for no in range(1, len(WEAPONS) + 1)],
        "name_btns": [None] + [{"ref": f"#wname{no}"} for no in range(1, len(WEAPONS) + 1)],
        "name_red_image": {"ref": "Looks/Red"}, "name_black_image": {"ref": "Looks/Black"},
        "total_weapons": len(WEAPONS), "not_enough_coinobj": {"ref": NEC},
        "character_selection_panel": {"ref": "#fighters"}}}
    return {"name": "Weapon_Selection", "id": "weapons", "active": False, "components": [
        fill(), image([0, 0, 0, 0.7], True), controller, transition(POPUP_MOTION, "Card")],
        "children": [
            {"name": "Looks", "active": False, "components": [fill()], "children": [
                box_image("Red", fill(), RED_NAME), box_image("Black", fill(), BLACK_NAME)]},
            {"name": "Card", "components": [rect(size=(1160, 590), pos=(0, -50)),
                                            image(CARD_EDGE)],
             "children": [inside]}]}
