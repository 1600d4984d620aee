#!/usr/bin/env python3
"""Draws the game's sprite sheets and writes them as assets/Resources/<Name>.png + <Name>.atlas.json.

Each sprite is a coloured shape with a short label, so screens are readable before the final art comes.
The Food sheet also gets its icon templates (assets/Resources/UI/Food/) and the asset holder
assets/Resources/UIAssetLoad.json that lists them; edit the FOOD table here, never those files. The Roles
sheet also gets the customer templates (assets/Resources/Roles/), made from the ROLES table.
Pure Python 3 (zlib only), no network; the output is deterministic, so re-running it changes nothing
unless this file did. Run from anywhere: python3 tools/atlas/make_atlases.py
"""
import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import jsonstyle  # noqa: E402

TOOL = "tools/atlas/make_atlases.py"


def write_json(file, doc):
    file.write_text(jsonstyle.dumps(doc, TOOL), encoding="utf-8")
OUT = ROOT / "assets" / "Resources"
CELL = 128  # each sprite's square in the sheet
COLS = 4

# 5x7 glyphs, one string of 7 rows of 5 bits per character.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "+": "00000 00100 00100 11111 00100 00100 00000", "x": "00000 10001 01010 00100 01010 10001 00000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}

PALETTE = {
    "red": (220, 70, 60), "orange": (240, 150, 40), "yellow": (245, 205, 50), "green": (80, 180, 90),
    "teal": (40, 170, 170), "blue": (60, 120, 220), "purple": (150, 90, 200), "pink": (235, 120, 170),
    "brown": (150, 100, 60), "grey": (140, 140, 150), "gold": (230, 180, 40), "cyan": (70, 200, 230),
    "lime": (150, 200, 50), "navy": (50, 70, 150), "maroon": (150, 50, 70), "olive": (130, 130, 40),
}

# name -> list of (sprite name, shape, colour, label)
ATLASES = {
    "Task": [
        ("task_bg", "panel", "brown", "TASK"), ("task_done", "circle", "green", "DONE"),
        ("task_claim", "panel", "orange", "GET"), ("task_refresh", "circle", "blue", "NEW"),
        ("task_coin", "circle", "gold", "COIN"), ("task_diamond", "diamond", "cyan", "GEM"),
        ("task_combo", "star", "red", "COMBO"), ("task_guest", "circle", "pink", "GUEST"),
        ("task_dish", "circle", "teal", "DISH"), ("task_video", "panel", "purple", "AD"),
        ("task_prop", "diamond", "orange", "PROP"), ("task_day", "panel", "grey", "DAY"),
    ],
    "Achievement": [
        ("ach_bg", "panel", "purple", "ACH"), ("ach_star", "star", "gold", "STAR"),
        ("ach_cup", "diamond", "gold", "CUP"), ("ach_lock", "panel", "grey", "LOCK"),
        ("ach_level", "circle", "green", "LV"), ("ach_coin", "circle", "gold", "COIN"),
        ("ach_like", "star", "pink", "LIKE"), ("ach_dish", "circle", "teal", "DISH"),
    ],
    "HallOneShop": [
        ("griddle_1", "panel", "grey", "GRILL1"), ("griddle_2", "panel", "blue", "GRILL2"),
        ("griddle_3", "panel", "gold", "GRILL3"), ("plate_1", "circle", "grey", "PLATE1"),
        ("plate_2", "circle", "blue", "PLATE2"), ("plate_3", "circle", "gold", "PLATE3"),
        ("muffin", "circle", "brown", "MUFFIN"), ("maple", "diamond", "orange", "MAPLE"),
        ("drink", "panel", "cyan", "DRINK"), ("tray", "panel", "brown", "TRAY"),
        ("locked", "panel", "grey", "LOCK"), ("upgrade", "star", "green", "UP"),
    ],
    "Props": [
        ("Super_Kitchenware", "star", "gold", "SUPER"), ("double_income", "circle", "gold", "x2"),
        ("Instant_Cooking", "star", "red", "FAST"), ("more_guests", "circle", "pink", "GUEST"),
        ("more_time", "circle", "blue", "TIME"), ("extra_opportunities", "diamond", "green", "+1"),
        ("magic_candy", "diamond", "pink", "CANDY"), ("magic_cake", "circle", "purple", "CAKE"),
    ],
    "Common": [
        ("btn_green", "panel", "green", "OK"), ("btn_red", "panel", "red", "NO"),
        ("btn_close", "circle", "red", "x"), ("coin", "circle", "gold", "COIN"),
        ("diamond", "diamond", "cyan", "GEM"), ("stamina", "star", "orange", "HP"),
        ("piggy", "circle", "pink", "PIG"), ("sign", "panel", "teal", "SIGN"),
        ("shop", "panel", "orange", "SHOP"), ("setting", "circle", "grey", "SET"),
        ("red_dot", "circle", "red", " "), ("star", "star", "gold", "STAR"),
    ],
}


