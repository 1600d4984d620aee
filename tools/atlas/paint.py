"""Drawing kit of the atlas tool: emoji glyphs from Debian's colour emoji font, and the shapes, gradients
and soft shadows drawn with Pillow where no emoji fits.

Every picture is painted on a Pic at SS times its final size and scaled down once at the end, because
Pillow's shapes have no anti-aliasing of their own. Coordinates given to a Pic are in final pixels.
"""
import functools
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
EMOJI_PX = 109  # the colour font holds bitmaps of this one size only
SS = 3


@functools.lru_cache(maxsize=None)
def _emoji_font():
    return ImageFont.truetype(EMOJI_FONT, EMOJI_PX)


@functools.lru_cache(maxsize=None)
def _bold_font(px):
    return ImageFont.truetype(BOLD_FONT, px)


@functools.lru_cache(maxsize=None)
def glyph(ch):
    """The emoji of one code point as drawn by the font, cropped to its ink."""
    if len(ch) != 1:
        raise ValueError(f"one code point per emoji, got {ch!r}")
    img = Image.new("RGBA", (160, 150), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((8, 8), ch, font=_emoji_font(), embedded_color=True)
    box = img.getchannel("A").getbbox()
    if not box:
        raise ValueError(f"the emoji font has no picture for U+{ord(ch):04X}")
    return img.crop(box)


def fit(img, size):
    """`img` scaled so that its longer side is `size` pixels."""
    k = size / max(img.width, img.height)
    return img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)


def rgba(c, a=255):
    return tuple(c) if len(c) == 4 else (*c, a)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def shade(c, k):
    """`c` lightened (k > 0) towards white or darkened (k < 0) towards black."""
    return mix(c[:3], (255, 255, 255) if k > 0 else (0, 0, 0), abs(k)) + tuple(c[3:])


def vgradient(w, h, top, bottom):
    """A vertical gradient image from `top` to `bottom` (RGB or RGBA)."""
    col = Image.new("RGBA", (1, 256))
    for y in range(256):
        col.putpixel((0, y), rgba(mix(rgba(top), rgba(bottom), y / 255)))
    return col.resize((max(1, w), max(1, h)), Image.BILINEAR)


def radial(w, h, inner, outer):
    """A radial gradient, `inner` in the middle and `outer` at the corners' circle."""
    n = 64
    small = Image.new("RGBA", (n, n))
    for y in range(n):
        for x in range(n):
            d = min(1.0, math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2))
            small.putpixel((x, y), rgba(mix(rgba(inner), rgba(outer), d)))
    return small.resize((max(1, w), max(1, h)), Image.BILINEAR)


def tint(img, colour, amount):
    """`img` with its colours pulled towards `colour` by `amount`, alpha kept."""
    flat = Image.new("RGBA", img.size, rgba(colour))
    out = Image.blend(img, flat, amount)
    out.putalpha(img.getchannel("A"))
    return out


def silhouette(img, colour):
    out = Image.new("RGBA", img.size, rgba(colour))
    out.putalpha(img.getchannel("A"))
    return out


def desaturate(img, dim=0.0):
    grey = img.convert("LA").convert("RGBA")
    if dim:
        grey = tint(grey, (40, 40, 40), dim)
    grey.putalpha(img.getchannel("A"))
    return grey


