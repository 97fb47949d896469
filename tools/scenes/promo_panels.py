"""The publisher's promotion as scene objects, shared by the main menu (make_main_menu.py) and
the level scene (add_level_promo.py): the kept promotion download, the outbound link set, the
full-screen interstitial with its countdown, info and privacy buttons, the promotional banner
strip, the icon tile, the top-new-games button, the rotating house panels and the more-games
panels. Built-in creatives live in assets/ui/promo (written by promo-sample-maker)."""

from make_main_menu import BUTTON, BUTTON_DARK, GOLD, PANEL, image, rect, text, word

BUILTIN = "ui/promo/"
STUDIO_PAGE = "https://play.google.com/store/apps/dev?id=streetbrawl.studio"
# The studio's own games, shown until downloaded ones arrive (slot 0 stays unused).
HOUSE_GAMES = [("STREET KART", "com.streetbrawl.kart"), ("BLOCK TOWER", "com.streetbrawl.tower"),
               ("NINJA DASH", "com.streetbrawl.ninja"), ("CITY DRIFT", "com.streetbrawl.drift"),
               ("BOXING STAR", "com.streetbrawl.boxing")]


def store_page(package):
    return "https://play.google.com/store/apps/details?id=" + package


def on(target, operation, string=None):
    c = {"target": {"ref": target}, "operation": operation}
    if string is None:
        c["argument"] = "None"
    else:
        c.update(argument="String", string_value=string)
    return c


def raw_image(texture="", color="#ffffff", raycast=False):
    return {"type": "UiRawImage", "fields": {"texture": texture, "color": color,
                                             "raycast_target": raycast}}


def small_button(name, caption, calls, anchor, pos, size, color=BUTTON, word_name=None, font=24,
                 extra=None, obj_id=None, pivot=None):
    comps = [rect(anchor, pivot=pivot or anchor, pos=pos, size=size), image(color, True),
             {"type": "UiButton", "fields": {"on_click": calls}}] + (extra or [])
    label = [rect((0, 0), (1, 1), size=(-8, -4)), text(caption, font, fit=True)]
    if word_name:
        label.append(word(word_name))
    o = {"name": name, "components": comps, "children": [{"name": "Label", "components": label}]}
    if obj_id:
        o["id"] = obj_id
    return o


def promotion_objects():
    """The kept download object (tagged "ads_obj" by itself) and the scene's link set."""
    return [{"name": "Promotion", "template": "Promotion"},
            {"name": "Links", "components": [{"type": "links"}]}]