# The dish icons shown in the order bubbles. FOOD[restaurant] lists the dishes by food-state id (the
# position in that restaurant's list): (template name, shape, colour, label lines). Names and labels say
# what a dish is made of: its base, then its toppings. Restaurant 4's dishes 4 and 7 share their
# ingredients, so dish 7 is marked with the tray line (1, the noodle line) that makes it; slot 11 has no
# ingredient of its own and is named by its slot. Restaurant 3's dish 7 is its drink: no other station
# makes it.
FOOD = {
    1: [
        ("Muffin", "circle", "brown", ["MUFFIN"]),
        ("MuffinMaple", "circle", "orange", ["MUFFIN", "+MAPLE"]),
        ("MuffinMayo", "circle", "yellow", ["MUFFIN", "+MAYO"]),
        ("MuffinMapleCheese", "star", "gold", ["MUFFIN", "+MAPLE", "+CHEESE"]),
        ("MuffinMayoJam", "star", "pink", ["MUFFIN", "+MAYO", "+JAM"]),
        ("Juice", "cup", "orange", ["JUICE"]),
    ],
    2: [
        ("MainFood1", "panel", "teal", ["MAIN 1"]),
        ("MainFood2", "panel", "purple", ["MAIN 2"]),
        ("MainFood2Peppers", "star", "red", ["MAIN 2", "+PEPPER"]),
        ("MainFood1TianFu", "star", "green", ["MAIN 1", "+TIANFU"]),
        ("Drink", "cup", "cyan", ["DRINK"]),
    ],
    3: [
        ("Sausage", "panel", "red", ["SAUSAGE"]),
        ("BasaFishHotDog", "circle", "blue", ["FISH", "+HOTDOG"]),
        ("Chips", "star", "yellow", ["CHIPS"]),
        ("SausageLettuce", "panel", "green", ["SAUSAGE", "+LETTUCE"]),
        ("BasaFishSauce", "circle", "brown", ["FISH", "+SAUCE"]),
        ("BasaFishLemon", "circle", "lime", ["FISH", "+LEMON"]),
        ("BasaFishSauceLemon", "diamond", "teal", ["FISH", "+SAUCE", "+LEMON"]),
        ("Drink", "cup", "blue", ["DRINK"]),
    ],
    4: [
        ("Noodles", "circle", "yellow", ["NOODLES"]),
        ("Steak", "panel", "brown", ["STEAK"]),
        ("Cake", "star", "pink", ["CAKE"]),
        ("SteakBlackPepper", "panel", "grey", ["STEAK", "+PEPPER"]),
        ("SteakTomato", "panel", "red", ["STEAK", "+TOMATO"]),
        ("SteakBlackPepperTomato", "star", "orange", ["STEAK", "+PEPPER", "+TOMATO"]),
        ("SteakSlot11", "diamond", "purple", ["STEAK", "+ITEM 11"]),
        ("SteakTomatoLine1", "diamond", "maroon", ["STEAK", "+TOMATO", "LINE 1"]),
        ("SteakSlot11Tomato", "diamond", "navy", ["STEAK", "+ITEM 11", "+TOMATO"]),
        ("Drink", "cup", "teal", ["DRINK"]),
    ],
}
# Pictures of the asset holder that are not dishes: (sprite, shape, colour, label).
FOOD_EXTRA = [("dishes", "circle", "olive", "DISHES"), ("good", "star", "green", "GOOD")]
ICON = 150  # reference pixels of a dish or goal icon
CURRENCY_ICON = 80  # the coin and diamond pictures that fly to their counters


def inside(shape, x, y):
    """Whether pixel (x, y) of a cell belongs to the shape (with a margin)."""
    c = CELL / 2
    dx, dy = x + 0.5 - c, y + 0.5 - c
    if shape == "circle":
        return dx * dx + dy * dy <= (c - 6) ** 2
    if shape == "diamond":
        return abs(dx) + abs(dy) <= c - 6
    if shape == "cup":
        # a tumbler, wide at the rim
        t = (y + 0.5 - 14) / (CELL - 26)
        return 0 <= t <= 1 and abs(dx) <= (c - 16) - 16 * t
    if shape == "star":
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        edge = (c - 6) * (0.78 + 0.22 * math.cos(5 * a))
        return r <= edge
    # panel: a rounded rectangle
    m, rad = 6, 16
    ex, ey = max(abs(dx) - (c - m - rad), 0), max(abs(dy) - (c - m - rad), 0)
    return ex * ex + ey * ey <= rad * rad


