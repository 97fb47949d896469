#!/usr/bin/env python3
"""The item store panel and the not-enough-coins panel, shared by the level scene and the main
menu: three category tabs (medic kits, power strikes, butt kicks), three pack offers per
category, the coin balance and a back button. Run it to put them into the level scene's HUD:

    python3 tools/scenes/store_panel.py
"""

import json
import pathlib

from key_roles import mark_key_roles
from looks import PANEL_MOTION, POPUP_MOTION, dress_scene, transition
from make_main_menu import GOLD, PANEL, BUTTON, BUTTON_DARK, rect, fill, image, text, word

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"

# Packs every category offers: (items, coins, word of the pack's name).
OFFERS = [(1, 100, "pack1"), (3, 250, "pack3"), (5, 400, "pack5")]
# Categories by tab number: (object name, caption, word or None, buy operation, value type).
CATEGORIES = [("Medic", "MEDICKIT", "Medic", "buy_medic_pack", "medic"),
              ("Power", "POWER", "Power", "buy_power_pack", "power"),
              ("ButtKick", "BUTT KICK", None, "buy_Butt_Kick", "buttkick")]
OFFER_PANEL_FIELDS = ["medic_panels", "power_panels", "Butt_Kick_Panels"]
# Each category's icon, on its tab and beside every pack's count.
ICONS = {"Medic": "medic_kit", "Power": "power_strike", "ButtKick": "butt_kick"}
TAB_SELECTED = "#2f6fd0"
TAB_NORMAL = "#3a4152"


def on_click(*calls):
    return {"type": "UiButton", "fields": {"on_click": list(calls)}}


def call(target, operation, argument=None):
    c = {"target": {"ref": target}, "operation": operation}
    if argument is None:
        c["argument"] = "None"
    elif isinstance(argument, int):
        c.update(argument="Int", int_value=argument)
    else:
        c.update(argument="Object", object_value={"ref": argument})
    return c


def caption(value, size=28, word_name=None, color="#ffffff", name="Label", box=None):
    comps = [box or rect((0, 0), (1, 1), size=(-12, -6)), text(value, size, color, fit=True)]
    if word_name:
        comps.append(word(word_name))
    return {"name": name, "components": comps}


def value_label(name, kind, box, size=28, color="#ffffff", align="MiddleCenter"):
    """A label that shows one stored count."""
    return {"name": name, "components": [box, text("0", size, color, align=align),
                                         {"type": "show_values", "fields": {"type": kind}}]}


def item_icon(category, size, box):
    return {"name": "Icon", "components": [box, {"type": "UiIcon", "fields": {
        "icon": ICONS[category], "size": size, "color": "#ffffff", "raycast_target": False}}]}


def tab(no, name, title, word_name, store):
    x = (no - 2) * 250
    return {"name": name + "Tab", "components": [
        rect((0.5, 1), pivot=(0.5, 1), size=(236, 60), pos=(x, -100)),
        image(TAB_SELECTED if no == 1 else TAB_NORMAL, True),
        on_click(call(store, "button_item_clicked", no))],
        "children": [
            item_icon(name, 32, rect((0, 0.5), pivot=(0, 0.5), size=(36, 36), pos=(10, 0))),
            caption(title, 26, word_name, box=rect((0, 0), (1, 1), size=(-60, -6), pos=(20, 0)))]}


def offer(category, index, store):
    name, _, _, buy, _ = category
    items, price, pack_word = OFFERS[index]
    x = (index - 1) * 250
    button = f"{store}/Card/Inside/{name}Offers/Offer{index + 1}/BuyButton"
    return {"name": f"Offer{index + 1}", "components": [
        rect(size=(236, 250), pos=(x, 0)), image(BUTTON_DARK)],
        "children": [
            caption(f"PACK {items}", 26, pack_word, GOLD, "Name",
                    rect((0.5, 1), pivot=(0.5, 1), size=(220, 44), pos=(0, -12))),
            item_icon(name, 52, rect(size=(60, 60), pos=(-44, 32))),
            {"name": "Items", "components": [
                rect(size=(110, 70), pos=(40, 30)), text(f"x{items}", 56, align="MiddleLeft")]},
            {"name": "Price", "components": [rect(size=(220, 40), pos=(0, -34))], "children": [
                {"name": "Coin", "components": [rect(size=(26, 26), pos=(-50, 0)),
                                                image(GOLD)]},
                {"name": "Value", "components": [rect(size=(120, 40), pos=(30, 0)),
                                                 text(str(price), 30, GOLD,
                                                      align="MiddleLeft")]}]},
            {"name": "BuyButton", "components": [
                rect((0.5, 0), pivot=(0.5, 0), size=(200, 56), pos=(0, 12)),
                image(BUTTON, True),
                on_click(call(store, buy, button)),
                {"type": "purchase_meta", "fields": {
                    "number_of_items": items, "price": price,
                    "text_label": {"ref": "../Price/Value"}}}],
             "children": [caption("BUY", 28, "Buy")]}]}


def offers(no, category, store):
    name = category[0]
    return {"name": f"{name}Offers", "active": no == 1, "components": [
        rect(size=(760, 250), pos=(0, -20))],
        "children": [offer(category, i, store) for i in range(len(OFFERS))]}