def interstitial_canvas(path="/PromoInterstitial"):
    """The publisher's full-screen promotion over everything, hidden until it is raised."""
    picture = path + "/Picture"
    countdown = {"name": "Countdown", "id": "promo_timer", "components": [
        rect((0, 1), pivot=(0, 1), size=(84, 84), pos=(24, -24)),
        image(GOLD, True, fill_method="Radial360", fill_amount=1),
        {"type": "timer_counter", "fields": {"total_time": 5, "counter_text": {"ref": "Seconds"}}}],
        "children": [{"name": "Seconds", "components": [fill_rect(), text("5", 34, "#151922")]}]}
    # Off the left edge until the info button slides it out beside itself.
    privacy = small_button(
        "Privacy", "PRIVACY", [on(path, "open_privacy")], (0, 0), (-160, 24), (150, 48),
        BUTTON_DARK, "Privacy", 20, obj_id="promo_privacy",
        extra=[{"type": "Animator",
                "fields": {"controller": "animation/ui/privacy_slide.controller.json"}},
               {"type": "ui_slide", "fields": {"out_offset": [264, 0]}}])
    info = small_button(
        "Info", "i", [on(path + "/Picture/Info", "i_button_listner")], (0, 0), (24, 24),
        (52, 48), BUTTON, font=28,
        extra=[{"type": "i_button_listner_script",
                "fields": {"privacy_policy_button": {"ref": "#promo_privacy"}}}])
    kids = [
        countdown,
        small_button("Close", "X", [on(path, "UI_Close_btn")], (1, 1), (-24, -24), (72, 72),
                     "#000000b0", font=34),
        {"name": "AdMark", "components": [
            rect((1, 0), pivot=(1, 0), size=(60, 30), pos=(-24, 24)), image("#000000a0"),
        ], "children": [{"name": "Text", "components": [fill_rect(), text("AD", 18, GOLD)]}]},
        privacy, info,
        small_button("Install", "DOWNLOAD", [on(path, "open_game")], (0.5, 0), (0, 36),
                     (360, 76), "#27ae60", "Download", 34),
    ]
    inst = {"type": "Custom_Interstitial", "fields": {
        "inst_bg": {"ref": "#promo_inst_bg"},
        "inst_images": [BUILTIN + "inst_0.jpg", "", "", "", ""],
        "links": [STUDIO_PAGE, "", "", "", ""],
        "TimerImageObj": {"ref": "#promo_timer"}}}
    return {"name": path.strip("/"), "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720],
                                      "match_width_or_height": 0.5, "sort_order": 50}},
        fill_rect(), inst],
        "children": [{"name": "Picture", "id": "promo_inst_bg", "components": [
            fill_rect(), raw_image(raycast=True),
            {"type": "UiButton", "fields": {"on_click": [on(path, "open_game")]}}],
            "children": kids}]}


def fill_rect():
    return rect((0, 0), (1, 1))


def house_entries():
    images = [""] + [BUILTIN + f"icon_{n}.jpg" for n in range(1, 6)]
    names = [""] + [name for name, _ in HOUSE_GAMES]
    links = [""] + [store_page(package) for _, package in HOUSE_GAMES]
    return {"game_images": images, "game_names": names, "games_links": links}


def banner_canvas(path="/PromoBanner"):
    """The promotional banner strip at the bottom, shown while no network banner is."""
    strip = {"name": "Strip", "id": "promo_banner_strip", "active": False, "components": [
        rect((0.5, 0), pivot=(0.5, 0), size=(640, 56), pos=(0, 0)), image("#101420f0", True),
        {"type": "UiButton", "fields": {"on_click": [on(path, "open_link")]}}],
        "children": [
            {"name": "Icon", "id": "promo_banner_icon", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(46, 46), pos=(8, 0)), raw_image()]},
            {"name": "Name", "id": "promo_banner_name", "components": [
                rect((0, 0.5), pivot=(0, 0.5), size=(330, 48), pos=(66, 0)),
                text("", 26, align="MiddleLeft", fit=True)]},
            {"name": "AdMark", "components": [
                rect((1, 0.5), pivot=(1, 0.5), size=(40, 24), pos=(-196, 0)), image(GOLD)],
             "children": [{"name": "Text", "components": [fill_rect(), text("AD", 18, "#151922")]}]},
            small_button("Install", "DOWNLOAD", [on(path, "open_link")], (1, 0.5), (-8, 0),
                         (176, 42), "#27ae60", "Download", 22)]}
    fields = {"banner_obj": {"ref": "#promo_banner_strip"}, "icon": {"ref": "#promo_banner_icon"},
              "game_name": {"ref": "#promo_banner_name"}}
    fields.update(house_entries())
    return {"name": path.strip("/"), "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720],
                                      "match_width_or_height": 0.5, "sort_order": 40}},
        fill_rect(), {"type": "custom_banner_timer", "fields": fields}],
        "children": [strip]}


