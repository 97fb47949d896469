#!/usr/bin/env python3
"""Writes assets/scenes/main_menu.json, the main menu: title and coins, the main panel, the fighter
screen with its 3D showroom and the weapon screen (tools/scenes/fighter_panels.py), the item
store (tools/scenes/store_panel.py) with its not-enough-coins panel, settings
with the music and sound toggles, the nine languages, the grid of 21 levels with their locked
covers, the rate-us prompt and the loading panel. Edit the layout here and run it again:

    python3 tools/scenes/make_main_menu.py
"""

import json
import pathlib

from looks import FADE_MOTION, PANEL_MOTION, transition

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "main_menu.json"

LEVELS = 21
GRID_COLUMNS = 7
# Each language's own name, shown on its button (the Arabic one already in display form).
LANGUAGES = ["English", "中文", "Türkçe", "Русский", "\ufe94\ufef4\ufe91\ufeae\ufecc\ufedf\ufe8d",
             "Español", "Tiếng Việt", "Bahasa Indonesia", "日本語"]

BUTTON = "#2f6fd0"
BUTTON_DARK = "#263248"
PANEL = "#1f2530"
GOLD = "#f2c94c"
ORANGE = "#e8650f"
GREEN = "#27ae60"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    return {"type": "UiRect", "fields": {
        "anchor_min": list(anchor_min), "anchor_max": list(anchor_max or anchor_min),
        "pivot": list(pivot), "size_delta": list(size), "anchored_position": list(pos)}}


def fill():
    return rect((0, 0), (1, 1))


def image(color, raycast=False, **more):
    fields = {"color": color, "raycast_target": raycast}
    fields.update(more)
    return {"type": "UiImage", "fields": fields}


def text(value, size=28, color="#ffffff", bold=True, align="MiddleCenter", fit=False):
    fields = {"text": value, "font_size": size, "color": color, "alignment": align,
              "raycast_target": False}
    if fit:
        # Translations run longer than the English: shrink to fit instead of wrapping.
        fields.update(best_fit=True, min_size=10, max_size=size, wrap=False)
    if bold:
        fields["font"] = "bold"
    return {"type": "UiText", "fields": fields}


def word(name):
    """The label shows the word from the chosen language's word table."""
    return {"type": "Language_Changer", "fields": {"word_text_is": name}}


def translated():
    """The label's English text is looked up in the chosen language's file (assets/lang)."""
    return {"type": "Langauge_Changer_UI_Text"}


def banner_rule(hide):
    """The publisher's banner strip at the bottom: hidden while this panel shows (it would
    cover the panel's own buttons or draw the eye from a choice), or started."""
    return {"type": "BannerHandlerScript",
            "fields": {"hideOnThisPanel": hide, "banner_script": {"ref": "/PromoBanner"}}}


def call(operation, argument=None, target="/Menu"):
    c = {"target": {"ref": target}, "operation": operation}
    if argument is None:
        c["argument"] = "None"
    elif isinstance(argument, bool):
        c.update(argument="Bool", bool_value=argument)
    elif isinstance(argument, int):
        c.update(argument="Int", int_value=argument)
    else:
        c.update(argument="Object", object_value={"ref": argument})
    return c


def label(name, value, size=28, word_name=None, color="#ffffff"):
    comps = [fill(), text(value, size, color, fit=True)]
    if word_name:
        comps.append(word(word_name))
    return {"name": name, "components": comps}


def icon(name, glyph, box, size=36, color="#ffffff"):
    return {"name": name, "components": [box, {"type": "UiIcon", "fields": {
        "icon": glyph, "size": size, "color": color, "raycast_target": False}}]}


def button(name, caption, calls, pos, size=(320, 64), color=BUTTON, word_name=None,
           anchor=(0.5, 0.5), font=28, extra=None, children=None, glyph=None, pivot=None):
    """A button with its caption; a glyph (an icon's name) sits left of the caption."""
    comps = [rect(anchor, pivot=pivot or (0.5, 0.5), pos=pos, size=size), image(color, True),
             {"type": "UiButton", "fields": {"on_click": calls}}]
    comps += extra or []
    label_box = rect((0, 0), (1, 1), size=(-16, -8))
    kids = []
    if glyph:
        side = min(size[1] * 0.62, 56)
        kids.append(icon("Icon", glyph, rect((0, 0.5), pivot=(0, 0.5), size=(side, side),
                                             pos=(14, 0)), round(side)))
        label_box = rect((0, 0), (1, 1), size=(-side - 36, -8), pos=(side / 2 + 10, 0))
    kids.insert(0, {"name": "Label", "components": [label_box, text(caption, font, fit=True)]
                    + ([word(word_name)] if word_name else [])})
    return {"name": name, "components": comps, "children": kids + (children or [])}


