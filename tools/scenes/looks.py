"""The game's widget looks, shared by every scene generator: the fields a UiImage takes for a
button, a card and its inside, a panel, a pill-shaped badge and a bar, and how a panel moves in
and out (UiTransition). Sizes in canvas units of the 1280 x 720 reference screen.

    from looks import shaped, BUTTON, CARD
    image_fields.update(shaped(BUTTON, height=64))
"""

# Buttons: rounded, lit from above, a soft shadow under them and a faint light edge.
BUTTON = {"corner_radius": 16, "gradient": 0.38, "shadow": 10, "shadow_offset": [0, -5],
          "shadow_color": [0, 0, 0, 0.45], "outline": 2, "outline_color": [1, 1, 1, 0.18]}
# A card's frame (the gold edge around a card's inside) and the inside itself.
CARD = {"corner_radius": 24, "gradient": 0.3, "shadow": 34, "shadow_offset": [0, -12],
        "shadow_color": [0, 0, 0, 0.6]}
INSIDE = {"corner_radius": 20, "gradient": 0.12}
# A panel standing alone (no frame).
PANEL = {"corner_radius": 22, "gradient": 0.14, "shadow": 28, "shadow_offset": [0, -10],
         "shadow_color": [0, 0, 0, 0.5], "outline": 2, "outline_color": [1, 1, 1, 0.07]}
# A tile inside a card (a store offer, a weapon's stage): rounded, flat, no shadow.
TILE = {"corner_radius": 16, "gradient": 0.18, "outline": 2, "outline_color": [1, 1, 1, 0.06]}
# Badges and counters: ends fully rounded.
PILL = {"gradient": 0.25}
# Tracks and fills of bars: ends fully rounded, a little shading.
BAR = {"gradient": 0.3}
# A round thing (a coin, a knob): a circle with a highlight.
ROUND = {"gradient": 0.45, "outline": 2, "outline_color": [1, 1, 1, 0.25]}

# How panels come and go: fade with a slight grow; a pop-up grows more.
PANEL_MOTION = {"fade_in": 0.22, "fade_out": 0.14, "scale_from": 0.96}
POPUP_MOTION = {"fade_in": 0.2, "fade_out": 0.14, "scale_from": 0.85}
# For a panel whose card scales in by itself (popup_scaling): the fade alone.
FADE_MOTION = {"fade_in": 0.2, "fade_out": 0.14, "scale_from": 1}


def shaped(look, height=None, width=None):
    """The UiImage fields of `look` for a box of the given size: pills and rounds get half
    their smaller side as radius, and no corner is rounder than a third of the box."""
    fields = dict(look)
    sides = [s for s in (height, width) if s]
    smallest = min(sides) if sides else None
    if look is PILL or look is BAR or look is ROUND:
        fields["corner_radius"] = round(smallest / 2, 2) if smallest else 12
    elif smallest and "corner_radius" in fields:
        fields["corner_radius"] = min(fields["corner_radius"], round(smallest / 3, 2))
    return fields


def transition(motion=PANEL_MOTION, scale_child=None):
    """The UiTransition component of a panel; `scale_child` grows alone (a card over a dim)."""
    fields = dict(motion)
    if scale_child:
        fields["scale_child"] = {"ref": scale_child}
    return {"type": "UiTransition", "fields": fields}

# ---- Dressing a whole scene ------------------------------------------------------------------

# Parts known by name: a card's frame and inside, panels, tiles within cards, badges and
# counters, tracks of bars and sliders, round things.
PANELS = {"Card", "Box"}
TILES = {"Offer1", "Offer2", "Offer3", "Stage", "NamePlate", "HousePanels", "NativeTile",
         "Column", "Question", "MoreGames", "Equipped"}
PILLS = {"Badge", "Lock", "Balance", "Coins", "Rank", "Timer", "AdMark", "Countdown"}
TRACKS = {"Track", "Bar", "BarBack", "HealthBar", "LevelBar", "BossBar", "Slider", "Fill",
          "Slot1", "Slot2", "Slot3", "Pip1", "Pip2", "Pip3"}
ROUNDS = {"Handle", "Knob", "Trophy"}
# Parts left as they are: what another part of the game draws its own way (the fight's buttons
# and their icons), and full-screen dims and faders.
LEFT_ALONE = {"Controls", "Powers", "MedicButton", "PowerButton", "PauseButton", "Hand",
              "LayoutEditor", "Looks"}
