#!/usr/bin/python3
"""Draws the game's sprite sheets and writes them as assets/Resources/<Name>.png + <Name>.atlas.json.

The pictures come from Debian's colour emoji font (fonts-noto-color-emoji) through Pillow (python3-pil),
composed so that every dish, station state and customer mood has a picture of its own; where no emoji
fits, shapes, gradients and soft shadows are drawn. The Food sheet also gets its icon templates
(assets/Resources/UI/Food/) and the asset holder assets/Resources/UIAssetLoad.json; the Roles sheet gets
the customer templates (assets/Resources/Roles/). Edit the tables here, never those files.

The output is deterministic: re-running it changes nothing unless this folder, the design data or the
Debian packages did. Run with Debian's Python: /usr/bin/python3 tools/atlas/make_atlases.py
"""
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tools"))
sys.path.insert(0, str(HERE))
import jsonstyle  # noqa: E402

try:
    from PIL import Image  # noqa: E402
except ImportError:
    sys.exit("make_atlases: needs Pillow from Debian (scripts/setup-deps --art, then /usr/bin/python3)")

import art  # noqa: E402
import paint  # noqa: E402
from art import dish, icon, medal  # noqa: E402

TOOL = "tools/atlas/make_atlases.py"
OUT = ROOT / "assets" / "Resources"
CELL = 128  # an icon's square in its sheet
PAD = 2  # edge pixels repeated around every sprite, so that filtering never reads a neighbour
SHEET_WIDTH = 1056  # eight 128-pixel cells with their padding


def write_json(file, doc):
    file.write_text(jsonstyle.dumps(doc, TOOL), encoding="utf-8")


class S:
    """A sprite to draw: its name, a function giving its picture, its size, and a nine-slice border
    (left, bottom, right, top) for pictures that stretch."""

    def __init__(self, name, draw, w=CELL, h=None, border=None):
        self.name, self.draw, self.w, self.h, self.border = name, draw, w, h or w, border


