#!/usr/bin/env python3
"""The settings' controls screen of the main menu: every fight action of the InputManager
template with its keys and its gamepad button, each a cell to rebind, a status line and the
reset and back buttons. make_main_menu.py puts it into the menu; the actions come from
assets/templates/InputManager.json, so an action added there shows up here on the next run.
"""

import json
import pathlib

from make_main_menu import BUTTON, BUTTON_DARK, GOLD, PANEL, fill, image, rect, text, word

TEMPLATE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates" / \
    "InputManager.json"
PANEL_REF = "/Menu/ControlsPanel"

# How the screen names each action; an action not listed shows its own name.
ACTION_NAMES = {
    "Left": "WALK LEFT", "Right": "WALK RIGHT", "Up": "STEP UP", "Down": "STEP DOWN",
    "Punch": "PUNCH", "Kick": "KICK", "Jump": "JUMP", "Defend": "BLOCK", "Run": "RUN",
    "AllinOne": "ONE-BUTTON ATTACK", "NewKick": "EXTRA KICK 1", "NewKick1": "EXTRA KICK 2",
    "NewKick2": "EXTRA KICK 3", "runpunch": "RUNNING PUNCH", "runKick1": "RUNNING KICK",
    "runkick": "POWER DASH", "GrabCombo": "GRAB", "GRABCOMBO": "GRAB CHAIN",
    "MAGICKICK": "MAGIC KICK", "Fire": "FIRE", "Fly": "ROPE", "AllinOne_BaseBallBat": "BAT SWING",
    "AllinOne_Sword": "SWORD SWING", "Thunder": "THUNDER", "Freeze": "FREEZE",
    "SwordPower": "SWORD POWER", "AirStrike": "AIR STRIKE", "ButtKick": "BUTT KICK",
    "InstantPower": "POWER STRIKE",
}
# Walking and stepping follow the left stick, which is not rebound (and a d-pad direction that
# no action is bound to; by default the d-pad presses the powers).
STICK_ACTIONS = {"Left", "Right", "Up", "Down"}
ROWS_PER_COLUMN = 15
ROW_HEIGHT = 30
COLUMN_WIDTH = 560


def actions():
    fields = json.loads(TEMPLATE.read_text())["root"]["components"][0]["fields"]
    seen = []
    for control in fields["keyBoardControls"] + fields["joypadControls"]:
        if control["Action"] not in seen:
            seen.append(control["Action"])
    return seen


def string_call(operation, value):
    return {"target": {"ref": PANEL_REF}, "operation": operation, "argument": "String",
            "string_value": value}


def plain_call(operation, target=PANEL_REF):
    return {"target": {"ref": target}, "operation": operation, "argument": "None"}


def cell(name, operation, action, x, width):
    return {"name": name, "components": [
        rect((0, 0.5), pivot=(0, 0.5), size=(width, ROW_HEIGHT - 4), pos=(x, 0)),
        image(BUTTON_DARK, True),
        {"type": "UiButton", "fields": {"on_click": [string_call(operation, action)]}}],
        "children": [{"name": "Text", "components": [
            rect((0, 0), (1, 1), size=(-8, -2)), text("", 18, GOLD, fit=True)]}]}


def row(index, action):
    column, line = divmod(index, ROWS_PER_COLUMN)
    x = -COLUMN_WIDTH + column * (COLUMN_WIDTH + 20)
    y = 190 - line * ROW_HEIGHT
    return {"name": f"Row{action}", "components": [
        rect((0.5, 0.5), pivot=(0, 0.5), size=(COLUMN_WIDTH, ROW_HEIGHT), pos=(x, y))],
        "children": [
            {"name": "Name", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(250, ROW_HEIGHT - 4), pos=(0, 0)),
                text(ACTION_NAMES.get(action, action.upper()), 18, align="MiddleLeft",
                     fit=True)]},
            cell("Key", "rebind_key", action, 260, 140),
            stick_cell(410, 150) if action in STICK_ACTIONS else
            cell("Pad", "rebind_pad", action, 410, 150)]}


def stick_cell(x, width):
    return {"name": "Pad", "components": [
        rect((0, 0.5), pivot=(0, 0.5), size=(width, ROW_HEIGHT - 4), pos=(x, 0))],
        "children": [{"name": "Text", "components": [
            rect((0, 0), (1, 1), size=(-8, -2)), text("left stick", 16, "#9aa4b8", fit=True)]}]}


def column_heading(name, value, x, width):
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0, 1), size=(width, 30), pos=(x, -90)),
        text(value, 18, "#9aa4b8")]}


def controls_panel():
    names = actions()
    rows = [row(i, a) for i, a in enumerate(names)]
    row_fields = [{"Action": a, "key_label": {"ref": f"Card/Row{a}/Key/Text"}}
                  | ({} if a in STICK_ACTIONS else {"pad_label": {"ref": f"Card/Row{a}/Pad/Text"}})
                  for a in names]
    headings = []
    for column in range(2):
        x = -COLUMN_WIDTH + column * (COLUMN_WIDTH + 20)
        headings += [column_heading(f"ActionHeading{column}", "ACTION", x, 250),
                     column_heading(f"KeyHeading{column}", "KEY", x + 260, 140),
                     column_heading(f"PadHeading{column}", "GAMEPAD", x + 410, 150)]
    card = {"name": "Card", "active": False, "components": [fill(), image(PANEL, True)],
            "children": [
                {"name": "Heading", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(900, 56), pos=(0, -24)),
                    text("CONTROLS", 40, GOLD)]},
                *headings,
                *rows,
                {"name": "Status", "components": [
                    rect((0.5, 0), pivot=(0.5, 0), size=(900, 36), pos=(0, 96)),
                    text("", 22, "#ffffff", fit=True)]},
                {"name": "ResetButton", "components": [
                    rect((0.5, 0), pivot=(0.5, 0), size=(260, 56), pos=(-150, 24)),
                    image(BUTTON, True),
                    {"type": "UiButton", "fields": {"on_click": [plain_call("reset_bindings")]}}],
                 "children": [{"name": "Label", "components": [
                     rect((0, 0), (1, 1), size=(-16, -8)), text("RESET", 26, fit=True)]}]},
                {"name": "BackButton", "components": [
                    rect((0.5, 0), pivot=(0.5, 0), size=(260, 56), pos=(150, 24)),
                    image(BUTTON_DARK, True),
                    {"type": "UiButton", "fields": {
                        "on_click": [plain_call("close_controls")]}}],
                 "children": [{"name": "Label", "components": [
                     rect((0, 0), (1, 1), size=(-16, -8)), text("BACK", 26, fit=True),
                     word("back")]}]}]}
    return {"name": "ControlsPanel", "components": [
        fill(),
        {"type": "ControlsRemapPanel", "fields": {
            "rows": row_fields, "card": {"ref": "Card"}, "return_panel": {"ref": "#settings"},
            "status": {"ref": "Card/Status"}}}],
        "children": [card]}


def open_button(pos):
    """The settings panel's button that opens the screen."""
    return {"name": "ControlsButton", "components": [
        rect((0.5, 0.5), size=(260, 60), pos=pos), image(BUTTON, True),
        {"type": "UiButton", "fields": {"on_click": [plain_call("open_controls")]}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1), size=(-16, -8)), text("CONTROLS", 28, fit=True)]}]}