def fill_shape(px, width, ox, oy, shape, colour):
    r, g, b = PALETTE[colour]
    for y in range(CELL):
        for x in range(CELL):
            if inside(shape, x, y):
                # a lighter top half gives a little depth
                k = 1.15 if y < CELL * 0.45 else 1.0
                edge = not (inside(shape, x - 3, y) and inside(shape, x + 3, y) and inside(shape, x, y - 3)
                            and inside(shape, x, y + 3))
                col = (40, 30, 30) if edge else tuple(min(255, int(v * k)) for v in (r, g, b))
                i = ((oy + y) * width + ox + x) * 4
                px[i:i + 4] = bytes((*col, 255))


def draw_text(px, width, lx, ly, text, scale):
    """White text with a dark shadow, its top-left corner at (lx, ly)."""
    for shadow, col in ((1, (30, 20, 20)), (0, (255, 255, 255))):
        for n, ch in enumerate(text):
            rows = FONT[ch].split()
            for gy, row in enumerate(rows):
                for gx, bit in enumerate(row):
                    if bit != "1":
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            x = lx + (n * 6 + gx) * scale + sx + shadow
                            y = ly + gy * scale + sy + shadow
                            i = (y * width + x) * 4
                            px[i:i + 4] = bytes((*col, 255))


def text_size(text, scale):
    return 6 * len(text) * scale - scale, 7 * scale