def tile_button(name, caption, glyph, calls, pos, size=(140, 104), color=BUTTON_DARK,
                word_name=None, extra=None):
    """A square button of the menu's bottom row: its icon above a small caption."""
    b = button(name, caption, calls, pos, size, color, word_name, anchor=(0, 0), font=20,
               extra=extra, pivot=(0, 0))
    b["children"][0]["components"][0] = rect((0, 0), (1, 0), (0.5, 0), (-12, 34), (0, 8))
    b["children"].append(icon("Icon", glyph, rect((0.5, 1), pivot=(0.5, 1), size=(56, 56),
                                                  pos=(0, -8)), 48))
    return b


def panel(name, children, active=False, color=None, obj_id=None, extra=None, motion=PANEL_MOTION,
          grows=None):
    """A screen of the menu; it fades and grows in and out (`grows`: only that child grows,
    over a dimmed screen)."""
    comps = [fill()]
    if color:
        comps.append(image(color, True))
    comps += extra or []
    if motion:
        comps.append(transition(motion, grows))
    o = {"name": name, "active": active, "components": comps, "children": children}
    if obj_id:
        o["id"] = obj_id
    return o


def heading(value, word_name=None, y=-120):
    return {"name": "Heading", "components": [
        rect((0.5, 1), pivot=(0.5, 1), size=(900, 64), pos=(0, y)), text(value, 44, GOLD)]
        + ([word(word_name)] if word_name else [])}


def top_bar():
    return {"name": "TopBar", "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 110))],
            "children": [
                title(),
                rank_header(),
                {"name": "Coins", "components": [
                    rect((1, 0.5), pivot=(1, 0.5), size=(300, 56), pos=(-40, 0)),
                    image("#000000a0")],
                 "children": [
                    icon("CoinIcon", "coin", rect((0, 0.5), pivot=(0, 0.5), size=(44, 44),
                                                  pos=(8, 0)), 44, GOLD),
                    {"name": "Word", "id": "coins_word", "components": [
                        rect((0, 0.5), pivot=(0, 0.5), size=(120, 56), pos=(58, 0)),
                        text("COINS", 22, GOLD, align="MiddleLeft", fit=True), word("Coins")]},
                    {"name": "Count", "components": [
                        rect((1, 0.5), pivot=(1, 0.5), size=(120, 56), pos=(-14, 0)),
                        text("0", 28, "#ffffff", align="MiddleRight"),
                        {"type": "show_values", "fields": {"type": "coins"}}]}]}]}


def title():
    """The game's name as a word mark: STREET in white, BRAWL in the game's orange, a heavy
    shadow under both and an orange slash beneath."""
    mark = {"shadow_color": [0, 0, 0, 0.8], "shadow_offset": [3, -5]}
    street = text("STREET", 66, "#ffffff", align="MiddleLeft")
    brawl = text("BRAWL", 66, ORANGE, align="MiddleLeft")
    street["fields"].update(mark)
    brawl["fields"].update(mark)
    return {"name": "Title", "components": [
        rect((0, 0.5), pivot=(0, 0.5), size=(640, 90), pos=(40, -6))],
        "children": [
            {"name": "Slash", "components": [
                rect((0, 0), pivot=(0, 0), size=(420, 8), pos=(4, 2)),
                image(ORANGE, corner_radius=4, gradient=0.4, shadow=6,
                      shadow_color=[0, 0, 0, 0.5])]},
            {"name": "Street", "components": [rect((0, 0), (0, 1), (0, 0.5), (300, 0)), street]},
            {"name": "Brawl", "components": [
                rect((0, 0), (0, 1), (0, 0.5), (300, 0), (248, 0)), brawl]}]}