TEXT_SHADOW = {"shadow_color": [0, 0, 0, 0.55], "shadow_offset": [0, -2]}
# Screen headings stand straight on the street behind the menus: a darker, deeper shadow keeps
# them clear over a sunlit wall.
HEADING_SHADOW = {"shadow_color": [0, 0, 0, 0.9], "shadow_offset": [2, -4]}
# Coins drawn as plain squares become the coin icon, a little larger than the square was.
COINS = {"Coin", "CoinIcon"}


def _component(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def _box_size(o):
    """The object's size in canvas units when it is not stretched by its anchors."""
    r = _component(o, "UiRect")
    if not r:
        return None, None
    f = r.get("fields", {})
    a0, a1 = f.get("anchor_min", [0.5, 0.5]), f.get("anchor_max", [0.5, 0.5])
    size = f.get("size_delta", [100, 100])
    width = size[0] if a0[0] == a1[0] else None
    height = size[1] if a0[1] == a1[1] else None
    return width, height


def _look_for(o, parent_look):
    name = o.get("name", "")
    image = _component(o, "UiImage")
    fields = image.get("fields", {}) if image else {}
    if fields.get("texture"):
        return None
    if _component(o, "UiButton"):
        return BUTTON
    if fields.get("fill_method") in ("Horizontal", "Vertical"):
        return BAR
    if name == "Card" and any(c.get("name") == "Inside" for c in o.get("children", [])):
        return CARD
    if name == "Inside" and parent_look is CARD:
        return INSIDE
    if name in PANELS:
        return PANEL
    if name in TILES:
        return TILE
    if name in PILLS:
        return PILL
    if name in TRACKS:
        return BAR
    if name in ROUNDS:
        return ROUND
    return None


def _coin_icon(o):
    image = _component(o, "UiImage")
    if image is None or image.get("fields", {}).get("texture"):
        return
    width, height = _box_size(o)
    side = min(s for s in (width, height, 30) if s)
    o["components"] = [c for c in o["components"] if c is not image] + [
        {"type": "UiIcon", "fields": {"icon": "coin", "size": round(side * 1.35),
                                      "color": image.get("fields", {}).get("color", "#f2c94c"),
                                      "raycast_target": False}}]


def _has_upright_places(node):
    """Whether a rectangle below `node` takes other anchors on an upright screen."""
    if isinstance(node, list):
        return any(_has_upright_places(item) for item in node)
    if not isinstance(node, dict):
        return False
    if _component(node, "UiTallAnchors") is not None:
        return True
    return _has_upright_places(node.get("children", []))


def dress_looks(node, parent_look=None):
    """Gives every known part below `node` (a scene, an object or a list) its look and every
    label a soft shadow. Idempotent: the fields are set, never added twice."""
    if isinstance(node, list):
        for item in node:
            dress_looks(item, parent_look)
        return
    if not isinstance(node, dict):
        return
    if "objects" in node:
        dress_looks(node["objects"])
        return
    if node.get("name") in LEFT_ALONE:
        return
    canvas = _component(node, "Canvas")
    if canvas is not None and canvas.get("fields", {}).get("reference_resolution") == [1280, 720]:
        if _has_upright_places(node):
            # It moves its pieces for an upright screen itself, laid out for a canvas about as
            # wide as the phone: shrinking the whole landscape layout would make it unreadable.
            canvas["fields"].pop("screen_match_mode", None)
        else:
            # Laid out for a landscape screen only: it always fits, a tall one gets more height.
            canvas["fields"]["screen_match_mode"] = "Expand"
    if node.get("name") in COINS:
        _coin_icon(node)
    look = _look_for(node, parent_look)
    image = _component(node, "UiImage")
    if look is not None and image is not None:
        width, height = _box_size(node)
        image.setdefault("fields", {}).update(shaped(look, height=height, width=width))
    label = _component(node, "UiText")
    if label is not None:
        shadow = HEADING_SHADOW if node.get("name") == "Heading" else TEXT_SHADOW
        label.setdefault("fields", {}).update(shadow)
    icon = _component(node, "UiIcon")
    if icon is not None:
        icon.setdefault("fields", {}).update(TEXT_SHADOW)
    dress_looks(node.get("children", []), look)


def dress_scene(scene):
    """The game's looks on a whole scene as every scene generator writes it: the parts dressed
    (dress_looks) and, in the level scene, the HUD's own icons, medal, word mark and panel
    motions (hud_looks.py)."""
    if any(o.get("name") == "HUD" for o in scene.get("objects", [])):
        from hud_looks import dress_hud  # it builds on this module
        dress_hud(scene)
    else:
        dress_looks(scene)