class Pic:
    """An RGBA picture of w x h final pixels, painted at SS times that size."""

    def __init__(self, w, h, fill=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), rgba(fill))

    def _box(self, box):
        return [round(v * self.ss) for v in box]

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def put(self, layer, shadow=None):
        """Composites a full-size layer; `shadow` = (dx, dy, blur, alpha) adds its soft shadow first."""
        if shadow:
            dx, dy, blur, alpha = shadow
            sil = silhouette(layer, (40, 25, 15, 255))
            sil.putalpha(sil.getchannel("A").point(lambda v: v * alpha // 255))
            sil = sil.filter(ImageFilter.GaussianBlur(blur * self.ss))
            self.img.alpha_composite(ImageChops.offset(sil, round(dx * self.ss), round(dy * self.ss)))
        self.img.alpha_composite(layer)

    def shape(self, kind, box, fill=None, gradient=None, outline=None, width=0, radius=0, shadow=None,
              start=0, end=360):
        """An ellipse, rounded rectangle, polygon or pie, filled flat or with a vertical gradient."""
        mask = Image.new("L", self.img.size, 0)
        d = ImageDraw.Draw(mask)
        if kind == "ellipse":
            d.ellipse(self._box(box), fill=255)
        elif kind == "rrect":
            d.rounded_rectangle(self._box(box), radius=round(radius * self.ss), fill=255)
        elif kind == "poly":
            d.polygon([(round(x * self.ss), round(y * self.ss)) for x, y in box], fill=255)
        elif kind == "pie":
            d.pieslice(self._box(box), start, end, fill=255)
        else:
            raise ValueError(kind)
        self.fill_mask(mask, fill, gradient, shadow)
        if outline and width:
            ring = mask.filter(ImageFilter.MinFilter(_odd(width * self.ss * 2)))
            ring = ImageChops.subtract(mask, ring)
            self.fill_mask(ring, outline)
        return mask

    def fill_mask(self, mask, fill=None, gradient=None, shadow=None):
        layer = self.layer()
        if gradient:
            box = mask.getbbox() or (0, 0, 1, 1)
            g = vgradient(box[2] - box[0], box[3] - box[1], *gradient)
            layer.paste(g, box[:2])
            layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
        else:
            solid = Image.new("RGBA", self.img.size, rgba(fill))
            layer = Image.composite(solid, layer, mask)
            if len(rgba(fill)) == 4 and rgba(fill)[3] < 255:
                layer.putalpha(mask.point(lambda v: v * rgba(fill)[3] // 255))
        self.put(layer, shadow)

    def line(self, points, fill, width):
        layer = self.layer()
        ImageDraw.Draw(layer).line([(round(x * self.ss), round(y * self.ss)) for x, y in points],
                                   fill=rgba(fill),
                                   width=round(width * self.ss), joint="curve")
        r = width * self.ss / 2
        d = ImageDraw.Draw(layer)
        for x, y in (points[0], points[-1]):
            d.ellipse([x * self.ss - r, y * self.ss - r, x * self.ss + r, y * self.ss + r], fill=rgba(fill))
        self.put(layer)

    def emoji(self, ch, cx, cy, size, angle=0, shadow=(0, 2, 2, 110), flip=False, alpha=255, img=None):
        """Pastes an emoji (or a prepared picture `img`) centred on (cx, cy), its longer side `size`."""
        g = fit(img if img is not None else glyph(ch), size * self.ss)
        if flip:
            g = g.transpose(Image.FLIP_LEFT_RIGHT)
        if angle:
            g = g.rotate(angle, resample=Image.BICUBIC, expand=True)
        if alpha < 255:
            g.putalpha(g.getchannel("A").point(lambda v: v * alpha // 255))
        layer = self.layer()
        layer.alpha_composite(g, (round(cx * self.ss - g.width / 2), round(cy * self.ss - g.height / 2)))
        self.put(layer, shadow)

    def text(self, s, cx, cy, px, fill=(255, 255, 255), stroke=(60, 35, 20), stroke_w=3):
        """A short bold label (numbers such as "x2" or "+30") with a dark rim, so it reads on any art."""
        layer = self.layer()
        d = ImageDraw.Draw(layer)
        f = _bold_font(round(px * self.ss))
        d.text((cx * self.ss, cy * self.ss), s, font=f, fill=rgba(fill), anchor="mm",
               stroke_width=round(stroke_w * self.ss),
               stroke_fill=rgba(stroke))
        self.put(layer, (0, 1.5, 1.5, 120))

    def glow(self, cx, cy, r, colour, alpha=150):
        """A soft halo behind a picture."""
        layer = self.layer()
        ImageDraw.Draw(layer).ellipse(self._box((cx - r, cy - r, cx + r, cy + r)), fill=rgba(colour, alpha))
        self.img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(r * self.ss / 4)))

    def sparkle(self, cx, cy, r, colour=(255, 255, 240)):
        """A four-pointed shine."""
        pts = []
        for i in range(8):
            a = math.pi / 4 * i
            rr = r if i % 2 == 0 else r * 0.28
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.shape("poly", pts, fill=colour)

    def paste_pic(self, other, x, y):
        self.img.alpha_composite(other.img, (round(x * self.ss), round(y * self.ss)))

    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def _odd(n):
    n = max(1, int(round(n)))
    return n if n % 2 else n + 1


def star_points(cx, cy, r, inner=0.48, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(turn + 180 / n * i)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


# Faces: a person emoji keeps its hair, head and clothes, and takes the eyes, brows and mouth of a
# smiley, so that one customer can look content, delighted or cross.
_SKIN = (248, 202, 40)


def _is_skin(p):
    r, g, b, a = p
    return a > 200 and r > 225 and 170 < g < 225 and b < 90


def _fill_holes(mask):
    w, h = mask.size
    inv = Image.new("L", (w + 2, h + 2), 255)
    inv.paste(ImageChops.invert(mask), (1, 1))
    ImageDraw.floodfill(inv, (0, 0), 128)
    return inv.crop((1, 1, w + 1, h + 1)).point(lambda v: 0 if v == 128 else 255)


def _mask_where(img, keep):
    w, h = img.size
    px = img.load()
    m = Image.new("L", (w, h), 0)
    mp = m.load()
    for y in range(h):
        for x in range(w):
            v = keep(px[x, y])
            if v:
                mp[x, y] = v
    return m


@functools.lru_cache(maxsize=None)
def face(person, smiley, flush=0.0):
    """The person emoji with the smiley's expression; `flush` reddens the skin (anger)."""
    p = glyph(person).copy()
    skin = _mask_where(p, lambda q: 255 if _is_skin(q) else 0)
    filled = _fill_holes(skin)
    inner = filled.filter(ImageFilter.MinFilter(7))
    holes = ImageChops.multiply(ImageChops.subtract(filled, skin), inner)
    box = holes.getbbox()
    if not box:
        raise ValueError(f"no face found in U+{ord(person):04X}")
    # Paint the old features over with skin, then the new ones on top.
    erase = ImageChops.multiply(holes.filter(ImageFilter.MaxFilter(5)),
                                inner.filter(ImageFilter.MaxFilter(3)))
    p.paste(Image.new("RGBA", p.size, rgba(_SKIN)), (0, 0), erase)
    s = glyph(smiley)
    feat_mask = _mask_where(s,
                            lambda q: q[3] if q[3] and not (q[0] > 200 and q[1] > 150 and q[2] < 130) else 0)
    solid = s.getchannel("A").point(lambda v: 255 if v > 250 else 0).filter(ImageFilter.MinFilter(9))
    feat_mask = ImageChops.multiply(feat_mask, solid)
    feat = s.copy()
    feat.putalpha(feat_mask)
    feat = feat.crop(feat_mask.getbbox())
    bw, bh = box[2] - box[0], box[3] - box[1]
    k = min(bw * 1.05 / feat.width, bh * 1.15 / feat.height)
    feat = feat.resize((max(1, round(feat.width * k)), max(1, round(feat.height * k))), Image.LANCZOS)
    if flush:
        red = tint(p, (235, 80, 40), flush)
        p = Image.composite(red, p, filled.filter(ImageFilter.GaussianBlur(1)))
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    p.alpha_composite(feat, (round(cx - feat.width / 2), round(cy - feat.height / 2)))
    return p


def extrude(img, pad):
    """`img` with its edge pixels repeated `pad` pixels outwards, so that filtering at a sprite's edge
    never reads its neighbour in the sheet."""
    w, h = img.size
    out = Image.new("RGBA", (w + 2 * pad, h + 2 * pad))
    out.paste(img, (pad, pad))
    for i in range(pad):
        out.paste(img.crop((0, 0, w, 1)), (pad, i))
        out.paste(img.crop((0, h - 1, w, h)), (pad, pad + h + i))
    for i in range(pad):
        out.paste(out.crop((pad, 0, pad + 1, h + 2 * pad)), (i, 0))
        out.paste(out.crop((pad + w - 1, 0, pad + w, h + 2 * pad)), (pad + w + i, 0))
    return out