def rank_header():
    """The player's rank and the bar towards the next one, beside the coins."""
    return {"name": "Rank", "components": [
        rect((1, 0.5), pivot=(1, 0.5), size=(250, 56), pos=(-360, 0)), image("#000000a0"),
        {"type": "header_panel", "fields": {"player_rank": {"ref": "Badge/Number"},
                                            "rank_bar": {"ref": "Bar/Fill"}}}],
        "children": [
            {"name": "Badge", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(56, 56)), image("#d35400")],
             "children": [{"name": "Number", "components": [fill(), text("1", 30)]}]},
            {"name": "Word", "components": [
                rect((0, 1), pivot=(0, 1), size=(170, 28), pos=(68, -2)),
                text("RANK", 20, GOLD, align="MiddleLeft", fit=True), translated()]},
            {"name": "Bar", "components": [
                rect((0, 0), pivot=(0, 0), size=(168, 12), pos=(68, 10)), image("#3a3f4a")],
             "children": [{"name": "Fill", "components": [
                 fill(), image(GOLD, fill_method="Horizontal", fill_amount=0.25,
                               fill_origin=0)]}]}]}


def decorations():
    """The main panel's accents, switched off once Play is pressed: an orange line under the
    top bar and a soft light on the street where the fighter stands."""
    return {"name": "Decorations", "id": "decor", "components": [fill()], "children": [
        {"name": "Accent", "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 4), (0, -118)),
                                          image([0.91, 0.4, 0.06, 0.8])]},
        {"name": "Spotlight", "components": [rect((0.5, 0), size=(520, 90), pos=(0, 100)),
                                             image([1, 0.85, 0.6, 0.07], corner_radius=45)]}]}


def main_panel():
    """PLAY and STORE at the bottom right, beside the fighter; settings, languages, rating,
    sharing and exit as a row of icon tiles at the bottom left."""
    kids = [
        button("PlayButton", "PLAY", [call("play_btn_presssed_G3")], (-44, 44), (360, 108),
               ORANGE, "Play", anchor=(1, 0), font=50, glyph="play", pivot=(1, 0)),
        button("StoreButton", "STORE", [call("open_store")], (-44, 166), (360, 72), GREEN,
               "Store", anchor=(1, 0), font=30, glyph="cart", pivot=(1, 0))]
    # The language button hides itself for players in a country the game ships to in one
    # language; rate_us_check sets (and translates) its caption and its click.
    row = [("SettingsButton", "SETTINGS", "Settings", "settings", [call("setting_btn_pressed")],
            None),
           ("LanguagesButton", "LANGUAGES", "languages", "languages", [call("language_change")],
            [{"type": "lang_button_on_off"}]),
           ("RateButton", "RATE US", None, "star",
            [call("call_listner", target="/Menu/MainPanel/RateButton")],
            [{"type": "rate_us_check"}]),
           ("ShareButton", "SHARE", "Share", "share", [call("simple_share")], None),
           ("ExitButton", "EXIT", "exit", "exit", [call("exit_rate")], None)]
    for i, (name, caption, w, glyph, calls, extra) in enumerate(row):
        kids.append(tile_button(name, caption, glyph, calls, (40 + i * 150, 44),
                                word_name=w, extra=extra))
    return panel("MainPanel", kids, obj_id="main")


def toggle_label(value, word_name):
    """One half of a mute toggle, kept clear of the other half: translations run long."""
    shown = label("Text", value, 24, word_name)
    shown["components"][0] = rect((0, 0), (1, 1), size=(-12, -8))
    return shown


def toggle_row(name, caption, word_name, y, is_music):
    op = "music_clicked" if is_music else "sound_clicked"
    toggle = {"name": "Toggle", "id": f"{name.lower()}_toggle", "components": [
        rect((0.5, 0.5), pivot=(0, 0.5), size=(300, 60), pos=(20, 0)), image(BUTTON_DARK, True),
        {"type": "UiButton", "fields": {"on_click": [call(op, f"#{name.lower()}_toggle")]}},
        {"type": "sprite_switch", "fields": {"ON": {"ref": "On"}, "OFF": {"ref": "Off"},
                                             "isMusic": is_music}}],
        "children": [
            {"name": "On", "components": [rect((0, 0), (0.5, 1))],
             "children": [toggle_label("ON", "Enable")]},
            {"name": "Off", "components": [rect((0.5, 0), (1, 1))],
             "children": [toggle_label("OFF", "Disable")]}]}
    return {"name": name, "components": [rect((0.5, 0.5), size=(560, 70), pos=(0, y))],
            "children": [
                {"name": "Label", "components": [
                    rect((0.5, 0.5), pivot=(1, 0.5), size=(260, 60), pos=(-20, 0)),
                    text(caption, 30, align="MiddleRight"), word(word_name)]},
                toggle]}