def draw_cell(px, width, ox, oy, shape, colour, label):
    fill_shape(px, width, ox, oy, shape, colour)
    # the label scaled to fit
    scale = max(1, min(3, (CELL - 24) // max(1, 6 * len(label))))
    tw, th = text_size(label, scale)
    draw_text(px, width, ox + (CELL - tw) // 2, oy + (CELL - th) // 2, label, scale)


def draw_food_cell(px, width, ox, oy, shape, colour, lines, tag):
    """A dish icon: up to three centred lines (base, then toppings) and a small restaurant-dish tag, so
    dishes that share a colour or a base still tell apart."""
    fill_shape(px, width, ox, oy, shape, colour)
    scales = [max(1, min(2, (CELL - 24) // (6 * len(line)))) for line in lines]
    gap = 4
    total = sum(7 * sc for sc in scales) + gap * (len(lines) - 1)
    y = oy + (CELL - total) // 2 + 4
    for line, sc in zip(lines, scales):
        tw, th = text_size(line, sc)
        draw_text(px, width, ox + (CELL - tw) // 2, y, line, sc)
        y += th + gap
    if tag:
        tw, _ = text_size(tag, 2)
        draw_text(px, width, ox + (CELL - tw) // 2, oy + 12, tag, 2)


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_sheet(name, cells):
    """cells: (sprite name, draw(px, width, ox, oy)) in sheet order."""
    rows = (len(cells) + COLS - 1) // COLS
    width, height = COLS * CELL, rows * CELL
    px = bytearray(width * height * 4)
    index = {"format": 1, "texture": f"{name}.png", "order": [], "sprites": {}}
    for n, (sprite, draw) in enumerate(cells):
        ox, oy = (n % COLS) * CELL, (n // COLS) * CELL
        draw(px, width, ox, oy)
        index["order"].append(sprite)
        index["sprites"][sprite] = {"rect": [ox, oy, CELL, CELL], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
    (OUT / f"{name}.png").write_bytes(png(width, height, px))
    write_json(OUT / f"{name}.atlas.json", index)
    print(f"{name}: {len(cells)} sprites, {width}x{height}")


def snake(name):
    return "".join("_" + ch.lower() if ch.isupper() and i else ch.lower() for i, ch in enumerate(name))


def icon_template(name, sprite, size):
    """An icon: one element of `size` reference pixels showing `sprite`; icons are never tapped."""
    return {"format": 1, "root": {
        "id": 1, "name": name,
        "rect": {"sizeDelta": [size, size], "anchoredPosition": [0, 0]},
        "components": [{"type": "Image", "id": 2, "fields": {
            "sprite": {"asset": sprite}, "preserveAspect": True, "raycastTarget": False}}]}}


def write_food():
    """The Food sheet, one icon template per dish and picture under UI/Food, and the asset holder
    "UIAssetLoad" that lists them. UI/Food holds only what this writes: stale templates are removed."""
    cells, lists = [], {}
    for hall, dishes in FOOD.items():
        lists[hall] = []
        for food_id, (name, shape, colour, lines) in enumerate(dishes):
            sprite = f"hall{hall}_{snake(name)}"
            tag = f"{hall}-{food_id}"
            cells.append((sprite, lambda px, w, ox, oy, a=(shape, colour, lines, tag):
                          draw_food_cell(px, w, ox, oy, *a)))
            lists[hall].append((f"UI/Food/Hall{hall}/Food{food_id}_{name}", f"Food#{sprite}", ICON))
    for sprite, shape, colour, label in FOOD_EXTRA:
        cells.append((sprite, lambda px, w, ox, oy, a=(shape, colour, label): draw_cell(px, w, ox, oy, *a)))
    write_sheet("Food", cells)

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


# The customer figures: (colour, label) of each of the six, drawn standing ("idle") and mid-stride
# ("walk"). The sheet "Roles" holds role<N>_idle and role<N>_walk; the figure templates and the
# customer generator template go to assets/Resources/Roles/ (written here, never edited by hand).
ROLES = [("red", "C1"), ("blue", "C2"), ("green", "C3"), ("purple", "C4"), ("orange", "C5"), ("teal", "C6")]
ROLE_SIZE = 260  # reference pixels of a figure
ROLE_ENTRY_X = 720  # entry points just outside the 1125-wide reference screen, from its middle


def inside_person(x, y, walking):
    """Whether pixel (x, y) of a cell belongs to a figure: head, body and two legs."""
    px, py = x + 0.5, y + 0.5
    if (px - 64) ** 2 + (py - 28) ** 2 <= 18 ** 2:
        return True
    if 50 <= py <= 94:
        half = 20 + 8 * (py - 50) / 44
        return abs(px - 64) <= half
    if 94 < py <= 122:
        t = (py - 94) / 28
        spread = 12 * t if walking else 0
        return abs(px - (54 - spread)) <= 7 or abs(px - (74 + spread)) <= 7
    return False


def draw_person_cell(px, width, ox, oy, colour, label, walking):
    r, g, b = PALETTE[colour]
    for y in range(CELL):
        for x in range(CELL):
            if inside_person(x, y, walking):
                edge = not (inside_person(x - 3, y, walking) and inside_person(x + 3, y, walking)
                            and inside_person(x, y - 3, walking) and inside_person(x, y + 3, walking))
                col = (40, 30, 30) if edge else (r, g, b)
                i = ((oy + y) * width + ox + x) * 4
                px[i:i + 4] = bytes((*col, 255))
    tw, th = text_size(label, 2)
    draw_text(px, width, ox + (CELL - tw) // 2, oy + 66, label, 2)


def role_node(ids, n, colour):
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


def write_roles():
    cells = []
    for n, (colour, label) in enumerate(ROLES, 1):
        for name, walking in (("idle", False), ("walk", True)):
            cells.append((f"role{n}_{name}", lambda px, w, ox, oy, a=(colour, label, walking):
                          draw_person_cell(px, w, ox, oy, *a)))
    write_sheet("Roles", cells)

    folder = OUT / "Roles"
    folder.mkdir(parents=True, exist_ok=True)
    for n, (colour, _) in enumerate(ROLES, 1):
        ids = iter(range(1, 100))
        doc = {"format": 1, "root": role_node(ids, n, colour)}
        write_json(folder / f"Role{n}.tmpl.json", doc)

    # The generator fills its parent, so its origin is the middle of the room; its first six children
    # are the figures, then the two entry points.
    ids = iter(range(1, 1000))
    root = {"id": next(ids), "name": "RoleGenerator",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    gen = {"type": "RoleGenerator", "id": next(ids)}
    children = [role_node(ids, n, colour) for n, (colour, _) in enumerate(ROLES, 1)]
    left = {"id": next(ids), "name": "LeftPos", "rect": {"anchoredPosition": [-ROLE_ENTRY_X, 0]}}
    right = {"id": next(ids), "name": "RightPos", "rect": {"anchoredPosition": [ROLE_ENTRY_X, 0]}}
    gen["fields"] = {"leftPos": {"ref": left["id"]}, "rightPos": {"ref": right["id"]},
                     "leftDir": [0, 0, 0], "rightDir": [0, 180, 0]}
    root["components"] = [gen]
    root["children"] = children + [left, right]
    write_json(folder / "RoleGenerator.tmpl.json", {"format": 1, "root": root})
    print(f"Roles: {len(ROLES)} figure templates and the generator")


def main():
    for name, sprites in ATLASES.items():
        write_sheet(name, [(sprite, lambda px, w, ox, oy, a=(shape, colour, label): draw_cell(px, w, ox, oy, *a))
                           for sprite, shape, colour, label in sprites])
    write_food()
    write_roles()


if __name__ == "__main__":
    main()
