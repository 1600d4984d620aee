"""The game's pictures, one function per kind: dishes built from their parts, cooking stations in each of
their states, customers with their moods, rooms, the level map, frames and icons.

A picture function takes the final size and returns a Pillow RGBA image of exactly that size.
"""
import math

from PIL import Image, ImageChops, ImageDraw

import paint
from paint import Pic, glyph, shade, star_points, tint

WHITE = (255, 255, 255)
INK = (70, 42, 25)
GOLD = (250, 196, 40)
COPPER = (205, 125, 70)
SILVER = (190, 200, 212)
LEVEL_RIM = {1: COPPER, 2: SILVER, 3: GOLD}

# ---------------------------------------------------------------------------------------------------------
# Ingredients and cooked items: each drawn on its own so that a dish, a station and a button show the same
# thing.


def _muffin(p, cx, cy, s, top=(206, 128, 58), burnt=0.0):
    """A plain muffin: a pleated paper cup and a domed top, `s` pixels wide."""
    cup_top, cup_bot = cy, cy + s * 0.42
    cup = [(cx - s * 0.40, cup_top), (cx + s * 0.40, cup_top), (cx + s * 0.31, cup_bot),
           (cx - s * 0.31, cup_bot)]
    paper = (126, 196, 232) if not burnt else shade((126, 196, 232), -0.5 * burnt)
    p.shape("poly", cup, gradient=(shade(paper, 0.25), shade(paper, -0.2)),
            shadow=(0, s * 0.03, s * 0.03, 120))
    for i in range(1, 6):
        t = i / 6
        x0 = cx - s * 0.40 + s * 0.80 * t
        x1 = cx - s * 0.31 + s * 0.62 * t
        p.line([(x0, cup_top + s * 0.03), (x1, cup_bot - s * 0.02)], shade(paper, -0.25), s * 0.022)
    dome = shade(top, -0.75 * burnt) if burnt else top
    p.shape("ellipse", (cx - s * 0.47, cy - s * 0.36, cx + s * 0.47, cy + s * 0.12),
            gradient=(shade(dome, 0.28), shade(dome, -0.25)))
    if not burnt:
        p.shape("ellipse", (cx - s * 0.28, cy - s * 0.30, cx + s * 0.02, cy - s * 0.16),
                fill=(255, 230, 190, 110))
        for dx, dy in ((-0.2, -0.06), (0.12, -0.2), (0.25, -0.02), (-0.02, 0.0)):
            p.shape("ellipse", (cx + s * (dx - 0.025), cy + s * (dy - 0.02), cx + s * (dx + 0.025),
                                cy + s * (dy + 0.02)), fill=shade(top, -0.4))


def _batter(p, cx, cy, s):
    """Raw batter poured on the griddle."""
    p.shape("ellipse", (cx - s * 0.45, cy - s * 0.22, cx + s * 0.45, cy + s * 0.22),
            gradient=((255, 240, 180), (240, 205, 120)), shadow=(0, s * 0.02, s * 0.02, 80))
    for dx, dy, r in ((-0.2, -0.04, 0.04), (0.1, 0.05, 0.03), (0.22, -0.06, 0.025), (-0.04, -0.1, 0.02)):
        p.shape("ellipse", (cx + s * (dx - r), cy + s * (dy - r * 0.6), cx + s * (dx + r),
                            cy + s * (dy + r * 0.6)),
                fill=(235, 200, 115))


def _glaze(p, cx, cy, s, colour, drips=3):
    """A glossy topping poured over a dome: the cap and a few drips."""
    p.shape("ellipse", (cx - s * 0.42, cy - s * 0.36, cx + s * 0.42, cy - s * 0.02),
            gradient=(shade(colour, 0.3), shade(colour, -0.15)))
    for i in range(drips):
        x = cx - s * 0.3 + s * 0.6 * (i + 0.5) / drips
        length = s * (0.1 + 0.06 * ((i * 7) % 3))
        p.shape("rrect", (x - s * 0.035, cy - s * 0.1, x + s * 0.035, cy - s * 0.06 + length),
                fill=shade(colour, -0.05), radius=s * 0.035)
    p.shape("ellipse", (cx - s * 0.25, cy - s * 0.31, cx - s * 0.05, cy - s * 0.22),
            fill=(255, 255, 255, 150))


def _dollop(p, cx, cy, s, colour=(252, 248, 232)):
    """A piped swirl of a thick sauce."""
    for k, (w, y) in enumerate(((0.34, 0.0), (0.26, -0.09), (0.17, -0.17), (0.08, -0.24))):
        p.shape("ellipse", (cx - s * w, cy + s * (y - 0.07), cx + s * w, cy + s * (y + 0.07)),
                gradient=(colour, shade(colour, -0.12)),
                shadow=(0, s * 0.015, s * 0.02, 70) if k == 0 else None)


def _sausage(p, cx, cy, s, burnt=0.0, raw=False, angle=-8):
    colour = (235, 140, 130) if raw else (190, 75, 45)
    if burnt:
        colour = shade(colour, -0.75 * burnt)
    q = Pic(p.w, p.h, ss=p.ss)
    q.shape("rrect", (cx - s * 0.46, cy - s * 0.13, cx + s * 0.46, cy + s * 0.13), radius=s * 0.13,
            gradient=(shade(colour, 0.3), shade(colour, -0.3)))
    if not raw:
        for i in range(4):
            x = cx - s * 0.27 + s * 0.18 * i
            q.line([(x - s * 0.04, cy + s * 0.08), (x + s * 0.06, cy - s * 0.08)], shade(colour, -0.45),
                   s * 0.03)
    q.shape("rrect", (cx - s * 0.36, cy - s * 0.09, cx + s * 0.2, cy - s * 0.05), radius=s * 0.02,
            fill=(255, 255, 255, 90))
    lay = q.img.rotate(angle, resample=Image.BICUBIC, center=(cx * q.ss, cy * q.ss))
    p.put(lay, (0, s * 0.03, s * 0.03, 110))


def _cooked(ch, level):
    """An emoji browned by cooking: 0 raw, 1 cooked, 2 burnt."""
    g = glyph(ch)
    if level == 1:
        return tint(g, (160, 82, 30), 0.42)
    if level == 2:
        return tint(g, (35, 25, 20), 0.78)
    return g


def _grill_marks(p, cx, cy, s, colour=(70, 35, 20, 170)):
    for i in range(3):
        x = cx - s * 0.2 + s * 0.2 * i
        p.line([(x - s * 0.1, cy + s * 0.12), (x + s * 0.1, cy - s * 0.12)], colour, s * 0.04)