def volume_slider(name, on_change, track_color="#3a3f4a", fill_color=GOLD, size=(300, 26),
                  kind="UiSlider", pos=(0, 0), extra_fields=None):
    """A 0..1 track with its fill and a round-looking handle; `kind` is UiSlider or the
    scroll bar form (UiScrollbar) that plus and minus buttons step."""
    fields = {"value": 0.5, "handle_rect": {"ref": "HandleArea/Handle"},
              "on_value_changed": on_change}
    if kind == "UiSlider":
        fields.update(min_value=0, max_value=1, fill_rect={"ref": "FillArea/Fill"})
    else:
        fields.update(direction="LeftToRight", size=0.12)
    fields.update(extra_fields or {})
    kids = [{"name": "HandleArea", "components": [rect((0, 0), (1, 1), size=(-24, 0))],
             "children": [{"name": "Handle", "components": [
                 rect((0, 0), (0, 1), size=(28, 18)), image("#ffffff")]}]}]
    if kind == "UiSlider":
        kids.insert(0, {"name": "FillArea", "components": [rect((0, 0), (1, 1), size=(-24, -10))],
                        "children": [{"name": "Fill", "components": [
                            rect((0, 0), (0, 1), size=(24, 0)), image(fill_color)]}]})
    return {"name": name, "components": [rect(size=size, pos=pos), image(track_color, True),
                                         {"type": kind, "fields": fields}],
            "children": kids}


def volume_row(name, y, control):
    """[-] slider [+] and the volume 0..10, all kept in step by the volume control."""
    me = f"/Menu/SettingsPanel/{name}"
    plus = [call("PlusClicked", target=me), call("RefreshSlider", target=me)]
    minus = [call("MinusClicked", target=me), call("RefreshSlider", target=me)]
    return {"name": name, "components": [
        rect((0.5, 0.5), size=(560, 60), pos=(0, y)),
        {"type": control, "fields": {"sen_slider": {"ref": "Slider"},
                                     "_NumText": {"ref": "Number"}}}],
        "children": [
            {"name": "Label", "components": [
                rect((0.5, 0.5), pivot=(1, 0.5), size=(260, 50), pos=(-20, 0)),
                text("VOLUME", 22, "#aab2c0", align="MiddleRight", fit=True), translated()]},
            button("Minus", "-", minus, (44, 0), (48, 48), BUTTON_DARK, font=34),
            volume_slider("Slider", [call("on_slider_change", target=me),
                                     call("RefreshNumber", target=me)],
                          size=(150, 26), pos=(148, 0)),
            button("Plus", "+", plus, (252, 0), (48, 48), BUTTON_DARK, font=34),
            {"name": "Number", "components": [
                rect((0.5, 0.5), size=(50, 48), pos=(308, 0)), text("5", 28, GOLD)]}]}


def settings_panel():
    card = {"name": "Card", "components": [rect(size=(760, 440), pos=(0, -50)), image(PANEL)]}
    from controls_panel import open_button
    return panel("SettingsPanel", [
        heading("SETTINGS", "Settings"),
        card,
        toggle_row("Music", "MUSIC", "Music", 130, True),
        volume_row("MusicVolume", 62, "music_senstivity_value"),
        toggle_row("Sound", "SOUND", "Sound", -20, False),
        volume_row("SoundVolume", -88, "sound_senstivity_value"),
        open_button((140, -190)),
        button("BackButton", "BACK", [call("back_of_settings_panel")], (-140, -190), (260, 60),
               BUTTON_DARK, "back", glyph="back")], obj_id="settings",
        extra=[banner_rule(False)])


def languages_panel():
    kids = [heading("LANGUAGES", "languages")]
    for i, name in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        # The coins word stays on screen behind every panel, so it is told to translate again.
        # The banner of a first start's language panel goes with the choice.
        calls = [call("language_selection_panel", i + 1), call("check_ur_lang", target="#coins_word"),
                 call("Hide_Banner")]
        kids.append(button(f"Language{i + 1}", name, calls,
                           (-330 + col * 330, 90 - row * 100), (300, 76), BUTTON, font=30))
    return panel("LanguagesPanel", kids, obj_id="languages", extra=[banner_rule(False)])


