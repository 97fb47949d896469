#!/usr/bin/env python3
"""The level HUD's looks in the level scene (assets/scenes/1.json), which is edited by hand and
by the generators here: every card, bar and counter shaped (looks.py), the panels fading and
growing in and out, icons on the coin counter, the timer and the result and pause buttons, a
trophy over the win, and the game's word mark on the tap-to-start panel. The fight's own buttons
are left to their own generators; the store and its not-enough-coins panel are store_panel.py's.
Every scene generator writes its scene through key_roles.scene_text, which applies this too, so
they all agree; running it again changes nothing.

    python3 tools/scenes/hud_looks.py
"""

import pathlib

from looks import FADE_MOTION, PILL, POPUP_MOTION, dress_looks, shaped, transition
from power_buttons import TILE_LOOK

LEVEL_SCENE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "1.json"
ORANGE = [0.91, 0.4, 0.06, 1]
GOLD = [0.95, 0.79, 0.3, 1]

# Panels over a dimmed screen whose card grows in; pop-ups whose card scales itself
# (popup_scaling) only fade.
GROWING = ["PausePanel", "SuccessPanel", "FailPanel", "InfoPanel", "HelpPanel"]
FADING = ["DoubledPanel", "SharePanel", "ShareAddedPanel", "RankPanel", "RateUsPanel",
          "StartPanel", "LoadingPanel"]
# Buttons and the icon beside their caption.
BUTTON_ICONS = {
    "SuccessPanel/Card/Inside/NextButton": "next",
    "SuccessPanel/Card/Inside/RestartButton": "restart",
    "SuccessPanel/Card/Inside/HomeButton": "home",
    "SuccessPanel/Card/Inside/DoubleButton": "video",
    "SuccessPanel/Card/Inside/ShareButton": "share",
    "FailPanel/Card/Inside/RestartButton": "restart",
    "FailPanel/Card/Inside/HomeButton": "home",
    "PausePanel/Card/Inside/ResumeButton": "play",
    "PausePanel/Card/Inside/HomeButton": "home",
    "PausePanel/Card/Inside/RestartButton": "restart",
}


def child(o, path):
    for name in path.split("/"):
        o = next((c for c in o.get("children", []) if c.get("name") == name), None)
        if o is None:
            return None
    return o