def write_sheet(name, sprites, width=SHEET_WIDTH):
    """Packs the sprites in rows, in table order, and writes the picture and its index."""
    names = [s.name for s in sprites]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"{name}: sprite names used twice: {sorted(dup)}")
    placed, x, y, row = [], 0, 0, 0
    for s in sprites:
        cw, ch = s.w + 2 * PAD, s.h + 2 * PAD
        if x and x + cw > width:
            x, y, row = 0, y + row, 0
        placed.append((s, x + PAD, y + PAD))
        x += cw
        row = max(row, ch)
    used_w = max(px + s.w + PAD for s, px, _ in placed)
    height = y + row
    sheet = Image.new("RGBA", (used_w, height), (0, 0, 0, 0))
    index = {"format": 1, "texture": f"{name}.png", "order": [], "sprites": {}}
    for s, px, py in placed:
        img = s.draw(s.w, s.h)
        if img.size != (s.w, s.h):
            raise SystemExit(f"{name}#{s.name}: drawn {img.size}, wanted {(s.w, s.h)}")
        sheet.paste(paint.extrude(img, PAD), (px - PAD, py - PAD))
        index["order"].append(s.name)
        entry = {"rect": [px, py, s.w, s.h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
        if s.border:
            entry["border"] = list(s.border)
        index["sprites"][s.name] = entry
    file = OUT / f"{name}.png"
    # 256 colours with their alpha are plenty for these pictures and keep the sheets a quarter the size.
    sheet.quantize(256, method=Image.Quantize.LIBIMAGEQUANT).save(file, optimize=True)
    write_json(OUT / f"{name}.atlas.json", index)
    print(f"{name}: {len(sprites)} sprites, {used_w}x{height}, {file.stat().st_size} bytes")


# ---------------------------------------------------------------------------------------------------------
# Emoji used in more than one place.
E = {
    "coin": "\U0001FA99", "diamond": "\U0001F48E", "bolt": "\u26A1", "pig": "\U0001F437",
    "calendar": "\U0001F4C5",
    "cart": "\U0001F6D2", "gear": "\u2699", "star": "\u2B50", "lock": "\U0001F512", "unlock": "\U0001F513",
    "stopwatch": "\u23F1", "alarm": "\u23F0", "bust": "\U0001F464", "busts": "\U0001F465", "heart": "\u2764",
    "gift": "\U0001F381", "trophy": "\U0001F3C6", "tv": "\U0001F4FA", "music": "\U0001F3B5",
    "sound": "\U0001F50A",
    "mute": "\U0001F507", "info": "\u2139", "moneybag": "\U0001F4B0", "fire": "\U0001F525",
    "sparkles": "\u2728",
    "plate": "\U0001F37D", "thumbs": "\U0001F44D", "wand": "\U0001FA84", "flag": "\U0001F3C1",
    "refresh": "\U0001F504",
    "check": "\u2705", "cross": "\u274C", "hand": "\U0001F446", "down": "\U0001F447", "pan": "\U0001F373",
    "clover": "\U0001F340", "candy": "\U0001F36C", "cake": "\U0001F382", "hourglass": "\u23F3",
    "bin": "\U0001F5D1",
    "new": "\U0001F195", "crown": "\U0001F451", "up": "\u2B06", "redflag": "\U0001F6A9",
    "smile": "\U0001F60A",
    "love": "\U0001F60D", "angry": "\U0001F620", "maple": "\U0001F341", "cheese": "\U0001F9C0",
    "strawberry": "\U0001F353", "orange": "\U0001F34A", "dumpling": "\U0001F95F", "ramen": "\U0001F35C",
    "chili": "\U0001F336", "peanut": "\U0001F95C", "fish": "\U0001F41F", "fries": "\U0001F35F",
    "lettuce": "\U0001F96C", "hotdog": "\U0001F32D", "lemon": "\U0001F34B", "steak": "\U0001F969",
    "spaghetti": "\U0001F35D", "shortcake": "\U0001F370", "tomato": "\U0001F345", "broccoli": "\U0001F966",
    "egg": "\U0001F95A", "leaf": "\U0001F343", "potato": "\U0001F954", "flower": "\U0001F338",
}

# Drinks of the four restaurants: liquid colour and the fruit on the rim.
DRINKS = {1: ((250, 160, 40), E["orange"]), 2: ((150, 200, 90), E["leaf"]), 3: ((120, 62, 30), E["lemon"]),
          4: ((240, 130, 170), E["strawberry"])}
# What each restaurant serves on: a plate (rim colour) or a tray (wood colour), per tray line.
PLATE_RIM = {1: (232, 236, 242), 3: (150, 200, 235), 4: (90, 96, 110)}
TRAY = {1: (196, 140, 82), 2: (150, 92, 50)}


def pic(fn, *a, **k):
    """A picture function of (size) for a sheet entry."""
    return lambda w, h=None: fn(w, *a, **k)


# ---------------------------------------------------------------------------------------------------------
# Dishes. FOOD[restaurant] lists the dishes by food-state id (the position in that restaurant's list):
# (template name, base, toppings). Restaurant 4's dishes 4 and 7 share their ingredients, so dish 7 is
# served on the noodle line's tray; slot 11 has no ingredient of its own and shows as broccoli.
# Restaurant 3's dish 7 is its drink: no other station makes it.
FOOD = {
    1: [("Muffin", "muffin", ()), ("MuffinMaple", "muffin", ("maple",)), ("MuffinMayo", "muffin", ("mayo",)),
        ("MuffinMapleCheese", "muffin", ("maple", "cheese")), ("MuffinMayoJam", "muffin", ("mayo", "jam")),
        ("Juice", "drink", ())],
    2: [("MainFood1", "dumpling", ()), ("MainFood2", "ramen", ()), ("MainFood2Peppers", "ramen", ("pepper",)),
        ("MainFood1TianFu", "dumpling", ("peanut",)), ("Drink", "drink", ())],
    3: [("Sausage", "sausage", ()), ("BasaFishHotDog", "fish", ("hotdog",)), ("Chips", "chips", ()),
        ("SausageLettuce", "sausage", ("lettuce",)), ("BasaFishSauce", "fish", ("sauce",)),
        ("BasaFishLemon", "fish", ("lemon",)), ("BasaFishSauceLemon", "fish", ("sauce", "lemon")),
        ("Drink", "drink", ())],
    4: [("Noodles", "noodles", ()), ("Steak", "steak", ()), ("Cake", "cake", ()),
        ("SteakBlackPepper", "steak", ("blackpepper",)), ("SteakTomato", "steak", ("tomato",)),
        ("SteakBlackPepperTomato", "steak", ("blackpepper", "tomato")), ("SteakSlot11", "steak",
        ("broccoli",)),
        ("SteakTomatoLine1", "steak", ("tomato",)), ("SteakSlot11Tomato", "steak", ("broccoli", "tomato")),
        ("Drink", "drink", ())],
}
ICON = 150  # reference pixels of a dish or goal icon
CURRENCY_ICON = 80  # the coin and diamond pictures that fly to their counters


def dish_picture(hall, name, base, toppings):
    if base == "drink":
        return lambda w, h=None: dish(w, None, drink=DRINKS[hall])
    if hall == 2:
        holder = TRAY[2 if base == "ramen" else 1]
    elif name == "SteakTomatoLine1":
        holder = TRAY[1]
    else:
        holder = "plate"
    rim = PLATE_RIM.get(hall, PLATE_RIM[1])

    def draw(w, h=None):
        if holder == "plate" and hall != 1:
            # the restaurant's own plates
            p = paint.Pic(w, w)
            art.plate(p, w * 0.5, w * 0.68, w * 0.92, rim)
            art._base(p, base, w * 0.5, w * 0.56, w * 0.7)
            art.add_toppings(p, base, toppings, w * 0.5, w * 0.58, w)
            return p.final()
        return dish(w, base, toppings, holder=holder)
    return draw


def food_sheet():
    sprites, lists = [], {}
    for hall, dishes in FOOD.items():
        lists[hall] = []
        for food_id, (name, base, toppings) in enumerate(dishes):
            sprite = f"hall{hall}_{snake(name)}"
            sprites.append(S(sprite, dish_picture(hall, name, base, toppings)))
            lists[hall].append((f"UI/Food/Hall{hall}/Food{food_id}_{name}", f"Food#{sprite}", ICON))
    sprites.append(S("dishes", pic(icon, E["plate"], corner=E["sparkles"])))
    sprites.append(S("good", pic(icon, E["love"], corner=E["heart"])))
    return sprites, lists


# ---------------------------------------------------------------------------------------------------------
# Stations: every state a cooking station shows. Items are drawn on their own (they sit on the station's
# picture); BASES are the things a griddle or cooker turns from raw to cooked to burnt.
BASES = ["muffin", "dumpling", "ramen", "sausage", "fish", "chips", "steak", "noodles", "cake", "egg"]
COOK = ["raw", "cooked", "burnt"]
INGREDIENTS = [
    ("batter", None, art.batter_bowl), ("muffin", None, art.muffin_icon), ("maple", E["maple"], None),
    ("mayo", None, art.dollop_icon), ("cheese", E["cheese"], None), ("jam", E["strawberry"], None),
    ("juice", E["orange"], None), ("dumpling", E["dumpling"], None), ("ramen", E["ramen"], None),
    ("pepper", E["chili"], None), ("peanut", E["peanut"], None), ("sausage", None, art.sausage_icon),
    ("fish", E["fish"], None), ("lettuce", E["lettuce"], None), ("hotdog", E["hotdog"], None),
    ("sauce", None, art.squeeze_bottle), ("lemon", E["lemon"], None), ("chips", E["potato"], None),
    ("steak", E["steak"], None), ("noodles", E["spaghetti"], None), ("blackpepper", None, art.pepper_icon),
    ("tomato", E["tomato"], None), ("broccoli", E["broccoli"], None), ("egg", E["egg"], None),
    ("cake", E["shortcake"], None),
]


def stations_sheet():
    sp = [S("griddle", pic(art.griddle)), S("griddle_hot", pic(art.griddle, hot=True)),
          S("plate", pic(art.station_plate)), S("plate_blue", pic(art.station_plate, PLATE_RIM[3])),
          S("plate_slate", pic(art.station_plate, PLATE_RIM[4])),
          S("tray_1", pic(art.station_tray, TRAY[1])), S("tray_2", pic(art.station_tray, TRAY[2])),
          S("bin", pic(art.bin_)), S("bin_full", pic(art.bin_, True)),
          S("fryer", pic(art.fryer)), S("fryer_frying", pic(art.fryer, 1)),
          S("fryer_ready", pic(art.fryer, 2)),
          S("egg_pan", pic(art.pan)), S("egg_pan_raw", pic(art.pan, 1)), S("egg_pan_cooked", pic(art.pan, 2)),
          S("egg_pan_burnt", pic(art.pan, 3)),
          S("oven", pic(art.oven)), S("oven_baking", pic(art.oven, 1)), S("oven_ready", pic(art.oven, 2)),
          S("timer_ring", pic(art.timer, "ring")), S("timer_fill", pic(art.timer, "fill")),
          S("timer_done", pic(art.timer, "done")), S("timer_burning", pic(art.timer, "burning"))]
    for hall, (liquid, fruit) in DRINKS.items():
        sp += [S(f"drink_machine_{hall}", pic(art.drink_machine, liquid, "empty")),
               S(f"drink_machine_{hall}_idle", pic(art.drink_machine, liquid, "idle")),
               S(f"drink_machine_{hall}_pouring", pic(art.drink_machine, liquid, "pouring")),
               S(f"drink_machine_{hall}_full", pic(art.drink_machine, liquid, "full")),
               S(f"cup_{hall}", pic(art.cup)), S(f"cup_{hall}_full", pic(art.cup, liquid, fruit))]
    for base in BASES:
        for level, state in enumerate(COOK):
            sp.append(S(f"{base}_{state}", pic(art.item, base, level)))
    for name, ch, draw in INGREDIENTS:
        sp.append(S(f"btn_{name}", pic(art.button_icon, ch, draw)))
    return sp


# ---------------------------------------------------------------------------------------------------------
# Customers: six people of different ages and hair, each with the moods the order bubble shows. The
# figures (sheet Roles) wear their own shirt colour.
PEOPLE = [
    ("\U0001F467", (230, 90, 120)),   # girl with pigtails
    ("\U0001F469", (80, 140, 220)),   # woman with long hair
    ("\U0001F9D4", (90, 170, 90)),    # bearded man
    ("\U0001F471", (240, 150, 40)),   # blond young man
    ("\U0001F475", (150, 100, 200)),  # grandmother
    ("\U0001F474", (60, 160, 170)),   # grandfather
]
MOOD_NAMES = ["wait", "happy", "impatient", "angry"]
ROLE_CELL = 192
ROLE_SIZE = 260  # reference pixels of a figure
ROLE_ENTRY_X = 720  # entry points just outside the 1125-wide reference screen, from its middle


def customers_sheet():
    sp = []
    for n, (person, _) in enumerate(PEOPLE, 1):
        for mood in MOOD_NAMES:
            sp.append(S(f"customer{n}_{mood}", pic(art.customer, person, mood)))
    sp += [S("mood_good", pic(icon, E["love"])), S("mood_impatient", pic(icon, "\U0001F61F")),
           S("mood_angry", pic(icon, E["angry"])), S("patience", pic(icon, E["heart"])),
           S("patience_low", pic(icon, "\U0001F494")), S("leaving", pic(icon, "\U0001F4A8"))]
    return sp


def roles_sheet():
    sp = []
    for n, (person, shirt) in enumerate(PEOPLE, 1):
        for state, mood, walking in (("idle", "wait", False), ("walk", "wait", True),
                                     ("happy", "happy", True),
                                     ("angry", "angry", True)):
            sp.append(S(f"role{n}_{state}", pic(art.figure, person, shirt, mood, walking), ROLE_CELL))
    return sp


# ---------------------------------------------------------------------------------------------------------
# Rooms, lobby and level map.
ROOM_W, ROOM_H = 384, 416  # drawn at a third of the reference screen, the game scales them up


def rooms_sheet():
    sp = []
    for hall in range(1, 5):
        sp.append(S(f"hall{hall}_upper", lambda w, h, hall=hall: art.room_upper(w, h, hall), ROOM_W, ROOM_H))
        sp.append(S(f"hall{hall}_lower", lambda w, h, hall=hall: art.room_lower(w, h, hall), ROOM_W, ROOM_H))
    return sp


def lobby_sheet():
    sp = [S("lobby_bg", lambda w, h: art.lobby_bg(w, h), ROOM_W, 2 * ROOM_H)]
    for hall in range(1, 5):
        sp.append(S(f"hall{hall}", pic(art.storefront, hall), 192))
    sp += [S("flower", pic(icon, E["flower"], scale=0.7)),
           S("word", pic(icon, "\U0001F9D1", corner=E["pan"])),
           S("cloud", pic(icon, "\u2601", scale=0.9))]
    return sp


def level_map_sheet():
    sp = [S(f"map_bg_{n + 1}", lambda w, h, n=n: art.map_bg(w, h, n), ROOM_W,
            ROOM_H) for n in range(len(art.MAPS))]
    sp += [S("cell_locked", pic(art.map_cell, "locked")), S("cell_open", pic(art.map_cell, "open")),
           S("cell_current", pic(art.map_cell, "current"))]
    sp += [S(f"stars_{n}", pic(art.stars, n)) for n in range(4)]
    sp += [S("star_on", pic(art.star_icon, True)), S("star_off", pic(art.star_icon, False)),
           S("wing_left", pic(art.wing)), S("wing_right", pic(art.wing, True)),
           S("lock", pic(icon, E["lock"])), S("flag", pic(icon, E["redflag"])),
           S("complete", pic(icon, E["check"]))]
    return sp


# ---------------------------------------------------------------------------------------------------------
# Frames: nine-slice panels, dialogs and buttons (sprite border in pixels: left, bottom, right, top).
FRAME = 96
B = 36


def frames_sheet():
    def f(name, kind, colour, border=(B, B, B, B), rows=(0, FRAME)):
        # Thin frames (bars, ribbons, toasts) are drawn in the middle of a square and cut to their height.
        top, bottom = rows
        return S(name, lambda w, h: art.frame(w, kind, colour).crop((0, top, w, bottom)), FRAME, bottom - top,
                 border=border)
    bar, bar_rows = (20, 12, 20, 12), (28, 68)
    return [
        f("panel", "panel", (255, 248, 234)), f("panel_wood", "panel", (196, 140, 90)),
        f("panel_dark", "panel", (70, 50, 40)), f("dialog", "dialog", (255, 246, 228)),
        f("title_red", "title", (222, 76, 60), (B, 24, B, 24), (16, 80)),
        f("title_green", "title", (90, 180, 90), (B, 24, B, 24), (16, 80)),
        f("title_blue", "title", (70, 140, 220), (B, 24, B, 24), (16, 80)),
        f("btn_green", "button", (96, 196, 80)), f("btn_orange", "button", (246, 150, 40)),
        f("btn_red", "button", (226, 72, 60)), f("btn_blue", "button", (64, 146, 226)),
        f("btn_yellow", "button", (250, 204, 50)), f("btn_grey", "button", (170, 170, 176)),
        f("tab_on", "tab", (255, 236, 200)), f("tab_off", "tab", (200, 160, 120)),
        f("bar_bg", "bar", (80, 60, 50), bar, bar_rows), f("bar_fill_green", "fill", (110, 210, 80), bar,
                                                           bar_rows),
        f("bar_fill_orange", "fill", (250, 170, 40), bar, bar_rows),
        f("bar_fill_red", "fill", (236, 70, 60), bar, bar_rows),
        f("bubble", "bubble", (255, 255, 255), (B, 40, B, B)), f("slot", "slot", (240, 226, 200)),
        f("toast", "toast", (40, 30, 30), (B, 28, B, 28), (12, 84)),
    ]


# ---------------------------------------------------------------------------------------------------------
# Icons of the meta screens. Names the tables, templates and code use are kept.

def check_mark(p, cx, cy, s):
    p.shape("ellipse", (cx - s * 0.6, cy - s * 0.6, cx + s * 0.6, cy + s * 0.6),
            gradient=((130, 220, 90), (50, 160, 60)),
            outline=(255, 255, 255), width=s * 0.06, shadow=(0, s * 0.03, s * 0.05, 120))
    p.line([(cx - s * 0.28, cy + s * 0.02), (cx - s * 0.06, cy + s * 0.24), (cx + s * 0.32, cy - s * 0.22)],
           (255, 255, 255), s * 0.14)


def cross_mark(p, cx, cy, s, disc=(236, 80, 60)):
    p.shape("ellipse", (cx - s * 0.6, cy - s * 0.6, cx + s * 0.6, cy + s * 0.6),
            gradient=(art.shade(disc, 0.25), disc),
            outline=(255, 255, 255), width=s * 0.06, shadow=(0, s * 0.03, s * 0.05, 120))
    for a, b in (((-0.24, -0.24), (0.24, 0.24)), ((-0.24, 0.24), (0.24, -0.24))):
        p.line([(cx + s * a[0], cy + s * a[1]), (cx + s * b[0], cy + s * b[1])], (255, 255, 255), s * 0.14)


def round_button(glyph_fn, disc):
    def draw(p, cx, cy, s):
        p.shape("ellipse", (cx - s * 0.6, cy - s * 0.58, cx + s * 0.6, cy + s * 0.62),
                fill=art.shade(disc, -0.35),
                shadow=(0, s * 0.03, s * 0.05, 120))
        p.shape("ellipse", (cx - s * 0.6, cy - s * 0.64, cx + s * 0.6, cy + s * 0.56),
                gradient=(art.shade(disc, 0.3), disc), outline=(255, 255, 255), width=s * 0.05)
        glyph_fn(p, cx, cy - s * 0.04, s)
    return draw


def pause_glyph(p, cx, cy, s):
    for dx in (-0.15, 0.15):
        p.shape("rrect", (cx + s * (dx - 0.08), cy - s * 0.26, cx + s * (dx + 0.08), cy + s * 0.26),
                radius=s * 0.04,
                fill=(255, 255, 255))


def play_glyph(p, cx, cy, s):
    p.shape("poly", [(cx - s * 0.16, cy - s * 0.28), (cx + s * 0.3, cy), (cx - s * 0.16, cy + s * 0.28)],
            fill=(255, 255, 255))


def back_glyph(p, cx, cy, s):
    p.line([(cx + s * 0.12, cy - s * 0.26), (cx - s * 0.14, cy), (cx + s * 0.12, cy + s * 0.26)],
           (255, 255, 255),
           s * 0.14)


def plus_glyph(p, cx, cy, s):
    p.line([(cx - s * 0.26, cy), (cx + s * 0.26, cy)], (255, 255, 255), s * 0.15)
    p.line([(cx, cy - s * 0.26), (cx, cy + s * 0.26)], (255, 255, 255), s * 0.15)


def up_glyph(p, cx, cy, s):
    p.shape("poly",
            [(cx, cy - s * 0.34), (cx + s * 0.3, cy), (cx + s * 0.12, cy), (cx + s * 0.12, cy + s * 0.3),
                     (cx - s * 0.12, cy + s * 0.3), (cx - s * 0.12, cy), (cx - s * 0.3, cy)],
                     fill=(255, 255, 255))


def red_dot(p, cx, cy, s):
    p.shape("ellipse", (cx - s * 0.32, cy - s * 0.32, cx + s * 0.32, cy + s * 0.32),
            gradient=((255, 110, 90), (220, 40, 30)),
            outline=(255, 255, 255), width=s * 0.07, shadow=(0, s * 0.02, s * 0.04, 120))


def gems(p, cx, cy, s):
    for dx, dy, k in ((-0.3, 0.12, 0.6), (0.3, 0.12, 0.6), (0.0, -0.12, 0.72)):
        p.emoji(E["diamond"], cx + s * dx, cy + s * dy, s * k)


def burnt_goal(p, cx, cy, s):
    p.emoji(None, cx, cy, s * 0.9, img=art._cooked(E["steak"], 2))
    art._smoke(p, cx, cy, s)


def ds(fn):
    """A sheet entry drawn by a glyph function on a transparent icon."""
    return lambda w, h=None: icon(w, draw=fn, scale=0.68)


PROPS = [  # (sprite, emoji, corner, label, glow): the boosters and props, in the shop's order
    ("Super_Kitchenware", E["pan"], E["sparkles"], None, (255, 220, 80)),
    ("double_income", E["coin"], None, "x2", None),
    ("Instant_Cooking", E["bolt"], E["fire"], None, None),
    ("more_guests", E["busts"], None, "+3", None),
    ("more_time", E["alarm"], None, "+30", None),
    ("extra_opportunities", E["clover"], None, None, (150, 240, 120)),
    ("magic_candy", E["candy"], E["sparkles"], None, None),
    ("magic_cake", E["cake"], E["sparkles"], None, None),
]


def prop_icon(ch, corner, label, glow, disc=None):
    return lambda w, h=None: icon(w, ch, corner=corner, label=label, glow=glow, disc=disc,
                                  label_colour=(255, 236, 90) if label else (255, 255, 255))


def props_sheet():
    return [S(name, prop_icon(ch, corner, label, glow)) for name, ch, corner, label, glow in PROPS]


def common_sheet():
    sp = [
        S("btn_green", pic(art.frame, "button", (96, 196, 80)), border=(40, 40, 40, 40)),
        S("btn_red", pic(art.frame, "button", (226, 72, 60)), border=(40, 40, 40, 40)),
        S("btn_close", ds(round_button(lambda p, cx, cy, s: cross_glyph(p, cx, cy, s), (226, 72, 60)))),
        S("coin", pic(icon, E["coin"], scale=0.86)), S("diamond", pic(icon, E["diamond"], scale=0.86)),
        S("stamina", pic(icon, E["bolt"], scale=0.86)), S("piggy", pic(icon, E["pig"], corner=E["coin"])),
        S("sign", pic(icon, E["calendar"])), S("shop", pic(icon, E["cart"])),
        S("setting", pic(icon, E["gear"])),
        S("red_dot", ds(red_dot)), S("star", pic(art.star_icon, True)),
        # new for the screens to come
        S("star_off", pic(art.star_icon, False)), S("lock", pic(icon, E["lock"])),
        S("unlock", pic(icon, E["unlock"])),
        S("check", ds(check_mark)), S("cross", ds(cross_mark)), S("right", pic(icon, E["check"])),
        S("wrong", pic(icon, E["cross"])), S("timer", pic(icon, E["stopwatch"])),
        S("clock", pic(icon, E["alarm"])),
        S("hourglass", pic(icon, E["hourglass"])), S("customer", pic(icon, E["bust"])),
        S("customers", pic(icon, E["busts"])),
        S("pause", ds(round_button(pause_glyph, (250, 170, 40)))),
        S("play", ds(round_button(play_glyph, (96, 196, 80)))),
        S("back", ds(round_button(back_glyph, (64, 146, 226)))),
        S("plus", ds(round_button(plus_glyph, (96, 196, 80)))),
        S("heart", pic(icon, E["heart"])), S("gift", pic(icon, E["gift"])),
        S("trophy", pic(icon, E["trophy"])),
        S("video", pic(icon, E["tv"])), S("music", pic(icon, E["music"])), S("sound", pic(icon, E["sound"])),
        S("mute", pic(icon, E["mute"])), S("info", pic(icon, E["info"])),
        S("coins", pic(icon, E["moneybag"])),
        S("diamonds", ds(gems)), S("fire", pic(icon, E["fire"])), S("hand", pic(icon, E["hand"])),
        S("arrow_down", pic(icon, E["down"])), S("badge_new", pic(icon, E["new"])),
        S("badge_max", pic(icon, E["crown"])),
        S("badge_up", ds(round_button(up_glyph, (96, 196, 80)))), S("sparkle", pic(icon, E["sparkles"])),
        S("goal_coin", pic(icon, E["coin"])), S("goal_dish", pic(icon, E["plate"])),
        S("goal_good", pic(icon, E["love"])),
        S("goal_patience", pic(icon, E["hourglass"], corner=E["heart"])),
        S("goal_rubbish", pic(icon, E["bin"])),
        S("goal_burnt", ds(burnt_goal)),
    ]
    return sp


def cross_glyph(p, cx, cy, s):
    for a, b in (((-0.22, -0.22), (0.22, 0.22)), ((-0.22, 0.22), (0.22, -0.22))):
        p.line([(cx + s * a[0], cy + s * a[1]), (cx + s * b[0], cy + s * b[1])], (255, 255, 255), s * 0.14)


TASKS = [  # daily task types 1..7: the level, upgrades, praise, coins, items, dishes, videos
    (E["flag"], None, None), (E["coin"], E["up"], None), (E["thumbs"], None, None), (E["moneybag"], None,
    None),
    (E["wand"], None, None), (E["plate"], None, None), (E["tv"], None, None)]


def task_sheet():
    sp = [S("task_bg", pic(art.frame, "panel", (255, 240, 214)), border=(40, 40, 40, 40)),
          S("task_done", pic(icon, E["check"])), S("task_claim", pic(icon, E["gift"])),
          S("task_refresh", pic(icon, E["refresh"])), S("task_coin", pic(icon, E["coin"])),
          S("task_diamond", pic(icon, E["diamond"])), S("task_combo", pic(icon, E["fire"], label="x3")),
          S("task_guest", pic(icon, E["busts"])), S("task_dish", pic(icon, E["plate"])),
          S("task_video", pic(icon, E["tv"])), S("task_prop", pic(icon, E["wand"])),
          S("task_day", pic(icon, E["calendar"]))]
    for n, (ch, corner, label) in enumerate(TASKS, 1):
        sp.append(S(str(n), lambda w, h=None,
                    a=(ch, corner, label): icon(w, a[0], corner=a[1], label=a[2], disc=(120, 190, 240))))
    return sp


def achievement_sheet():
    sp = [S("ach_bg", pic(art.frame, "panel", (238, 226, 250)), border=(40, 40, 40, 40)),
          S("ach_star", pic(art.star_icon, True)), S("ach_cup", pic(icon, E["trophy"])),
          S("ach_lock", pic(icon, E["lock"], disc=(160, 160, 170))), S("ach_level", pic(icon, E["flag"])),
          S("ach_coin", pic(icon, E["coin"])), S("ach_like", pic(icon, E["thumbs"])),
          S("ach_dish", pic(icon, E["plate"]))]
    gold = (250, 200, 60)
    # achievement types 1..15: combos of 3, 4 and 5, guests, days, likes, dishes, then one per prop
    kinds = [(E["fire"], None, "x3"), (E["fire"], None, "x4"), (E["fire"], None, "x5"),
             (E["busts"], None, None),
             (E["calendar"], None, None), (E["thumbs"], None, None), (E["plate"], None, None)]
    for n, (ch, corner, label) in enumerate(kinds, 1):
        sp.append(S(str(n), lambda w, h=None,
                    a=(ch, corner, label): icon(w, a[0], corner=a[1], label=a[2], disc=gold)))
    for n, (_, ch, corner, label, _) in enumerate(PROPS, len(kinds) + 1):
        sp.append(S(str(n), prop_icon(ch, corner, label, None, disc=gold)))
    return sp


# ---------------------------------------------------------------------------------------------------------
# The restaurants' shop items: what each item slot is (see assets/README.md, "Item slots"), shown at item
# levels 1..3 by sheet "PictureShow_<n>" as "Hall<n>/item<slot>_<level>".

def emoji_draw(ch, corner=None):
    def draw(p, cx, cy, s):
        p.emoji(ch, cx, cy, s)
        if corner:
            p.emoji(corner, cx + s * 0.38, cy - s * 0.34, s * 0.5)
    return draw


def picture_draw(fn, *a, **k):
    """Draws a whole station picture into a medal."""
    cache = {}

    def draw(p, cx, cy, s):
        if "img" not in cache:
            cache["img"] = fn(CELL, *a, **k)
        p.emoji(None, cx, cy, s * 1.1, img=cache["img"], shadow=None)
    return draw


def fn_draw(fn, k=1.0):
    return lambda p, cx, cy, s: fn(p, cx, cy, s * k)


def timed(corner):
    return emoji_draw(E["stopwatch"], corner)


SLOTS = {
    1: [fn_draw(art.muffin_icon), picture_draw(art.cup, *DRINKS[1]),
        picture_draw(art.drink_machine, DRINKS[1][0], "full"), picture_draw(art.griddle),
        picture_draw(art.station_plate), emoji_draw(E["maple"]), fn_draw(art.dollop_icon),
        emoji_draw(E["strawberry"]), emoji_draw(E["cheese"])],
    2: [emoji_draw(E["dumpling"]), emoji_draw(E["ramen"]), picture_draw(art.drink_machine, DRINKS[2][0], "full"),
        picture_draw(art.griddle, rim=(170, 90, 70)), picture_draw(art.griddle),
        picture_draw(art.station_tray, TRAY[2]), picture_draw(art.station_tray, TRAY[1]),
        timed(E["dumpling"]), emoji_draw(E["chili"]), emoji_draw(E["peanut"])],
    3: [fn_draw(art.sausage_icon), emoji_draw(E["fish"]), emoji_draw(E["fries"]), picture_draw(art.cup, *DRINKS[3]),
        picture_draw(art.griddle, rim=(70, 120, 180)), picture_draw(art.griddle), picture_draw(art.fryer, 2),
        timed(E["hotdog"]), picture_draw(art.station_plate, PLATE_RIM[3]), picture_draw(art.station_plate),
        emoji_draw(E["lettuce"]), fn_draw(art.squeeze_bottle), emoji_draw(E["lemon"]),
        emoji_draw(E["hotdog"])],
    4: [emoji_draw(E["steak"]), emoji_draw(E["spaghetti"]), picture_draw(art.drink_machine, DRINKS[4][0], "full"),
        emoji_draw(E["shortcake"]), picture_draw(art.griddle, rim=(150, 80, 60)), picture_draw(art.griddle),
        timed(E["steak"]), picture_draw(art.station_plate, PLATE_RIM[4]), picture_draw(art.pan, 2),
        timed(E["spaghetti"]), timed(E["pan"]), picture_draw(art.oven, 2), timed(E["shortcake"]),
        fn_draw(art.pepper_icon), emoji_draw(E["tomato"])],
}


def picture_show_names():
    """The shop pictures the design data names, in their order."""
    doc = json.loads((OUT / "Data" / "ItemLvPriceValueImgConfig.json").read_text(encoding="utf-8"))
    names = []
    for hall in range(1, 5):
        for row in doc[f"PictureShow_{hall}"]["Values"]:
            for name in row[1:]:
                if name not in names:
                    names.append(name)
    return names


def hall_one_shop_sheet():
    sp = [S(f"griddle_{n}", lambda w, h=None, n=n: medal(w, level=n,
                                                         draw=picture_draw(art.griddle))) for n in (1, 2, 3)]
    sp += [S(f"plate_{n}", lambda w, h=None, n=n: medal(w, level=n, draw=picture_draw(art.station_plate)))
           for n in (1, 2, 3)]
    sp += [S("muffin", ds(fn_draw(art.muffin_icon, 1.1))), S("maple", pic(icon, E["maple"])),
           S("drink", pic(art.cup, *DRINKS[1])), S("tray", pic(art.station_tray, TRAY[1])),
           S("locked", pic(icon, E["lock"], disc=(160, 160, 170))),
           S("upgrade", ds(round_button(up_glyph, (96, 196, 80))))]
    pattern = re.compile(r"Hall([1-4])/item(\d+)_([1-3])")
    for name in picture_show_names():
        m = pattern.fullmatch(name)
        if not m:
            raise SystemExit(f"HallOneShop: cannot draw the shop picture {name!r} (want Hall<n>/item<slot>_<level>)")
        hall, slot, level = int(m[1]), int(m[2]), int(m[3])
        if slot >= len(SLOTS[hall]):
            raise SystemExit(f"HallOneShop: restaurant {hall} has no picture for item slot {slot}")
        sp.append(S(name, lambda w, h=None, d=SLOTS[hall][slot], lv=level: medal(w, level=lv, draw=d)))
    return sp


# ---------------------------------------------------------------------------------------------------------
# Templates written beside the sheets.

def snake(name):
    return "".join("_" + ch.lower() if ch.isupper() and i else ch.lower() for i, ch in enumerate(name))


def icon_template(name, sprite, size):
    """An icon: one element of `size` reference pixels showing `sprite`; icons are never tapped."""
    return {"format": 1, "root": {
        "id": 1, "name": name,
        "rect": {"sizeDelta": [size, size], "anchoredPosition": [0, 0]},
        "components": [{"type": "Image", "id": 2, "fields": {
            "sprite": {"asset": sprite}, "preserveAspect": True, "raycastTarget": False}}]}}


def write_food_templates(lists):
    """One icon template per dish and picture under UI/Food, and the asset holder "UIAssetLoad" that
    lists them. UI/Food holds only what this writes: stale templates are removed."""
    # Restaurant 1's dishes under the holder's older per-dish fields.
    hall1 = {name: entry[1] for name, entry in zip(
        ["Muffin", "Maple", "Mayonnaise", "MapleAndCheese", "MayoAndStraw", "Juice"], lists[1])}
    pictures = {
        "DiamondImg": ("UI/Food/Diamond", "Common#diamond", CURRENCY_ICON),
        "CoinImg": ("UI/Food/Coin", "Common#coin", CURRENCY_ICON),
        "DishesImg": ("UI/Food/Dishes", "Food#dishes", ICON),
        "GoodImg": ("UI/Food/Good", "Food#good", ICON),
    }
    templates = [entry for hall in lists.values() for entry in hall]
    templates += [(f"UI/Food/{field}", sprite, ICON) for field, sprite in hall1.items()]
    templates += list(pictures.values())

    folder = OUT / "UI" / "Food"
    wanted = {OUT / f"{path}.tmpl.json" for path, _, _ in templates}
    for old in sorted(folder.rglob("*.tmpl.json")) if folder.exists() else []:
        if old not in wanted:
            old.unlink()
    for path, sprite, size in templates:
        file = OUT / f"{path}.tmpl.json"
        file.parent.mkdir(parents=True, exist_ok=True)
        write_json(file, icon_template(pathlib.PurePosixPath(path).name, sprite, size))

    holder = {field: f"UI/Food/{field}" for field in ["Muffin", "Maple", "MayoAndStraw", "Mayonnaise",
                                                     "MapleAndCheese", "Juice"]}
    for hall, entries in lists.items():
        holder[f"ResFood{hall}"] = [path for path, _, _ in entries]
    for field, (path, _, _) in pictures.items():
        holder[field] = path
    write_json(OUT / "UIAssetLoad.json", holder)
    print(f"UIAssetLoad: {len(templates)} templates")


def role_node(ids, n):
    """A figure: a RoleModel with its two state children, both hidden until it is played."""
    def state(name):
        return {"id": next(ids), "name": name.capitalize(), "active": False,
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Image", "id": next(ids), "fields": {
                    "sprite": {"asset": f"Roles#role{n}_{name}"}, "preserveAspect": True,
                    "raycastTarget": False}}]}
    return {"id": next(ids), "name": f"Role{n}",
            "rect": {"sizeDelta": [ROLE_SIZE, ROLE_SIZE], "pivot": [0.5, 0]},
            "components": [{"type": "RoleModel", "id": next(ids)}],
            "children": [state("walk"), state("idle")]}