def level_cell_position(level):
    col, row = (level - 1) % GRID_COLUMNS, (level - 1) // GRID_COLUMNS
    return (-3 * 150 + col * 150, 110 - row * 140)


# The level selection comes in three presentations, the first that fits the screen shown
# (UiFitSwitch). The menu's canvas always holds its reference size, so the screen's shape
# decides: pages of one row of seven on a phone held sideways (twice as wide as high or more),
# the grid of all 21 on other wide screens, a list that scrolls down on a square or upright one.
PAGES_NEEDS, PAGES_SHAPE = (1250, 400), 2.0
GRID_NEEDS, GRID_SHAPE = (1080, 700), 1.05
PAGE_SLOTS = 7
LIST_ROW = 130


def level_button(name, obj_id, level, anchor, pos, size, number_size=44, play_icon=False):
    """A playable level's button: its number, and the pulse that marks the newest level."""
    kids = [{"name": "Number", "components": [fill(), text(str(level), number_size)]}]
    if play_icon:
        kids = [{"name": "Number", "components": [
            rect((0, 0), (1, 1), size=(-40, 0), pos=(-20, 0)), text(str(level), number_size)]},
            {"name": "Play", "components": [
                rect((1, 0.5), pivot=(1, 0.5), size=(64, 64), pos=(-16, 0)),
                {"type": "UiIcon", "fields": {"icon": "play", "size": 44}}]}]
    return {"name": name, "id": obj_id, "components": [
        rect(anchor, pos=pos, size=size), image(GREEN, True),
        {"type": "UiButton", "fields": {"on_click": [call("level_btn_pressed_2")]}},
        {"type": "SetLevelNo", "fields": {"LevelNum": level, "MyText": {"ref": "Number"}}},
        {"type": "Animator", "enabled": False,
         "fields": {"controller": "animation/ui/level_button.controller.json"}},
        {"type": "ui_pulse", "fields": {"pulse_color": GOLD}}],
        "children": kids}


def locked_cover(name, obj_id, level, anchor, pos, size, number=None, lock=None):
    """The cover of a level not yet open: its number and a padlock (below it, or at `lock`)."""
    return {"name": name, "id": obj_id, "components": [
        rect(anchor, pos=pos, size=size), image("#3a3f4a", True),
        {"type": "UiButton", "fields": {"on_click": [call("LockedButtonClicked")]}},
        {"type": "SetLevelNo", "fields": {"LevelNum": level, "MyText": {"ref": "Number"}}}],
        "children": [
            {"name": "Number", "components": [number or rect((0.5, 1), pivot=(0.5, 1),
                                                                size=(120, 50), pos=(0, -6)),
                                              text(str(level), 30, "#8a909c")]},
            icon("Lock", "lock", lock or rect((0.5, 0), pivot=(0.5, 0), size=(52, 52), pos=(0, 12)),
                 48, "#8a909c")]}


def level_grid():
    # A dark card under the grid keeps the numbers clear of the street behind.
    kids = [{"name": "Card", "components": [rect(size=(1110, 436), pos=(0, -38)),
                                            image([0.06, 0.07, 0.1, 0.72])]}]
    for k in range(1, LEVELS + 1):
        pos = level_cell_position(k)
        kids.append(level_button(f"Level{k}", f"level{k}", k, (0.5, 0.5), pos, (120, 120), 50))
        kids.append(locked_cover(f"Locked{k}", f"locked{k}", k, (0.5, 0.5), pos, (120, 120)))
    unlocked = [None] + [{"ref": f"#level{k}"} for k in range(1, LEVELS + 1)]
    locked = [None] + [{"ref": f"#locked{k}"} for k in range(1, LEVELS + 1)]
    grid = {"type": "level_selection_locking",
            "fields": {"unlocked_levels": unlocked, "locked_levels": locked}}
    return {"name": "Grid", "id": "level_grid", "active": False,
            "components": [fill(), grid], "children": kids}