def _smoke(p, cx, cy, s):
    p.emoji("\U0001F4A8", cx + s * 0.25, cy - s * 0.3, s * 0.4, shadow=None, alpha=230)


def _sauce_zigzag(p, cx, cy, s, colour):
    pts = []
    for i in range(7):
        pts.append((cx - s * 0.33 + s * 0.11 * i, cy + (s * 0.07 if i % 2 else -s * 0.07)))
    p.line(pts, shade(colour, -0.3), s * 0.075)
    p.line(pts, colour, s * 0.05)


def _pepper_dust(p, cx, cy, s):
    for i in range(22):
        a = i * 2.4
        r = s * 0.3 * math.sqrt((i + 0.5) / 22)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a) * 0.6
        p.shape("ellipse", (x - s * 0.018, y - s * 0.018, x + s * 0.018, y + s * 0.018), fill=(30, 25, 25))


def plate(p, cx, cy, s, rim=(232, 236, 242)):
    """A round plate seen from a little above."""
    p.shape("ellipse", (cx - s * 0.5, cy - s * 0.3, cx + s * 0.5, cy + s * 0.3),
            gradient=(WHITE, shade(rim, -0.08)), shadow=(0, s * 0.04, s * 0.04, 110))
    p.shape("ellipse", (cx - s * 0.36, cy - s * 0.2, cx + s * 0.36, cy + s * 0.2),
            gradient=(shade(rim, -0.06), WHITE))


def tray(p, cx, cy, s, colour=(196, 140, 82)):
    """A wooden serving tray."""
    p.shape("rrect", (cx - s * 0.5, cy - s * 0.28, cx + s * 0.5, cy + s * 0.28), radius=s * 0.08,
            gradient=(shade(colour, 0.15), shade(colour, -0.25)), shadow=(0, s * 0.04, s * 0.04, 110))
    p.shape("rrect", (cx - s * 0.43, cy - s * 0.21, cx + s * 0.43, cy + s * 0.21), radius=s * 0.05,
            gradient=(shade(colour, 0.3), shade(colour, 0.05)))
    for i in range(1, 4):
        y = cy - s * 0.21 + s * 0.105 * i
        p.line([(cx - s * 0.4, y), (cx + s * 0.4, y)], shade(colour, -0.05), s * 0.012)


def drink_cup(p, cx, cy, s, liquid, straw=(235, 70, 80), full=True, fruit=None):
    """A clear tumbler, filled or empty, with a straw and an optional fruit on the rim."""
    top, bot = cy - s * 0.42, cy + s * 0.42
    glass = [(cx - s * 0.3, top), (cx + s * 0.3, top), (cx + s * 0.23, bot), (cx - s * 0.23, bot)]
    p.shape("poly", glass, fill=(225, 240, 250, 170), shadow=(0, s * 0.03, s * 0.04, 100))
    if full:
        lt = top + s * 0.14
        k = (lt - top) / (bot - top)
        liq = [(cx - s * (0.3 - 0.07 * k), lt), (cx + s * (0.3 - 0.07 * k), lt),
               (cx + s * 0.21, bot - s * 0.03),
               (cx - s * 0.21, bot - s * 0.03)]
        p.shape("poly", liq, gradient=(shade(liquid, 0.2), shade(liquid, -0.15)))
        p.line([(cx + s * 0.06, top - s * 0.14), (cx - s * 0.04, bot - s * 0.12)], straw, s * 0.05)
    p.shape("poly",
            [(cx - s * 0.24, top + s * 0.06), (cx - s * 0.17, top + s * 0.06),
             (cx - s * 0.14, bot - s * 0.08),
                     (cx - s * 0.19, bot - s * 0.08)], fill=(255, 255, 255, 120))
    p.shape("ellipse", (cx - s * 0.3, top - s * 0.04, cx + s * 0.3, top + s * 0.04),
            fill=(240, 250, 255, 200))
    if full and fruit:
        p.emoji(fruit, cx + s * 0.26, top + s * 0.02, s * 0.34)


# ---------------------------------------------------------------------------------------------------------
# Dishes. A dish is a base and its toppings, in the order they go on; the same parts draw the station
# states, so that a player who sees a maple muffin on the plate finds the same picture in the order.

def _base(p, base, cx, cy, s, cook=1):
    """Draws a base item, `cook` 0 raw, 1 cooked, 2 burnt; returns the y of its top."""
    if base == "muffin":
        if cook == 0:
            _batter(p, cx, cy + s * 0.1, s)
            return cy
        _muffin(p, cx, cy, s * 0.92, burnt=1.0 if cook == 2 else 0.0)
        return cy - s * 0.3
    if base == "sausage":
        _sausage(p, cx, cy, s, raw=cook == 0, burnt=1.0 if cook == 2 else 0.0)
        return cy - s * 0.12
    ch = {"dumpling": "\U0001F95F", "ramen": "\U0001F35C", "fish": "\U0001F41F", "chips": "\U0001F35F",
          "steak": "\U0001F969", "noodles": "\U0001F35D", "cake": "\U0001F370", "egg": "\U0001F373"}[base]
    size = {"fish": 0.9, "chips": 0.8, "ramen": 0.86, "noodles": 0.86, "cake": 0.78}.get(base, 0.8)
    if cook == 0 and base == "egg":
        img = glyph("\U0001F95A")
    elif cook == 0 and base in ("ramen", "noodles", "cake", "chips"):
        img = tint(glyph(ch), (255, 250, 232), 0.5)  # pale: not ready yet
    elif cook == 1 and base == "fish":
        img = tint(glyph(ch), (214, 140, 50), 0.5)
    elif cook == 1 and base in ("ramen", "noodles", "cake", "chips", "egg"):
        img = glyph(ch)
    else:
        img = _cooked(ch, cook)
    p.emoji(ch, cx, cy, s * size, img=img, angle=(-12 if base == "fish" else 0))
    if base == "steak" and cook == 1:
        _grill_marks(p, cx, cy, s * 0.7)
    return cy - s * 0.2


TOPPING_EMOJI = {
    "maple": "\U0001F341", "jam": "\U0001F353", "cheese": "\U0001F9C0", "pepper": "\U0001F336",
    "peanut": "\U0001F95C", "lettuce": "\U0001F96C", "hotdog": "\U0001F32D", "lemon": "\U0001F34B",
    "tomato": "\U0001F345", "broccoli": "\U0001F966", "blackpepper": "\U0001F9C2", "sauce": None,
    "mayo": None,
}
# Where each successive topping sits, as (dx, dy, size) of the dish's size.
_SPOTS = [(0.28, -0.2, 0.4), (-0.3, -0.18, 0.38), (0.0, 0.26, 0.34)]