def write_role_templates():
    folder = OUT / "Roles"
    folder.mkdir(parents=True, exist_ok=True)
    for n in range(1, len(PEOPLE) + 1):
        ids = iter(range(1, 100))
        write_json(folder / f"Role{n}.tmpl.json", {"format": 1, "root": role_node(ids, n)})

    # The generator fills its parent, so its origin is the middle of the room; its first six children
    # are the figures, then the two entry points.
    ids = iter(range(1, 1000))
    root = {"id": next(ids), "name": "RoleGenerator",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    gen = {"type": "RoleGenerator", "id": next(ids)}
    children = [role_node(ids, n) for n in range(1, len(PEOPLE) + 1)]
    left = {"id": next(ids), "name": "LeftPos", "rect": {"anchoredPosition": [-ROLE_ENTRY_X, 0]}}
    right = {"id": next(ids), "name": "RightPos", "rect": {"anchoredPosition": [ROLE_ENTRY_X, 0]}}
    gen["fields"] = {"leftPos": {"ref": left["id"]}, "rightPos": {"ref": right["id"]},
                     "leftDir": [0, 0, 0], "rightDir": [0, 180, 0]}
    root["components"] = [gen]
    root["children"] = children + [left, right]
    write_json(folder / "RoleGenerator.tmpl.json", {"format": 1, "root": root})
    print(f"Roles: {len(PEOPLE)} figure templates and the generator")


def main():
    only = set(sys.argv[1:])  # sheet names, to redraw a few while working on them
    food, lists = food_sheet()
    sheets = [("Task", task_sheet), ("Achievement", achievement_sheet), ("HallOneShop", hall_one_shop_sheet),
              ("Props", props_sheet), ("Common", common_sheet), ("Food", lambda: food), ("Roles",
              roles_sheet),
              ("Customers", customers_sheet), ("Stations", stations_sheet), ("Rooms", rooms_sheet),
              ("Lobby", lobby_sheet), ("LevelMap", level_map_sheet), ("Frames", frames_sheet)]
    unknown = only - {name for name, _ in sheets}
    if unknown:
        sys.exit(f"make_atlases: no sheet {sorted(unknown)}")
    for name, sprites in sheets:
        if not only or name in only:
            write_sheet(name, sprites(), width=1576 if name in ("Rooms", "LevelMap") else SHEET_WIDTH)
    if not only:
        write_food_templates(lists)
        write_role_templates()
    license_src = pathlib.Path("/usr/share/doc/fonts-noto-color-emoji/copyright")
    (OUT / "LICENSE-emoji.txt").write_text(
        "The pictures of the sprite sheets in this folder are drawn by tools/atlas from the Noto Color Emoji\n"
        "font (Debian package fonts-noto-color-emoji), used under the SIL Open Font License 1.1 below.\n\n"
        + license_src.read_text(encoding="utf-8"), encoding="utf-8")


if __name__ == "__main__":
    main()