def level_pages():
    """One row of seven a page, stepped by the arrows or a swipe across the page."""
    slots = []
    for i in range(1, PAGE_SLOTS + 1):
        pos = (-3 * 150 + (i - 1) * 150, -10)
        slots.append(level_button(f"Slot{i}", f"page_slot{i}", i, (0.5, 0.5), pos, (120, 120)))
        slots.append(locked_cover(f"Cover{i}", f"page_cover{i}", i, (0.5, 0.5), pos, (120, 120)))
    page = {"name": "Page", "id": "level_page", "components": [fill()], "children": slots}

    def arrow(name, icon, x, operation):
        return {"name": name, "components": [
            rect((0.5, 0.5), size=(84, 120), pos=(x, -10)), image(BUTTON_DARK, True),
            {"type": "UiButton", "fields": {"on_click": [call(operation, target="#level_pages")]}}],
            "children": [{"name": "Icon", "components": [
                fill(), {"type": "UiIcon", "fields": {"icon": icon, "size": 56}}]}]}
    pager = {"type": "level_next_controller", "fields": {
        "PanelToOpen": {"ref": "#level_page"},
        "unlocked_levels": [None] + [{"ref": f"#page_slot{i}"} for i in range(1, PAGE_SLOTS + 1)],
        "locked_levels": [None] + [{"ref": f"#page_cover{i}"} for i in range(1, PAGE_SLOTS + 1)]}}
    return {"name": "Pages", "id": "level_pages", "active": False,
            "components": [fill(), image([0, 0, 0, 0], True), pager],
            "children": [page, arrow("PreviousButton", "back", -580, "pre_btn_click"),
                         arrow("NextButton", "forward", 580, "next_btn_click")]}


def level_list():
    """A list down the screen that glides to the newest level and settles on a level."""
    rows = []
    for k in range(1, LEVELS + 1):
        pos = (0, -(k - 1) * LIST_ROW)
        rows.append(level_button(f"Level{k}", f"list_level{k}", k, (0.5, 1), pos, (480, 112),
                                 52, play_icon=True))
        rows.append(locked_cover(f"Locked{k}", f"list_locked{k}", k, (0.5, 1), pos, (480, 112),
                                 rect((0, 0), (1, 1), size=(-40, 0), pos=(-20, 0)),
                                 rect((1, 0.5), pivot=(1, 0.5), size=(64, 64), pos=(-16, 0))))
    content = {"name": "Content", "components": [
        rect((0.5, 0.5), pivot=(0.5, 1), size=(480, LEVELS * LIST_ROW))], "children": rows}
    view = {"name": "View", "components": [
        rect((0.5, 0), (0.5, 1), size=(520, -320), pos=(0, -40)), image([0, 0, 0, 0.25], True),
        {"type": "UiRectMask"},
        {"type": "UiScrollView", "fields": {
            "content": {"ref": "Content"}, "horizontal": False, "vertical": True,
            "movement_type": "Unrestricted", "inertia": False}},
        {"type": "ScrollRectSnap_vertical", "fields": {
            "panel": {"ref": "Content"},
            "bttn": [{"ref": f"Content/Level{k}"} for k in range(1, LEVELS + 1)]}}],
        "children": [content]}
    unlocked = [None] + [{"ref": f"#list_level{k}"} for k in range(1, LEVELS + 1)]
    locked = [None] + [{"ref": f"#list_locked{k}"} for k in range(1, LEVELS + 1)]
    return {"name": "List", "id": "level_list", "active": False, "components": [
        fill(), {"type": "level_selection_locking",
                 "fields": {"unlocked_levels": unlocked, "locked_levels": locked}}],
        "children": [view]}


def level_selection():
    fit = {"type": "UiFitSwitch", "fields": {"options": [
        {"object": {"ref": "#level_pages"}, "min_size": list(PAGES_NEEDS),
         "min_aspect": PAGES_SHAPE},
        {"object": {"ref": "#level_grid"}, "min_size": list(GRID_NEEDS), "min_aspect": GRID_SHAPE},
        {"object": {"ref": "#level_list"}, "min_size": [0, 0]}]}}
    kids = [heading("LEVEL SELECTION", "LevelSelection", y=-106), level_grid(), level_pages(),
            level_list(),
            button("BackButton", "BACK", [call("back_of_level_selection_pressed")],
                   (0, 70), (260, 60), BUTTON_DARK, "back", anchor=(0.5, 0))]
    return panel("LevelSelectionPanel", kids, obj_id="levels", extra=[fit, banner_rule(True)])


PROMPT = "/Menu/RateUsPanel"