def dish(size, base, toppings=(), holder="plate", marker=None, drink=None):
    """A served dish: a plate or a tray, the base, and each topping where the eye finds it."""
    p = Pic(size, size)
    s = size
    cx, cy = s * 0.5, s * 0.58
    if drink:
        drink_cup(p, cx, s * 0.52, s * 0.82, drink[0], fruit=drink[1])
        return p.final()
    if holder == "plate":
        plate(p, cx, cy + s * 0.1, s * 0.92)
    elif holder:
        tray(p, cx, cy + s * 0.1, s * 0.92, colour=holder)
    if marker:
        p.emoji(marker, s * 0.16, s * 0.8, s * 0.24)
    _base(p, base, cx, cy - s * 0.02, s * 0.7)
    add_toppings(p, base, toppings, cx, cy, s)
    return p.final()


def add_toppings(p, base, toppings, cx, cy, s):
    # Poured toppings go on first, so that what sits on top of them stays in sight.
    for t in toppings:
        if t == "maple" and base == "muffin":
            _glaze(p, cx, cy - s * 0.02, s * 0.62, (214, 128, 30))
        if t == "jam" and base == "muffin":
            _glaze(p, cx, cy - s * 0.02, s * 0.62, (206, 30, 60), drips=4)
    for n, t in enumerate(toppings):
        dx, dy, k = _SPOTS[n]
        if t == "mayo":
            _dollop(p, cx, cy - s * 0.22, s * 0.6)
            continue
        if t == "sauce":
            _sauce_zigzag(p, cx, cy - s * 0.03, s * 0.7, (240, 190, 30))
            continue
        if t == "blackpepper":
            _pepper_dust(p, cx, cy - s * 0.02, s * 0.6)
        p.emoji(TOPPING_EMOJI[t], cx + s * dx, cy + s * dy, s * k, angle=-10 if n == 0 else 8)


def item(size, base, cook=1):
    """A base on its own, raw (0), cooked (1) or burnt (2), as a griddle or cooker shows it."""
    p = Pic(size, size)
    _base(p, base, size * 0.5, size * 0.55, size * 0.86, cook)
    if cook == 2:
        _smoke(p, size * 0.5, size * 0.5, size)
    return p.final()


# ---------------------------------------------------------------------------------------------------------
# Stations.