def component(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def rect(anchor_min, anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    return {"type": "UiRect", "fields": {
        "anchor_min": list(anchor_min), "anchor_max": list(anchor_max or anchor_min),
        "pivot": list(pivot), "size_delta": list(size), "anchored_position": list(pos)}}


def icon_object(name, glyph, box, size, color=(1, 1, 1, 1)):
    return {"name": name, "components": [box, {"type": "UiIcon", "fields": {
        "icon": glyph, "size": size, "color": list(color), "raycast_target": False}}]}


def set_child(o, new):
    """Puts `new` among o's children, in place of one of the same name."""
    kids = o.setdefault("children", [])
    for i, c in enumerate(kids):
        if c.get("name") == new["name"]:
            kids[i] = new
            return
    kids.append(new)


def button_icon(button, glyph):
    """An icon left of the caption; the caption takes the rest of the button."""
    height = component(button, "UiRect")["fields"]["size_delta"][1]
    side = round(min(height * 0.55, 44))
    label = child(button, "Label")
    label["components"][0] = rect((0, 0), (1, 1), size=(-side - 30, -8), pos=(side / 2 + 8, 0))
    # The caption shrinks to the room beside the icon rather than wrapping.
    fields = component(label, "UiText")["fields"]
    fields.update(best_fit=True, wrap=False, min_size=12,
                  max_size=fields.get("max_size", fields.get("font_size", 28)))
    set_child(button, icon_object("Icon", glyph, rect((0, 0.5), pivot=(0, 0.5), size=(side, side),
                                                      pos=(12, 0)), side))


def coin_icon(hud):
    coin = child(hud, "IngamePanel/Coins/Coin")
    box = component(coin, "UiRect")
    box["fields"].update(size_delta=[36, 36], anchored_position=[6, 0])
    coin["components"] = [box, {"type": "UiIcon", "fields": {
        "icon": "coin", "size": 36, "color": GOLD, "raycast_target": False}}]


def win_coin_icon(hud):
    """The coin after the win's coin count, the count moved left to make room."""
    row = child(hud, "SuccessPanel/Card/Inside/CoinsRow")
    component(child(row, "Value"), "UiRect")["fields"]["anchored_position"] = [-84, 0]
    set_child(row, icon_object("CoinIcon", "coin", rect((1, 0.5), pivot=(1, 0.5), size=(38, 38),
                                                        pos=(-40, 0)), 38, GOLD))


def timer_icon(hud):
    timer = child(hud, "IngamePanel/Timer")
    value = child(timer, "Value")
    value["components"][0] = rect((0, 0), (1, 1), size=(-34, 0), pos=(14, 0))
    set_child(timer, icon_object("Icon", "timer", rect((0, 0.5), pivot=(0, 0.5), size=(30, 30),
                                                       pos=(10, 0)), 28, GOLD))


def trophy(hud):
    """A gold medal with a trophy standing over the top edge of the win's card."""
    card = child(hud, "SuccessPanel/Card")
    set_child(card, {"name": "Trophy", "components": [
        rect((0.5, 1), pivot=(0.5, 0.5), size=(104, 104), pos=(0, 6)),
        {"type": "UiImage", "fields": {"color": GOLD, "raycast_target": False}}],
        "children": [icon_object("Icon", "trophy", rect((0, 0), (1, 1)), 64,
                                 (0.45, 0.25, 0.02, 1))]})
    # The medal rests on the card's edge: the title moves down under it.
    title = component(child(card, "Inside/Title"), "UiRect")["fields"]
    title["anchored_position"] = [0, -44]


def word_mark(hud):
    """STREETBRAWL on the tap-to-start panel as the menu shows it: two colours, a slash."""
    title = child(hud, "StartPanel/Title")
    shadow = {"shadow_color": [0, 0, 0, 0.8], "shadow_offset": [4, -6]}

    def word(name, value, color, box):
        fields = {"text": value, "font_size": 96, "color": color, "font": "bold",
                  "alignment": "MiddleRight" if name == "Street" else "MiddleLeft",
                  "raycast_target": False}
        fields.update(shadow)
        return {"name": name, "components": [box, {"type": "UiText", "fields": fields}]}
    title["components"] = [component(title, "UiRect")]
    title["children"] = [
        {"name": "Slash", "components": [
            rect((0.5, 0), pivot=(0.5, 0), size=(640, 12), pos=(0, 4)),
            {"type": "UiImage", "fields": {"color": ORANGE, "corner_radius": 6, "gradient": 0.4,
                                           "raycast_target": False}}]},
        word("Street", "STREET", [1, 1, 1, 1], rect((0, 0), (0.5, 1), size=(0, 0), pos=(14, 0))),
        word("Brawl", "BRAWL", ORANGE, rect((0.5, 0), (1, 1), size=(0, 0), pos=(30, 0)))]


# The item and pause buttons by the power tiles, and the count badges on their corners.
TILED_BUTTONS = ["IngamePanel/MedicButton", "IngamePanel/PowerButton", "IngamePanel/PauseButton"]


def item_buttons(hud):
    """The medic kit, power strike and pause buttons shaped as the power tiles beside them."""
    for path in TILED_BUTTONS:
        button = child(hud, path)
        component(button, "UiImage")["fields"].update(TILE_LOOK)
        for corner in ("Badge", "Prompt"):
            piece = child(button, corner)
            if piece is None:
                continue
            width, height = component(piece, "UiRect")["fields"]["size_delta"]
            component(piece, "UiImage")["fields"].update(shaped(PILL, height=height, width=width))


def panel_motion(hud):
    for name in GROWING + FADING:
        panel = child(hud, name)
        if panel is None:
            continue
        panel["components"] = [c for c in panel["components"] if c["type"] != "UiTransition"]
        if name in GROWING:
            panel["components"].append(transition(POPUP_MOTION, "Card"))
        else:
            panel["components"].append(transition(FADE_MOTION))


def dress_hud(scene):
    hud = next(o for o in scene["objects"] if o.get("name") == "HUD")
    coin_icon(hud)
    win_coin_icon(hud)
    timer_icon(hud)
    for path, glyph in BUTTON_ICONS.items():
        button_icon(child(hud, path), glyph)
    trophy(hud)
    item_buttons(hud)
    word_mark(hud)
    panel_motion(hud)
    dress_looks(scene)


if __name__ == "__main__":
    from key_roles import mark_scene_file
    mark_scene_file(LEVEL_SCENE)