def rate_us_panel():
    box = {"name": "Box", "children": [
               {"name": "Question", "components": [
                   rect((0.5, 1), pivot=(0.5, 1), size=(660, 140), pos=(0, -30)),
                   {"type": "UiText", "fields": {"text": "RATE US FOR FUTURE UPDATES",
                                                 "font_size": 34, "alignment": "MiddleCenter",
                                                 "wrap": True, "raycast_target": False,
                                                 "font": "bold"}},
                   word("RateUsForFutureUpdates")]},
               button("RateButton", "RATE US", [call("rate_us_pressed", target=PROMPT),
                                                 call("Click", target="/Main Camera")],
                      (-170, -90), (280, 64), "#d35400", "RateUs"),
               button("QuitButton", "QUIT", [call("Click", target="/Main Camera"),
                                             call("close_main_menu_pressed", target=PROMPT)],
                      (170, -90), (280, 64), BUTTON_DARK, "quit"),
               enjoy_question(),
               close_button("CloseButton", [call("close_exit_prompt")], (340, 150))],
           "components": [rect(size=(720, 340)), image(PANEL, True), scale_in()]}
    return panel("RateUsPanel", [box], color="#000000c0", obj_id="rate_us",
                 extra=[{"type": "rate_us_panel"}], motion=FADE_MOTION)


def close_button(name, calls, pos, anchor=(0.5, 0.5)):
    """A round red X in a pop-up's corner."""
    b = button(name, "", calls, pos, (64, 64), "#c0392b", anchor=anchor)
    b["children"] = [icon("Icon", "close", fill(), 40)]
    b["components"][1]["fields"].update(corner_radius=32)
    return b


def enjoy_question():
    """In front of the rating on a first exit: yes goes on to the rating, no leaves the game.
    Opaque, so the rating's buttons behind it take no touch; the X above it still closes."""
    click = call("Click", target="/Main Camera")
    return {"name": "EnjoyQuestion", "id": "want_to_rate", "active": False,
            "components": [fill(), image(PANEL, True)],
            "children": [
                {"name": "Message", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(660, 140), pos=(0, -30)),
                    text("DO YOU ENJOY THE GAME?", 34), word("DoYouEnjoytheGame")]},
                button("YesButton", "YES", [click, call("yes_or_no", 1)], (-170, -90), (280, 64),
                       "#27ae60", "Yes"),
                button("NoButton", "NO", [click, call("yes_or_no", 0)], (170, -90), (280, 64),
                       BUTTON_DARK, "No")]}


def scale_in():
    """The pop-up grows from 0.6 to full size in a quarter of a second, paused or not."""
    return {"type": "popup_scaling", "fields": {
        "curve": {"keys": [{"time": 0, "value": 0.25}, {"time": 1, "value": 1}]},
        "speed": 4, "initial_scale_factor": 0.6, "final_scale_factor": 1}}


def loading_panel():
    bar = {"name": "Bar", "components": [rect(size=(720, 28), pos=(0, -40)), image("#00000080")],
           "children": [{"name": "Fill", "id": "loading_fill", "components": [
               fill(), image(GOLD, fill_method="Horizontal", fill_amount=0, fill_origin=0)]}]}
    kids = [
        {"name": "Caption", "components": [rect(size=(720, 80), pos=(0, 40)), text("LOADING", 44),
                                           word("loading")]},
        bar,
        {"name": "Percent", "id": "loading_percent", "components": [
            rect(size=(200, 40), pos=(0, -90)), text("0%", 26, bold=False)]}]
    loader = {"type": "loading_text", "fields": {
        "objs": [{"ref": "#levels"}], "loading_bar": {"ref": "#loading_fill"},
        "percentage_loaded": {"ref": "#loading_percent"}}}
    return panel("LoadingPanel", kids, color="#0d1016", obj_id="loading", extra=[loader],
                 motion={"fade_in": 0.3, "fade_out": 0, "scale_from": 1})


