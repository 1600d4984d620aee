#!/usr/bin/env python3
"""Draws the game's sprite sheets and writes them as assets/Resources/<Name>.png + <Name>.atlas.json.

Each sprite is a coloured shape with a short label, so screens are readable before the final art comes.
Pure Python 3 (zlib only), no network; the output is deterministic, so re-running it changes nothing
unless this file did. Run from anywhere: python3 tools/atlas/make_atlases.py
"""
import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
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
    " ": "00000 00000 00000 00000 00000 00000 00000",
}

PALETTE = {
    "red": (220, 70, 60), "orange": (240, 150, 40), "yellow": (245, 205, 50), "green": (80, 180, 90),
    "teal": (40, 170, 170), "blue": (60, 120, 220), "purple": (150, 90, 200), "pink": (235, 120, 170),
    "brown": (150, 100, 60), "grey": (140, 140, 150), "gold": (230, 180, 40), "cyan": (70, 200, 230),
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


def inside(shape, x, y):
    """Whether pixel (x, y) of a cell belongs to the shape (with a margin)."""
    c = CELL / 2
    dx, dy = x + 0.5 - c, y + 0.5 - c
    if shape == "circle":
        return dx * dx + dy * dy <= (c - 6) ** 2
    if shape == "diamond":
        return abs(dx) + abs(dy) <= c - 6
    if shape == "star":
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        edge = (c - 6) * (0.78 + 0.22 * math.cos(5 * a))
        return r <= edge
    # panel: a rounded rectangle
    m, rad = 6, 16
    ex, ey = max(abs(dx) - (c - m - rad), 0), max(abs(dy) - (c - m - rad), 0)
    return ex * ex + ey * ey <= rad * rad


def draw_cell(px, width, ox, oy, shape, colour, label):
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
    # the label in white with a dark shadow, scaled to fit
    scale = max(1, min(3, (CELL - 24) // max(1, 6 * len(label))))
    tw, th = 6 * len(label) * scale - scale, 7 * scale
    lx, ly = ox + (CELL - tw) // 2, oy + (CELL - th) // 2
    for shadow, col in ((1, (30, 20, 20)), (0, (255, 255, 255))):
        for n, ch in enumerate(label):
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


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    for name, sprites in ATLASES.items():
        rows = (len(sprites) + COLS - 1) // COLS
        width, height = COLS * CELL, rows * CELL
        px = bytearray(width * height * 4)
        index = {"format": 1, "texture": f"{name}.png", "order": [], "sprites": {}}
        for n, (sprite, shape, colour, label) in enumerate(sprites):
            ox, oy = (n % COLS) * CELL, (n // COLS) * CELL
            draw_cell(px, width, ox, oy, shape, colour, label)
            index["order"].append(sprite)
            index["sprites"][sprite] = {"rect": [ox, oy, CELL, CELL], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
        (OUT / f"{name}.png").write_bytes(png(width, height, px))
        (OUT / f"{name}.atlas.json").write_text(json.dumps(index, indent=1) + "\n", encoding="utf-8")
        print(f"{name}: {len(sprites)} sprites, {width}x{height}")


if __name__ == "__main__":
    main()