def native_tile(name="NativeTile", anchor=(0.5, 0.5), pos=(420, -20)):
    """An icon tile promoting one of the publisher's games at a time."""
    path = name
    fields = {"icon": {"ref": f"#{name}_icon"}, "game_name": {"ref": f"#{name}_name"}}
    fields.update(house_entries())
    return {"name": name, "id": name, "components": [
        rect(anchor, size=(190, 230), pos=pos), image(PANEL, True),
        {"type": "UiButton", "fields": {"on_click": [on(f"#{name}", "open_link")]}},
        {"type": "native_icon_ad", "fields": fields}],
        "children": [
            {"name": "Icon", "id": f"{name}_icon", "components": [
                rect((0.5, 1), pivot=(0.5, 1), size=(128, 128), pos=(0, -14)), raw_image()]},
            {"name": "Name", "id": f"{name}_name", "components": [
                rect((0.5, 1), pivot=(0.5, 1), size=(176, 36), pos=(0, -146)),
                text("", 22, fit=True)]},
            small_button("Play", "PLAY", [on(f"#{name}", "open_link")], (0.5, 0), (0, 10),
                         (120, 40), "#27ae60", "Play", 22),
            small_button("Sponsored", "AD", [on(f"#{name}", "open_sponsored_link")], (1, 1),
                         (-6, -6), (40, 26), GOLD, font=16)]}


def top_new_games_button(anchor=(0.5, 0.5), pos=(420, -170)):
    return small_button("TopNewGames", "NEW GAMES", [on("#top_new_games", "open_top_new_game")],
                        anchor, pos, (190, 52), "#8e44ad", font=22, obj_id="top_new_games",
                        extra=[{"type": "Top_new_games"}], pivot=(0.5, 0.5))


def game_card(name, game, package, icon, size, opener=None):
    """One promoted game: icon, name and a GET button that opens its store page, through the
    `opener` object's open_link (custom_ad_panel) or an open_adv_games of its own."""
    get = small_button("Get", "GET", [], (0.5, 0), (0, 10), (110, 40), "#27ae60", "Get", 22)
    if opener:
        get["components"][2]["fields"]["on_click"] = [on(opener, "open_link", package)]
    else:
        get["id"] = name + "_get"
        get["components"].append({"type": "open_adv_games"})
        get["components"][2]["fields"]["on_click"] = [on("#" + name + "_get", "open_link",
                                                         package)]
    return {"name": name, "id": name, "active": False,
            "components": [fill_rect(), image("#00000000")],
            "children": [
                {"name": "Icon", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(size, size), pos=(0, -10)),
                    raw_image(BUILTIN + icon)]},
                {"name": "Name", "components": [
                    rect((0.5, 1), pivot=(0.5, 1), size=(180, 32), pos=(0, -16 - size)),
                    text(game, 22, fit=True)]},
                get]}


def house_panels(anchor=(0.5, 0.5), pos=(-420, -20)):
    """The studio's own games in turn, a random one every 5 seconds (custom_ad_panel)."""
    cards = [game_card(f"house_{i}", *HOUSE_GAMES[i], f"icon_{i + 1}.jpg", 128,
                       opener="#house_panels") for i in range(3)]
    return {"name": "HousePanels", "id": "house_panels", "components": [
        rect(anchor, size=(190, 230), pos=pos), image(PANEL, True),
        {"type": "custom_ad_panel", "fields": {"panels": [{"ref": f"#house_{i}"}
                                                          for i in range(3)]}}],
        "children": cards}


def more_games_strip(pos=(505, 0)):
    """Three more-games panels of which each showing of the strip presents the next."""
    cards = []
    for i in range(3):
        game, package = HOUSE_GAMES[2 + i]
        cards.append(game_card(f"more_{i}", game, package, f"icon_{3 + i}.jpg", 128))
    return {"name": "MoreGames", "components": [
        rect((0.5, 0.5), size=(240, 250), pos=pos), image(PANEL, True),
        {"type": "more_games", "fields": {"games_panels": [{"ref": f"#more_{i}"}
                                                           for i in range(3)]}}],
        "children": [{"name": "Caption", "components": [
            rect((0.5, 1), pivot=(0.5, 0), size=(240, 34), pos=(0, 4)),
            text("MORE GAMES", 20, GOLD), word("MoreGames")]}] + cards}