def menu_canvas():
    # Imported here: the store module builds on this module's helpers.
    from controls_panel import controls_panel
    from store_panel import call as store_call, nec_panel, store_panel
    from fighter_panels import fighter_panel, weapon_panel
    import promo_panels
    rate_us = rate_us_panel()
    rate_us["children"].append(promo_panels.more_games_strip())
    # The promotions beside the main panel's buttons go and come with it.
    main = main_panel()
    main["children"] += [promo_panels.house_panels(), promo_panels.native_tile(),
                         promo_panels.top_new_games_button()]
    controller = {"type": "main_menu_1", "fields": {
        "main_menu_panel": {"ref": "#main"},
        "setting_menu_panel": {"ref": "#settings"},
        "languages_panel": {"ref": "#languages"},
        "level_selection_panel": {"ref": "#levels"},
        "character_selection": {"ref": "#fighters"},
        "Weapon_Selection": {"ref": "#weapons"},
        "rate_us_panel": {"ref": "#rate_us"},
        "want_to_rate": {"ref": "#want_to_rate"},
        "loading_panel": {"ref": "#loading"},
        "store_panel": {"ref": "StorePanel"},
        "nec_panel": {"ref": "NecPanel"},
        "anim": [{"ref": "#decor"}]}}
    # Screens of choices and purchases keep the publisher's banner strip off their buttons.
    fighters, weapons, controls = fighter_panel(), weapon_panel(), controls_panel()
    store = store_panel([store_call("/Menu/StorePanel", "back_pressed")], "/Menu/StorePanel")
    for screen in (fighters, weapons, controls, store):
        screen["components"].append(banner_rule(True))
    return {"name": "Menu", "components": [
        # Drawn by the menu camera, so that the showroom's camera draws the fighter over it.
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720],
                                      "match_width_or_height": 0.5,
                                      "render_mode": "ScreenCamera",
                                      "camera": {"ref": "/Main Camera"}}},
        fill(), controller],
        "children": [
            {"name": "TopShade", "components": [rect((0, 1), (1, 1), (0.5, 1), (0, 118)),
                                                image([0.02, 0.03, 0.06, 0.55])]},
            {"name": "BottomShade", "components": [rect((0, 0), (1, 0), (0.5, 0), (0, 170)),
                                                   image([0.02, 0.03, 0.06, 0.35])]},
            decorations(), top_bar(), main, settings_panel(), languages_panel(),
            level_selection(), fighters, weapons, rate_us, loading_panel(), store,
            nec_panel("/Menu/NecPanel", {"main_menu_panel": {"ref": "#main"},
                                         "Character_Selection_Panel": {"ref": "#fighters"}}),
            controls]}


def camera():
    from menu_street import CAMERA_AT, CAMERA_ROTATION
    return {"name": "Main Camera", "tag": "MainCamera", "position": CAMERA_AT,
            "rotation": CAMERA_ROTATION, "components": [
        {"type": "Camera", "fields": {"field_of_view": 45}},
        {"type": "AudioSource"},
        {"type": "music_sound_on_off", "fields": {"isMusic": False}},
        {"type": "playFX", "fields": {
            "click": "audio/click.wav", "LockedClip": "audio/locked.wav",
            "back_btn_sound": "audio/click.wav", "buy_btn_sound": "audio/coin.wav",
            "play_sound": "audio/pickup.wav"}}]}


def scene():
    from fighter_panels import showroom
    return {"comment": "The main menu (generated by tools/scenes/make_main_menu.py): title and "
                       "coins, Play, the fighter screen with its showroom, the weapon screen, "
                       "the item store, settings with the music and sound toggles, the nine "
                       "languages, the grid of 21 levels with locked covers, the rate-us prompt "
                       "and the loading panel that starts the level scene.",
            "objects": [camera(),
                        {"name": "AudioPlayer", "template": "AudioPlayer", "components": [
                            {"type": "PlayMusicOnStart", "fields": {"music": "Music",
                                                                    "delay": 1}}]},
                        # The volumes, and the share the main panel's SHARE button starts.
                        {"name": "Settings", "components": [{"type": "GameManager1"},
                                                            {"type": "Share"}]},
                        {"name": "Language_Changer_Manager",
                         "template": "Language_Changer_Manager"},
                        menu_canvas()] + showroom() + menu_street() + promo_objects()}


def menu_street():
    """The street behind the menu and the chosen fighter in it, away while the screens with
    fighters of their own, the level grid or the loading panel are open."""
    from menu_street import menu_street_objects
    return menu_street_objects(["#fighters", "#weapons", "#levels", "#loading"])


def promo_objects():
    """The promotion download and links, the publisher's interstitial and banner."""
    import promo_panels
    return promo_panels.promotion_objects() + [promo_panels.banner_canvas(),
                                               promo_panels.interstitial_canvas()]


if __name__ == "__main__":
    from key_roles import write_scene
    write_scene(OUT, scene())