def balance_row():
    """The coin balance and the three counts at the top of the card."""
    counts = [("Coins", "coins", GOLD)] + [(c[0] + "Count", c[4], "#ffffff") for c in CATEGORIES]
    return {"name": "Balance", "components": [
        rect((0.5, 1), pivot=(0.5, 1), size=(760, 40), pos=(0, -60))],
        "children": [
            {"name": "CoinIcon", "components": [rect(size=(24, 24), pos=(-320, 0)),
                                                image(GOLD)]},
            value_label("Coins", "coins", rect(size=(160, 40), pos=(-220, 0)), 30, GOLD,
                        "MiddleLeft")] + [
            {"name": f"{c[0]}Owned", "components": [rect(size=(140, 40), pos=(i * 150, 0))],
             "children": [
                 caption(c[1], 18, c[2], "#b0b8c8", "Name",
                         rect(size=(100, 40), pos=(-20, 0))),
                 value_label("Value", c[4], rect(size=(40, 40), pos=(50, 0)), 24)]}
            for i, c in enumerate(CATEGORIES)]}


def store_panel(back_calls, store="/HUD/StorePanel"):
    """The store. `store` is the panel's own path, for the buttons' calls into it."""
    fields = {
        OFFER_PANEL_FIELDS[i]: [{"ref": f"Card/Inside/{c[0]}Offers"}]
        for i, c in enumerate(CATEGORIES)}
    fields.update(
        Panels=[None] + [{"ref": f"Card/Inside/Tabs/{c[0]}Tab"} for c in CATEGORIES],
        btns_main=[{"ref": f"Card/Inside/Tabs/{c[0]}Tab"} for c in CATEGORIES],
        Selected_Sprite={"ref": "Looks/Selected"}, Normal_Sprite={"ref": "Looks/Normal"},
        nec_panel={"ref": "../NecPanel"})
    return {"name": "StorePanel", "active": False, "components": [
        fill(), image([0, 0, 0, 0.6], True), {"type": "store_selection", "fields": fields},
        transition(PANEL_MOTION, "Card")],
        "children": [
            # Tabs take on these looks; they are never shown themselves.
            {"name": "Looks", "active": False, "components": [fill()], "children": [
                {"name": "Selected", "components": [fill(), image(TAB_SELECTED)]},
                {"name": "Normal", "components": [fill(), image(TAB_NORMAL)]}]},
            {"name": "Card", "components": [rect(size=(860, 560)), image([0.95, 0.7, 0.15, 1])],
             "children": [{"name": "Inside", "components": [
                 rect((0, 0), (1, 1), size=(-8, -8)), image([0.1, 0.11, 0.16, 0.95])],
                 "children": [
                     caption("ITEM SHOP", 40, "ItemShop", GOLD, "Title",
                             rect((0.5, 1), pivot=(0.5, 1), size=(600, 56), pos=(0, -6))),
                     balance_row(),
                     {"name": "Tabs", "components": [fill()], "children": [
                         tab(i + 1, c[0], c[1], c[2], store)
                         for i, c in enumerate(CATEGORIES)]}]
                 + [offers(i + 1, c, store) for i, c in enumerate(CATEGORIES)]
                 + [{"name": "BackButton", "components": [
                     rect((0.5, 0), pivot=(0.5, 0), size=(240, 64), pos=(0, 18)),
                     image([0.35, 0.36, 0.42, 1], True), on_click(*back_calls)],
                     "children": [
                         caption("BACK", 28, "back",
                                 box=rect((0, 0), (1, 1), size=(-66, -6), pos=(19, 0))),
                         {"name": "Icon", "components": [
                             rect((0, 0.5), pivot=(0, 0.5), size=(36, 36), pos=(12, 0)),
                             {"type": "UiIcon", "fields": {"icon": "back", "size": 36,
                                                           "raycast_target": False}}]}]}]}]}]}


def nec_panel(ok_target, fields=None):
    """The not-enough-coins panel; `ok_target` is its own path."""
    return {"name": "NecPanel", "active": False, "components": [
        fill(), image([0, 0, 0, 0.6], True),
        {"type": "nec_selection", "fields": fields or {}}, transition(POPUP_MOTION, "Card")],
        "children": [{"name": "Card", "components": [rect(size=(520, 300)),
                                                     image([0.95, 0.7, 0.15, 1])],
                      "children": [{"name": "Inside", "components": [
                          rect((0, 0), (1, 1), size=(-8, -8)), image(PANEL)],
                          "children": [
                              caption("NOT ENOUGH COINS", 36, "NotEnoughCoins", GOLD, "Title",
                                      rect(size=(480, 60), pos=(0, 60))),
                              {"name": "OkButton", "components": [
                                  rect((0.5, 0), pivot=(0.5, 0), size=(220, 64), pos=(0, 30)),
                                  image(BUTTON, True),
                                  on_click(call(ok_target, "ok_pressed"))],
                               "children": [caption("OK", 30, "Ok")]}]}]}]}


def put_into_level_scene():
    scene = json.loads(LEVEL_SCENE.read_text(encoding="utf-8"))
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    kids = [c for c in hud["children"] if c["name"] not in ("StorePanel", "NecPanel")]
    at = next(i for i, c in enumerate(hud["children"]) if c["name"] == "StorePanel")
    kids[at:at] = [store_panel([call("/HUD", "back_of_store_ingame"),
                                call("/HUD/StorePanel", "back_pressed")]),
                   nec_panel("/HUD/NecPanel")]
    hud["children"] = kids
    gui = next(c for c in hud["components"] if c["type"] == "IngameGui")
    gui["fields"]["nec_panel"] = {"ref": "NecPanel"}
    mark_key_roles(scene)
    dress_scene(scene)
    LEVEL_SCENE.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n",
                           encoding="utf-8")
    print(f"wrote {LEVEL_SCENE}")


if __name__ == "__main__":
    put_into_level_scene()