def griddle(size, rim=(120, 120, 130), hot=False, lid=None):
    """An iron hot plate in a steel frame; `hot` gives it the glow of a plate in use."""
    p = Pic(size, size)
    s = size
    p.shape("rrect", (s * 0.05, s * 0.18, s * 0.95, s * 0.9), radius=s * 0.12,
            gradient=(shade(rim, 0.35), shade(rim, -0.35)), shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("rrect", (s * 0.12, s * 0.24, s * 0.88, s * 0.8), radius=s * 0.08,
            gradient=((70, 70, 78), (38, 38, 44)))
    if hot:
        p.glow(s * 0.5, s * 0.52, s * 0.3, (255, 120, 40), 120)
    for i in range(5):
        y = s * 0.3 + s * 0.1 * i
        p.line([(s * 0.18, y), (s * 0.82, y)], (85, 85, 95), s * 0.012)
    for x in (0.22, 0.78):
        p.shape("ellipse", (s * (x - 0.05), s * 0.82, s * (x + 0.05), s * 0.9), fill=(230, 60, 40) if hot else
                (200, 200, 205), outline=(60, 60, 60), width=s * 0.01)
    if lid:
        p.emoji(lid, s * 0.84, s * 0.2, s * 0.26)
    return p.final()


def station_plate(size, rim=(232, 236, 242)):
    p = Pic(size, size)
    plate(p, size * 0.5, size * 0.6, size * 0.94, rim)
    return p.final()


def station_tray(size, colour):
    p = Pic(size, size)
    tray(p, size * 0.5, size * 0.6, size * 0.94, colour)
    return p.final()


def cup(size, liquid=None, fruit=None):
    p = Pic(size, size)
    drink_cup(p, size * 0.5, size * 0.55, size * 0.86, liquid or (200, 200, 200), full=liquid is not None,
              fruit=fruit)
    return p.final()


def drink_machine(size, liquid, state):
    """A dispenser: "idle" with an empty cup, "pouring" with a stream, "full" with the cup ready."""
    p = Pic(size, size)
    s = size
    body = (90, 150, 200)
    p.shape("rrect", (s * 0.16, s * 0.06, s * 0.84, s * 0.94), radius=s * 0.1,
            gradient=(shade(body, 0.35), shade(body, -0.3)), shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("rrect", (s * 0.24, s * 0.12, s * 0.76, s * 0.36), radius=s * 0.06,
            gradient=(shade(liquid, 0.4), shade(liquid, -0.1)))
    p.shape("rrect", (s * 0.28, s * 0.16, s * 0.4, s * 0.32), radius=s * 0.03, fill=(255, 255, 255, 110))
    p.shape("rrect", (s * 0.24, s * 0.44, s * 0.76, s * 0.88), radius=s * 0.05, fill=(40, 55, 75))
    p.shape("rrect", (s * 0.44, s * 0.4, s * 0.56, s * 0.5), radius=s * 0.02, fill=(200, 205, 215))
    if state == "pouring":
        p.shape("rrect", (s * 0.485, s * 0.5, s * 0.515, s * 0.66), radius=s * 0.015, fill=liquid)
    if state in ("idle", "pouring", "full"):
        drink_cup(p, s * 0.5, s * 0.72, s * 0.36, liquid, full=state != "idle")
    p.shape("rrect", (s * 0.2, s * 0.86, s * 0.8, s * 0.9), radius=s * 0.02, fill=(150, 160, 175))
    return p.final()


def bin_(size, full=False):
    p = Pic(size, size)
    s = size
    body = (110, 160, 110)
    p.shape("poly", [(s * 0.22, s * 0.3), (s * 0.78, s * 0.3), (s * 0.7, s * 0.92), (s * 0.3, s * 0.92)],
            gradient=(shade(body, 0.2), shade(body, -0.3)), shadow=(0, s * 0.03, s * 0.04, 120))
    for x in (0.38, 0.5, 0.62):
        p.line([(s * x, s * 0.38), (s * (0.5 + (x - 0.5) * 0.8), s * 0.86)], shade(body, -0.35), s * 0.025)
    if full:
        p.emoji("\U0001F9B4", s * 0.38, s * 0.24, s * 0.26, angle=30)
        p.emoji("\U0001F34C", s * 0.6, s * 0.22, s * 0.26, angle=-20)
    p.shape("rrect", (s * 0.16, s * 0.24, s * 0.84, s * 0.32), radius=s * 0.03,
            gradient=(shade(body, 0.3), shade(body, -0.15)))
    p.shape("rrect", (s * 0.42, s * 0.18, s * 0.58, s * 0.25), radius=s * 0.03, fill=shade(body, -0.3))
    return p.final()


def fryer(size, chips=0):
    """The chip cooker: a steel fryer, empty, frying (1) or with chips ready (2)."""
    p = Pic(size, size)
    s = size
    p.shape("rrect", (s * 0.1, s * 0.3, s * 0.9, s * 0.92), radius=s * 0.08,
            gradient=((215, 220, 228), (140, 145, 155)), shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("rrect", (s * 0.18, s * 0.36, s * 0.82, s * 0.6), radius=s * 0.05,
            gradient=((240, 190, 60), (200, 130, 20)) if chips else ((120, 110, 80), (80, 70, 50)))
    if chips == 1:
        for i in range(6):
            x = s * (0.25 + 0.1 * i)
            p.shape("ellipse", (x - s * 0.025, s * 0.4, x + s * 0.025, s * 0.45), fill=(255, 240, 200, 200))
    p.line([(s * 0.3, s * 0.36), (s * 0.3, s * 0.12)], (90, 90, 100), s * 0.03)
    p.shape("rrect", (s * 0.22, s * 0.66, s * 0.78, s * 0.84), radius=s * 0.03, fill=(60, 65, 75))
    for x in (0.32, 0.5, 0.68):
        p.shape("ellipse", (s * (x - 0.04), s * 0.71, s * (x + 0.04), s * 0.79), fill=(230, 80, 40))
    if chips == 2:
        p.emoji("\U0001F35F", s * 0.56, s * 0.3, s * 0.42)
    return p.final()


def pan(size, egg=0):
    """The egg cooker: a frying pan, empty, with a raw egg (1), fried (2) or burnt (3)."""
    p = Pic(size, size)
    s = size
    p.line([(s * 0.62, s * 0.56), (s * 0.96, s * 0.3)], (60, 45, 35), s * 0.09)
    p.shape("ellipse", (s * 0.06, s * 0.22, s * 0.76, s * 0.9), gradient=((90, 90, 100), (40, 40, 48)),
            shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("ellipse", (s * 0.12, s * 0.28, s * 0.7, s * 0.84), gradient=((55, 55, 62), (30, 30, 36)))
    if egg == 1:
        p.shape("ellipse", (s * 0.2, s * 0.38, s * 0.6, s * 0.74), fill=(255, 255, 255, 200))
        p.shape("ellipse", (s * 0.33, s * 0.48, s * 0.47, s * 0.62), fill=(255, 200, 40))
    elif egg >= 2:
        img = glyph("\U0001F373") if egg == 2 else _cooked("\U0001F373", 2)
        p.emoji(None, s * 0.41, s * 0.56, s * 0.6, img=img, shadow=None)
        if egg == 3:
            _smoke(p, s * 0.41, s * 0.5, s)
    return p.final()


def oven(size, cake=0):
    """The cake griddle: a small oven, empty, baking (1) or with the cake ready (2)."""
    p = Pic(size, size)
    s = size
    p.shape("rrect", (s * 0.1, s * 0.16, s * 0.9, s * 0.92), radius=s * 0.1,
            gradient=((240, 150, 120), (190, 90, 70)), shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("rrect", (s * 0.18, s * 0.34, s * 0.82, s * 0.84), radius=s * 0.06,
            gradient=((60, 40, 40), (30, 20, 20)) if cake != 1 else ((255, 170, 60), (200, 90, 30)))
    p.shape("rrect", (s * 0.26, s * 0.2, s * 0.74, s * 0.27), radius=s * 0.03, fill=(250, 235, 220))
    for x in (0.2, 0.8):
        p.shape("ellipse", (s * (x - 0.04), s * 0.2, s * (x + 0.04), s * 0.28), fill=(250, 235, 220))
    if cake:
        p.emoji("\U0001F370", s * 0.5, s * 0.62, s * 0.42, alpha=255 if cake == 2 else 200)
    return p.final()


def timer(size, kind):
    """The radial cooking timer: "ring" (the track), "fill" (filled by the game), "done", "burning"."""
    p = Pic(size, size)
    s = size
    if kind == "ring":
        p.shape("ellipse", (s * 0.06, s * 0.06, s * 0.94, s * 0.94), fill=(255, 255, 255, 235),
                shadow=(0, s * 0.02, s * 0.03, 110))
        p.shape("ellipse", (s * 0.18, s * 0.18, s * 0.82, s * 0.82), fill=(235, 230, 220))
    elif kind == "fill":
        p.shape("ellipse", (s * 0.1, s * 0.1, s * 0.9, s * 0.9), gradient=((120, 220, 90), (50, 160, 60)))
        inner = Image.new("L", p.img.size, 0)
        ImageDraw.Draw(inner).ellipse([round(v * p.ss * s) for v in (0.22, 0.22, 0.78, 0.78)], fill=255)
        p.img.putalpha(ImageChops.subtract(p.img.getchannel("A"), inner))
    elif kind == "done":
        p.shape("ellipse", (s * 0.06, s * 0.06, s * 0.94, s * 0.94), gradient=((120, 220, 90), (40, 150, 60)),
                shadow=(0, s * 0.02, s * 0.03, 110), outline=WHITE, width=s * 0.05)
        p.line([(s * 0.3, s * 0.52), (s * 0.45, s * 0.67), (s * 0.72, s * 0.36)], WHITE, s * 0.1)
    elif kind == "burning":
        p.shape("ellipse", (s * 0.06, s * 0.06, s * 0.94, s * 0.94), gradient=((255, 120, 80), (210, 40, 30)),
                shadow=(0, s * 0.02, s * 0.03, 110), outline=WHITE, width=s * 0.05)
        p.emoji("\U0001F525", s * 0.5, s * 0.5, s * 0.56, shadow=None)
    return p.final()


def button_icon(size, ch=None, draw=None, colour=(255, 248, 235), rim=(226, 170, 90)):
    """An ingredient button: a round tile with the ingredient on it."""
    p = Pic(size, size)
    s = size
    p.shape("ellipse", (s * 0.05, s * 0.06, s * 0.95, s * 0.96),
            gradient=(shade(rim, 0.2), shade(rim, -0.25)),
            shadow=(0, s * 0.03, s * 0.03, 130))
    p.shape("ellipse", (s * 0.11, s * 0.1, s * 0.89, s * 0.88), gradient=(WHITE, colour))
    if draw:
        draw(p, s * 0.5, s * 0.52, s * 0.62)
    else:
        p.emoji(ch, s * 0.5, s * 0.5, s * 0.58)
    return p.final()


def squeeze_bottle(p, cx, cy, s, colour=(240, 190, 30)):
    p.shape("rrect", (cx - s * 0.2, cy - s * 0.22, cx + s * 0.2, cy + s * 0.45), radius=s * 0.1,
            gradient=(shade(colour, 0.25), shade(colour, -0.2)), shadow=(0, s * 0.02, s * 0.03, 100))
    p.shape("poly",
            [(cx - s * 0.12, cy - s * 0.22), (cx + s * 0.12, cy - s * 0.22), (cx + s * 0.03, cy - s * 0.45),
                     (cx - s * 0.03, cy - s * 0.45)], fill=(220, 50, 40))
    p.shape("rrect", (cx - s * 0.13, cy - s * 0.1, cx - s * 0.05, cy + s * 0.3), radius=s * 0.04,
            fill=(255, 255, 255, 120))


def batter_bowl(p, cx, cy, s):
    p.emoji("\U0001F963", cx, cy, s)


def sausage_icon(p, cx, cy, s):
    _sausage(p, cx, cy, s * 1.1, raw=True, angle=-25)


def dollop_icon(p, cx, cy, s):
    """Mayonnaise: a jar with a swirl on its lid."""
    p.emoji("\U0001FAD9", cx, cy + s * 0.12, s * 0.78)
    _dollop(p, cx, cy - s * 0.12, s * 0.9, colour=(255, 246, 214))


def muffin_icon(p, cx, cy, s):
    _muffin(p, cx, cy + s * 0.05, s * 0.95)


def pepper_icon(p, cx, cy, s):
    p.emoji(None, cx, cy, s, img=tint(glyph("\U0001F9C2"), (40, 35, 35), 0.55))


# ---------------------------------------------------------------------------------------------------------
# People. A customer is a person emoji with one of four expressions; a figure adds a body drawn below the
# head, standing or in mid-stride.

MOODS = {
    "wait": ("\U0001F642", 0.0, None),
    "happy": ("\U0001F60D", 0.0, "\U0001F495"),
    "impatient": ("\U0001F61F", 0.0, "\U0001F4A6"),
    "angry": ("\U0001F620", 0.35, "\U0001F4A2"),
}


def customer(size, person, mood):
    """A head-and-shoulders customer for the order bubble."""
    smiley, flush, mark = MOODS[mood]
    p = Pic(size, size)
    p.emoji(None, size * 0.5, size * 0.54, size * 0.86, img=paint.face(person, smiley, flush),
            shadow=(0, 2, 2.5, 120))
    if mark:
        p.emoji(mark, size * 0.8, size * 0.22, size * 0.3)
    return p.final()


def figure(size, person, shirt, mood="wait", walking=False):
    """A whole customer: head, shirt, arms and legs; walking spreads the legs and swings the arms."""
    smiley, flush, mark = MOODS[mood]
    p = Pic(size, size)
    s = size
    cx = s * 0.5
    trousers = shade(shirt, -0.55)
    shoe = (60, 40, 35)
    # Legs first, then the body over their tops.
    spread = 0.09 if walking else 0.0
    for side in (-1, 1):
        top = (cx + side * s * 0.06, s * 0.68)
        foot = (cx + side * s * (0.07 + spread), s * 0.93)
        p.line([top, foot], trousers, s * 0.09)
        p.shape("ellipse", (foot[0] - s * 0.06, foot[1] - s * 0.025, foot[0] + s * 0.06, foot[1] + s * 0.035),
                fill=shoe)
    swing = 0.1 if walking else 0.02
    for side in (-1, 1):
        sh = (cx + side * s * 0.15, s * 0.5)
        hand = (cx + side * s * (0.19 + (swing if side > 0 else -swing * 0.2)), s * 0.72)
        p.line([sh, hand], shade(shirt, -0.15), s * 0.07)
        p.shape("ellipse", (hand[0] - s * 0.035, hand[1] - s * 0.035, hand[0] + s * 0.035,
                            hand[1] + s * 0.035),
                fill=(248, 202, 40))
    p.shape("rrect", (cx - s * 0.17, s * 0.44, cx + s * 0.17, s * 0.74), radius=s * 0.08,
            gradient=(shade(shirt, 0.2), shade(shirt, -0.2)), shadow=(0, s * 0.01, s * 0.02, 90))
    p.emoji(None, cx, s * 0.27, s * 0.46, img=paint.face(person, smiley, flush), shadow=(0, 1.5, 2, 110))
    if mark:
        p.emoji(mark, cx + s * 0.24, s * 0.1, s * 0.2)
    return p.final()


# ---------------------------------------------------------------------------------------------------------
# Rooms: each restaurant has an upper picture (the wall the customers stand before, down to the counter's
# top) and a lower one (the counter's front and the kitchen floor), in its own palette.

ROOMS = {
    1: {"wall": ((255, 232, 205), (250, 208, 172)), "stripe": (255, 242, 226), "trim": (196, 112, 72),
        "counter": (186, 118, 66), "top": (238, 206, 160), "floor": ((228, 150, 108), (246, 214, 176)),
        "deco": [("\U0001F5BC", 0.22, 0.3, 0.2), ("\U0001FAB4", 0.88, 0.62, 0.22),
                 ("\U0001F570", 0.62, 0.22, 0.14),
                 ("\U0001F9C1", 0.45, 0.34, 0.1)]},
    2: {"wall": ((206, 58, 48), (150, 32, 30)), "stripe": (226, 84, 62), "trim": (232, 182, 72),
        "counter": (112, 58, 38), "top": (168, 96, 58), "floor": ((150, 150, 156), (116, 116, 124)),
        "deco": [("\U0001F3EE", 0.14, 0.2, 0.17), ("\U0001F3EE", 0.86, 0.2, 0.17),
                 ("\U0001F38B", 0.9, 0.6, 0.24),
                 ("\U0001F962", 0.5, 0.3, 0.12)]},
    3: {"wall": ((178, 228, 242), (122, 196, 226)), "stripe": (236, 248, 252), "trim": (40, 110, 170),
        "counter": (236, 244, 250), "top": (60, 140, 200), "floor": ((206, 164, 112), (176, 130, 84)),
        "deco": [("\u2693", 0.16, 0.3, 0.16), ("\u26F5", 0.5, 0.26, 0.2), ("\U0001F41A", 0.84, 0.34, 0.12),
                 ("\U0001F334", 0.9, 0.6, 0.26)]},
    4: {"wall": ((66, 98, 78), (40, 66, 52)), "stripe": (80, 114, 92), "trim": (120, 64, 48),
        "counter": (236, 236, 242), "top": (170, 170, 184), "floor": ((40, 40, 46), (230, 228, 222)),
        "deco": [("\U0001F377", 0.2, 0.34, 0.12), ("\U0001F56F", 0.8, 0.34, 0.12),
                 ("\U0001F5BC", 0.5, 0.26, 0.22),
                 ("\U0001FAB4", 0.1, 0.62, 0.22)]},
}


def room_upper(w, h, hall):
    r = ROOMS[hall]
    p = Pic(w, h, ss=2)
    p.shape("rrect", (0, 0, w, h), gradient=r["wall"], radius=0)
    if hall == 2:
        # lattice panels
        for i in range(4):
            x0 = w * (0.06 + 0.235 * i)
            p.shape("rrect", (x0, h * 0.1, x0 + w * 0.2, h * 0.5), radius=w * 0.02, outline=r["trim"],
                    width=w * 0.01,
                    fill=(0, 0, 0, 0))
            for k in range(1, 4):
                p.line([(x0 + w * 0.05 * k, h * 0.11), (x0 + w * 0.05 * k, h * 0.49)],
                       shade(r["trim"], -0.1), w * 0.006)
                p.line([(x0, h * (0.1 + 0.1 * k)), (x0 + w * 0.2, h * (0.1 + 0.1 * k))],
                       shade(r["trim"], -0.1), w * 0.006)
    elif hall == 4:
        p.shape("rrect", (0, h * 0.5, w, h * 0.74), gradient=(shade(r["trim"], 0.1), shade(r["trim"], -0.2)))
        for i in range(6):
            x = w * (0.04 + 0.165 * i)
            p.shape("rrect", (x, h * 0.53, x + w * 0.13, h * 0.71), radius=w * 0.01,
                    outline=shade(r["trim"], -0.3),
                    width=w * 0.006, fill=(0, 0, 0, 0))
    else:
        for i in range(0, 12, 2):
            x = w * i / 12
            p.shape("rrect", (x, 0, x + w / 12, h * 0.74), fill=(*r["stripe"], 110))
    if hall == 3:
        # a window on the sea
        p.shape("rrect", (w * 0.3, h * 0.1, w * 0.7, h * 0.42), radius=w * 0.03,
                gradient=((150, 215, 250), (40, 130, 200)), outline=WHITE, width=w * 0.012)
        p.line([(w * 0.5, h * 0.1), (w * 0.5, h * 0.42)], WHITE, w * 0.01)
    p.shape("rrect", (0, 0, w, h * 0.04), gradient=(shade(r["trim"], 0.2), shade(r["trim"], -0.2)))
    for ch, x, y, k in r["deco"]:
        p.emoji(ch, w * x, h * y, w * k * 1.3, shadow=(0, 3, 4, 110))
    # the counter's top runs along the bottom, where the customers stand behind it
    p.shape("rrect", (-w * 0.02, h * 0.74, w * 1.02, h * 0.8), gradient=(shade(r["top"], 0.2), r["top"]),
            shadow=(0, 3, 5, 120))
    p.shape("rrect", (-w * 0.02, h * 0.8, w * 1.02, h),
            gradient=(shade(r["counter"], 0.1), shade(r["counter"], -0.2)))
    for i in range(1, 6):
        x = w * i / 6
        p.line([(x, h * 0.82), (x, h)], shade(r["counter"], -0.25), w * 0.006)
    return p.final()


def room_lower(w, h, hall):
    r = ROOMS[hall]
    p = Pic(w, h, ss=2)
    # floor tiles in perspective: rows get taller towards the viewer
    a, b = r["floor"]
    p.shape("rrect", (0, 0, w, h), fill=a)
    y, row, n = h * 0.2, 0, 8
    while y < h:
        th = h * (0.07 + 0.014 * row)
        for i in range(n):
            if (i + row) % 2 == 0:
                p.shape("poly",
                        [(w * i / n, y), (w * (i + 1) / n, y), (w * (i + 1) / n, y + th),
                         (w * i / n, y + th)],
                        fill=b)
        y += th
        row += 1
    p.shape("rrect", (0, 0, w, h), gradient=((0, 0, 0, 70), (0, 0, 0, 0)))
    # the kitchen counter where the stations stand
    p.shape("rrect", (-w * 0.02, h * 0.0, w * 1.02, h * 0.07), gradient=(shade(r["top"], 0.25), r["top"]),
            shadow=(0, 4, 6, 130))
    p.shape("rrect", (-w * 0.02, h * 0.07, w * 1.02, h * 0.2),
            gradient=(r["counter"], shade(r["counter"], -0.3)),
            shadow=(0, 4, 6, 110))
    return p.final()


def lobby_bg(w, h):
    """The town square the lobby shows: sky, a row of houses, a lawn with flowers and a path."""
    p = Pic(w, h, ss=2)
    p.shape("rrect", (0, 0, w, h), gradient=((120, 200, 250), (210, 240, 255)))
    p.emoji("\U0001F31E", w * 0.82, h * 0.07, w * 0.2, shadow=None)
    for x, y, k in ((0.2, 0.06, 0.24), (0.55, 0.12, 0.18), (0.12, 0.2, 0.14)):
        p.emoji("\u2601", w * x, h * y, w * k, shadow=None, alpha=235)
    for i, (x, k) in enumerate(((0.12, 0.24), (0.38, 0.2), (0.62, 0.26), (0.88, 0.22))):
        p.emoji("\U0001F333" if i % 2 == 0 else "\U0001F332", w * x, h * 0.3, w * k, shadow=(0, 3, 4, 90))
    p.shape("poly", [(0, h * 0.34), (w, h * 0.3), (w, h), (0, h)], gradient=((140, 210, 100), (90, 170, 70)))
    p.shape("poly", [(w * 0.42, h * 0.34), (w * 0.58, h * 0.34), (w * 0.85, h), (w * 0.15, h)],
            gradient=((240, 220, 170), (220, 190, 140)))
    for i in range(16):
        x = (i * 0.37) % 1.0
        y = 0.38 + (i * 0.173) % 0.6
        if 0.3 < x < 0.7 and y > 0.45:
            continue
        p.emoji(("\U0001F337", "\U0001F33C", "\U0001F338")[i % 3], w * x, h * y, w * 0.07,
                shadow=(0, 1, 2, 90))
    return p.final()


STOREFRONTS = {
    1: ((232, 120, 60), (255, 236, 214), "\U0001F9C1"),
    2: ((200, 46, 40), (255, 214, 120), "\U0001F95F"),
    3: ((46, 130, 200), (236, 248, 255), "\U0001F32D"),
    4: ((52, 96, 70), (240, 230, 210), "\U0001F969"),
}


def storefront(size, hall):
    """A restaurant's front as the lobby's button: striped awning, a round sign with its dish, the door."""
    awning, wall, food = STOREFRONTS[hall]
    p = Pic(size, size)
    s = size
    p.shape("rrect", (s * 0.08, s * 0.2, s * 0.92, s * 0.94), radius=s * 0.05,
            gradient=(wall, shade(wall, -0.12)), shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("rrect", (s * 0.08, s * 0.2, s * 0.92, s * 0.24), fill=shade(awning, -0.3))
    for i in range(6):
        x0 = s * (0.04 + 0.153 * i)
        p.shape("poly",
                [(x0, s * 0.22), (x0 + s * 0.153, s * 0.22), (x0 + s * 0.153, s * 0.38), (x0, s * 0.38)],
                fill=awning if i % 2 == 0 else WHITE)
    for i in range(6):
        x0 = s * (0.04 + 0.153 * i)
        p.shape("pie", (x0, s * 0.31, x0 + s * 0.153, s * 0.45), start=0, end=180,
                fill=awning if i % 2 == 0 else WHITE)
    p.shape("rrect", (s * 0.18, s * 0.52, s * 0.46, s * 0.78), radius=s * 0.03,
            gradient=((190, 230, 250), (110, 170, 210)), outline=shade(awning, -0.3), width=s * 0.015)
    p.shape("rrect", (s * 0.56, s * 0.5, s * 0.82, s * 0.94), radius=s * 0.04,
            gradient=(shade(awning, -0.1), shade(awning, -0.4)))
    p.shape("ellipse", (s * 0.75, s * 0.7, s * 0.79, s * 0.74), fill=GOLD)
    p.shape("ellipse", (s * 0.3, s * 0.02, s * 0.7, s * 0.26), gradient=(WHITE, (240, 232, 220)),
            outline=shade(awning, -0.2), width=s * 0.02, shadow=(0, s * 0.015, s * 0.02, 120))
    p.emoji(food, s * 0.5, s * 0.14, s * 0.17, shadow=None)
    p.emoji("\U0001FAB4", s * 0.14, s * 0.84, s * 0.16)
    return p.final()


# ---------------------------------------------------------------------------------------------------------
# Frames: nine-slice pictures (panels, dialogs, buttons, bars, bubbles). Corners hold all the detail; the
# middle is flat enough to stretch.

def frame(size, kind, colour):
    p = Pic(size, size)
    s = size
    m = s * 0.06
    if kind == "button":
        p.shape("rrect", (m, m + s * 0.04, s - m, s - m), radius=s * 0.28, fill=shade(colour, -0.35),
                shadow=(0, s * 0.02, s * 0.03, 120))
        p.shape("rrect", (m, m, s - m, s - m - s * 0.06), radius=s * 0.28,
                gradient=(shade(colour, 0.3), shade(colour, -0.08)))
        p.shape("rrect", (m + s * 0.1, m + s * 0.06, s - m - s * 0.1, s * 0.36), radius=s * 0.14,
                fill=(255, 255, 255, 70))
    elif kind == "panel":
        p.shape("rrect", (m, m, s - m, s - m), radius=s * 0.22, fill=colour, outline=shade(colour, -0.25),
                width=s * 0.03, shadow=(0, s * 0.02, s * 0.03, 110))
    elif kind == "dialog":
        p.shape("rrect", (m, m, s - m, s - m), radius=s * 0.24, gradient=((255, 214, 120), (228, 150, 60)),
                shadow=(0, s * 0.03, s * 0.04, 140))
        p.shape("rrect", (m + s * 0.08, m + s * 0.08, s - m - s * 0.08, s - m - s * 0.08), radius=s * 0.16,
                fill=colour, outline=(200, 130, 60), width=s * 0.02)
    elif kind == "title":
        p.shape("rrect", (m, s * 0.2, s - m, s * 0.8), radius=s * 0.2,
                gradient=(shade(colour, 0.25), shade(colour, -0.2)),
                outline=shade(colour, -0.4), width=s * 0.03, shadow=(0, s * 0.03, s * 0.03, 130))
    elif kind == "bar":
        p.shape("rrect", (m, s * 0.3, s - m, s * 0.7), radius=s * 0.2, fill=colour,
                outline=shade(colour, -0.35), width=s * 0.03)
    elif kind == "fill":
        p.shape("rrect", (m, s * 0.33, s - m, s * 0.67), radius=s * 0.17,
                gradient=(shade(colour, 0.3), shade(colour, -0.15)))
        p.shape("rrect", (m + s * 0.06, s * 0.36, s - m - s * 0.06, s * 0.45), radius=s * 0.04,
                fill=(255, 255, 255, 90))
    elif kind == "bubble":
        p.shape("poly", [(s * 0.4, s * 0.78), (s * 0.6, s * 0.78), (s * 0.5, s * 0.96)], fill=colour,
                shadow=(0, s * 0.02, s * 0.03, 100))
        p.shape("rrect", (m, m, s - m, s * 0.82), radius=s * 0.28, fill=colour,
                shadow=(0, s * 0.02, s * 0.03, 100))
    elif kind == "tab":
        p.shape("rrect", (m, m, s - m, s + s * 0.2), radius=s * 0.26, gradient=(shade(colour, 0.25), colour),
                outline=shade(colour, -0.3), width=s * 0.03)
    elif kind == "slot":
        p.shape("rrect", (m, m, s - m, s - m), radius=s * 0.2, gradient=(shade(colour, -0.15), colour),
                outline=shade(colour, -0.3), width=s * 0.025)
    elif kind == "toast":
        p.shape("rrect", (m, s * 0.15, s - m, s * 0.85), radius=s * 0.3, fill=(*colour[:3], 215))
    else:
        raise ValueError(kind)
    return p.final()


# ---------------------------------------------------------------------------------------------------------
# Icons.

def icon(size, ch=None, img=None, disc=None, corner=None, label=None, label_colour=WHITE, scale=0.8, angle=0,
         glow=None, draw=None):
    """An emoji (or a prepared picture) as an icon: optionally on a coloured disc, with a small emoji in
    the upper-right corner and a short bold label at the bottom."""
    p = Pic(size, size)
    s = size
    if glow:
        p.glow(s * 0.5, s * 0.5, s * 0.3, glow, 190)
    if disc:
        p.shape("ellipse", (s * 0.06, s * 0.06, s * 0.94, s * 0.94),
                gradient=(shade(disc, 0.3), shade(disc, -0.2)),
                outline=shade(disc, -0.35), width=s * 0.03, shadow=(0, s * 0.02, s * 0.03, 120))
        scale = min(scale, 0.6)
    if draw:
        draw(p, s * 0.5, s * 0.5, s * scale)
    elif ch or img is not None:
        p.emoji(ch, s * 0.5, s * 0.5 - (s * 0.04 if label else 0), s * scale, img=img, angle=angle)
    if corner:
        p.emoji(corner, s * 0.78, s * 0.24, s * 0.38)
    if label:
        p.text(label, s * 0.5, s * 0.8, s * 0.28, fill=label_colour)
    return p.final()


def medal(size, ch=None, level=1, draw=None, img=None):
    """A shop item at an item level: the item on a copper, silver or gold medallion with 1-3 stars."""
    p = Pic(size, size)
    s = size
    rim = LEVEL_RIM[level]
    p.shape("ellipse", (s * 0.05, s * 0.04, s * 0.95, s * 0.9), gradient=(shade(rim, 0.35), shade(rim, -0.3)),
            shadow=(0, s * 0.02, s * 0.03, 130))
    p.shape("ellipse", (s * 0.12, s * 0.1, s * 0.88, s * 0.84), gradient=((255, 252, 244), (244, 232, 210)))
    if draw:
        draw(p, s * 0.5, s * 0.47, s * 0.56)
    else:
        p.emoji(ch, s * 0.5, s * 0.46, s * 0.56, img=img)
    for i in range(level):
        x = s * 0.5 + (i - (level - 1) / 2) * s * 0.2
        p.shape("poly", star_points(x, s * 0.86, s * 0.1), gradient=((255, 236, 120), (240, 170, 20)),
                outline=(170, 100, 20), width=s * 0.012, shadow=(0, s * 0.01, s * 0.015, 120))
    return p.final()


def star(p, cx, cy, r, on=True):
    if on:
        p.shape("poly", star_points(cx, cy, r), gradient=((255, 238, 120), (245, 168, 20)),
                outline=(180, 100, 20),
                width=r * 0.1, shadow=(0, r * 0.06, r * 0.1, 120))
        p.shape("poly", star_points(cx - r * 0.12, cy - r * 0.15, r * 0.35), fill=(255, 255, 230, 150))
    else:
        p.shape("poly", star_points(cx, cy, r), fill=(120, 110, 100, 200), outline=(80, 70, 60),
                width=r * 0.08)


def stars(size, n):
    """Three stars in an arc, `n` of them lit: a level's result."""
    p = Pic(size, size)
    s = size
    for i, (x, y, r) in enumerate(((0.2, 0.58, 0.17), (0.5, 0.44, 0.22), (0.8, 0.58, 0.17))):
        star(p, s * x, s * y, s * r, on=i < n)
    return p.final()


def star_icon(size, on=True):
    p = Pic(size, size)
    star(p, size * 0.5, size * 0.52, size * 0.44, on)
    return p.final()


def map_cell(size, state):
    """A level on the map: "locked" (grey stone with a padlock), "open", "current" (glowing)."""
    p = Pic(size, size)
    s = size
    if state == "current":
        p.glow(s * 0.5, s * 0.5, s * 0.38, (255, 230, 90), 230)
    colour = {"locked": (150, 150, 160), "open": (90, 190, 110), "current": (250, 170, 50)}[state]
    p.shape("ellipse", (s * 0.1, s * 0.18, s * 0.9, s * 0.9), fill=shade(colour, -0.4),
            shadow=(0, s * 0.03, s * 0.04, 130))
    p.shape("ellipse", (s * 0.1, s * 0.1, s * 0.9, s * 0.82),
            gradient=(shade(colour, 0.35), shade(colour, -0.1)),
            outline=WHITE, width=s * 0.03)
    p.shape("ellipse", (s * 0.24, s * 0.16, s * 0.6, s * 0.34), fill=(255, 255, 255, 90))
    if state == "locked":
        p.emoji("\U0001F512", s * 0.5, s * 0.46, s * 0.4)
    return p.final()


def wing(size, flip=False):
    """A feathered wing that frames the current level's cell."""
    p = Pic(size, size)
    s = size
    for i in range(5):
        # feathers fan up and out from the shoulder at the lower right
        a = math.radians(170 - 16 * i)
        length = s * (0.78 - 0.1 * i)
        x0, y0 = s * 0.84, s * 0.7
        x1, y1 = x0 + length * math.cos(a), y0 - length * math.sin(a)
        p.line([(x0, y0), (x1, y1)], (190, 205, 225), s * 0.15)
        p.line([(x0, y0), (x1, y1)], WHITE, s * 0.11)
    p.shape("ellipse", (s * 0.66, s * 0.54, s * 0.98, s * 0.86), gradient=(WHITE, (220, 230, 245)),
            shadow=(0, s * 0.01, s * 0.02, 80))
    img = p.final()
    return img.transpose(Image.FLIP_LEFT_RIGHT) if flip else img


MAPS = [
    ((150, 220, 110), (100, 180, 80), ["\U0001F33C", "\U0001F337", "\U0001F333"]),
    ((110, 180, 90), (60, 130, 60), ["\U0001F332", "\U0001F344", "\U0001F332"]),
    ((250, 230, 170), (90, 190, 230), ["\U0001F334", "\U0001F41A", "\U0001F3D6"]),
    ((245, 200, 130), (220, 160, 90), ["\U0001F335", "\U0001F42A", "\U0001F335"]),
    ((235, 245, 255), (190, 215, 240), ["\u2744", "\u26C4", "\U0001F332"]),
    ((70, 70, 130), (30, 30, 70), ["\U0001F319", "\u2B50", "\U0001F989"]),
    ((255, 200, 230), (240, 150, 200), ["\U0001F36D", "\U0001F36C", "\U0001F370"]),
]


def map_bg(w, h, n):
    """One stretch of the level map: a landscape with a winding path the cells sit on."""
    top, bottom, deco = MAPS[n]
    p = Pic(w, h, ss=2)
    p.shape("rrect", (0, 0, w, h), gradient=(top, bottom))
    path = (245, 228, 190) if n != 5 else (120, 120, 170)
    pts = [(w * (0.5 + 0.3 * math.sin(t / 10 * math.pi * 2)), h * t / 10) for t in range(11)]
    p.line(pts, shade(path, -0.2), w * 0.16)
    p.line(pts, path, w * 0.13)
    for i in range(9):
        x = 0.1 + ((i * 0.41) % 0.8)
        y = 0.06 + i * 0.108
        px = 0.5 + 0.3 * math.sin(y * math.pi * 2)
        if abs(x - px) < 0.2:
            x = (x + 0.45) % 0.9 + 0.05
        p.emoji(deco[i % 3], w * x, h * y, w * 0.14, shadow=(0, 2, 3, 100))
    return p.final()
