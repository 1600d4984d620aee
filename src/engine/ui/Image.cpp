/*
 * Builds the quads and triangle fans that Image and RawImage draw, and registers both with
 * reflection. Image::OnPopulateMesh takes the element's rect and the sprite's UV box, narrows the
 * rect if the aspect is kept, then hands both to Simple, Sliced or Filled. Sliced and Filled fall
 * back on Simple for plain rectangles, and the radial fills go through Fan. InputsChanged is
 * separate from the building: it compares the public fields with copies kept from its previous
 * call.
 */
#include "engine/ui/Image.h"

#include "engine/ReflectionJson.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER(Image, "Image") {
  t.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Method("SetNativeSize", &Image::SetNativeSize);
}
ENG_REGISTER(RawImage, "RawImage") {
  t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

namespace {

// The object exists for its constructor, which registers the names during static initialization.
// The numbers must follow the enumerator order in Image.h.
const struct ImageEnumNames {
  ImageEnumNames() {
    RegisterEnum<Image::Type>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    RegisterEnum<Image::FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  }
} g_names;

// Maps a point of the rect linearly into the UV box (x, y is the low corner, z, w the high one). A
// rect without width or height yields the low UV instead of dividing by zero.
Vec2 UvAt(const Rect& r, const Vec4& uv, Vec2 p) {
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + fx * (uv.z - uv.x), uv.y + fy * (uv.w - uv.y)};
}

// std::fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -90
// becomes 270.
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360.f : a;
}

// Where a ray from c at `deg` leaves the rectangle (c lies inside or on its edge).
Vec2 Boundary(const Rect& r, Vec2 c, float deg) {
  float rad = glm::radians(deg);
  float dx = std::cos(rad), dy = std::sin(rad);
  float t = 1e30f;
  // The nearer of the two edge crossings wins. From the middle of a 100 by 50 rect at 45 degrees,
  // the side is 70.7 away and the top 35.4, so the ray ends 25 right and 25 up. Near-zero
  // components are skipped because the float cosine of 90 degrees is not exactly 0; from a corner
  // it would give a distance of 0 and collapse the ray.
  if (std::abs(dx) > 1e-6f) t = std::min(t, ((dx > 0 ? r.xMax() : r.xMin()) - c.x) / dx);
  if (std::abs(dy) > 1e-6f) t = std::min(t, ((dy > 0 ? r.yMax() : r.yMin()) - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

// A triangle fan from c covering `sweep` degrees from `start` (clockwise = decreasing angle), cut at
// the rectangle's edges; the corners inside the sweep keep the covered area exact.
void Fan(MeshBuilder& mb, const Rect& r, const Vec4& uv, const Color& col, Vec2 c, float start, float sweep,
         bool clockwise) {
  if (sweep <= 1e-4f) return;
  sweep = std::min(sweep, 360.f);
  struct P {
    float d;
    Vec2 p;
  };
  // Room for the start point, four corners and the end point.
  P pts[6];
  int n = 0;
  pts[n++] = {0, Boundary(r, c, start)};
  const Vec2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vec2 k : corners) {
    // A corner that coincides with the fan's center has no direction; Radial90 always has one such
    // corner.
    if (glm::length(k - c) < 1e-4f) continue;
    float a = glm::degrees(std::atan2(k.y - c.y, k.x - c.x));
    float d = clockwise ? Wrap360(start - a) : Wrap360(a - start);
    // Corners at the very start or end of the sweep are left out because the Boundary points
    // already stand there. For a square filled clockwise from 270 by 180 degrees, the corners lie
    // at 45, 135, 225 and 315, so the first two are kept and the fan has three triangles.
    if (d > 1e-3f && d < sweep - 1e-3f) pts[n++] = {d, k};
  }
  // At most four corners: a plain insertion sort by progress along the sweep.
  for (int i = 2; i < n; ++i)
    for (int j = i; j > 1 && pts[j].d < pts[j - 1].d; --j) std::swap(pts[j], pts[j - 1]);
  pts[n++] = {sweep, Boundary(r, c, clockwise ? start - sweep : start + sweep)};
  int center = mb.vertCount();
  mb.AddVert({c, 0}, col, UvAt(r, uv, c));
  for (int i = 0; i < n; ++i) mb.AddVert({pts[i].p, 0}, col, UvAt(r, uv, pts[i].p));
  for (int i = 0; i + 1 < n; ++i) {
    // Keep every triangle counter-clockwise on screen, whichever way the fill turns.
    if (clockwise)
      mb.AddTriangle(center, center + 2 + i, center + 1 + i);
    else
      mb.AddTriangle(center, center + 1 + i, center + 2 + i);
  }
}

}  // namespace

// The base class's texture is used only when no sprite is set.
const Texture* Image::mainTexture() const {
  if (const Sprite* s = sprite.get()) return s->texture.get();
  return Graphic::mainTexture();
}

// Does nothing without a sprite. Bringing the anchors together makes the size independent of the
// parent's. At 100 pixels per unit the factor is 1; at 50, a width of 64 becomes 128.
void Image::SetNativeSize() {
  const Sprite* s = sprite.get();
  if (!s) return;
  RectTransform& rt = rectTransform();
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = s->size() * (100.f / s->pixelsPerUnit);
  MarkAllDirty();
}

// Reports a change once, since every copy is refreshed on each call. A new field that shapes the
// mesh needs its own copy here, or editing it goes unnoticed.
bool Image::InputsChanged() {
  const Sprite* s = sprite.get();
  bool changed = s != builtSprite_ || type != builtType_ || fillMethod != builtMethod_ ||
                 fillOrigin != builtOrigin_ || fillClockwise != builtClockwise_ ||
                 fillAmount != builtAmount_ || preserveAspect != builtAspect_;
  builtSprite_ = s;
  builtType_ = type;
  builtMethod_ = fillMethod;
  builtOrigin_ = fillOrigin;
  builtClockwise_ = fillClockwise;
  builtAmount_ = fillAmount;
  builtAspect_ = preserveAspect;
  return changed;
}

void Image::OnPopulateMesh(MeshBuilder& mb) {
  Rect r = rectTransform().rect();
  const Sprite* s = sprite.get();
  Vec4 uv = s ? s->outerUV() : Vec4(0, 0, 1, 1);
  // Shrinks one side of a local copy of the rect and shares out the spare room by the pivot. A
  // square sprite in a 200 by 100 rect gets a width of 100, and with pivot.x 0.5 it moves 50 to
  // the right. The size checks keep both divisions away from zero.
  if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0) {
    float spriteAspect = s->rect.width / s->rect.height;
    float rectAspect = r.width / r.height;
    Vec2 pivot = rectTransform().pivot;
    if (spriteAspect > rectAspect) {
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  switch (type) {
    case Type::Simple:
      Simple(mb, r, uv);
      break;
    case Type::Sliced:
    case Type::Tiled:
      Sliced(mb, r, uv);
      break;
    case Type::Filled:
      Filled(mb, r, uv);
      break;
  }
}

void Image::Simple(MeshBuilder& mb, const Rect& r, const Vec4& uv) {
  mb.AddRect(r, color, uv);
}

void Image::Sliced(MeshBuilder& mb, const Rect& r, const Vec4& uv) {
  const Sprite* s = sprite.get();
  if (!s || (s->border == Vec4(0)) || s->rect.width <= 0 || s->rect.height <= 0) {
    Simple(mb, r, uv);
    return;
  }
  const Texture* tex = s->texture.get();
  float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : s->rect.width;
  float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : s->rect.height;
  // Borders in canvas units (100 per world unit), shrunk together when the rect is too small for them.
  float unit = 100.f / s->pixelsPerUnit;
  Vec4 b = s->border * unit;  // left, bottom, right, top
  // Opposite borders share one factor: 30 and 30 on a width of 40 scale by 2/3 to 20 each, leaving
  // no middle.
  float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
  float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
  float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  // UVs use the unscaled border in pixels over the texture's size, so a shrunk border still shows
  // its whole picture part. A border of 16 on a texture 256 wide takes 0.0625.
  float us[4] = {uv.x, uv.x + s->border.x / tw, uv.z - s->border.z / tw, uv.z};
  float vs[4] = {uv.y, uv.y + s->border.y / th, uv.w - s->border.w / th, uv.w};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      // Skips pieces without area, such as a missing border or a middle squeezed out by the
      // scaling above.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mb.AddRect({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, color,
                 {us[x], vs[y], us[x + 1], vs[y + 1]});
    }
}

void Image::Filled(MeshBuilder& mb, const Rect& r, const Vec4& uv) {
  float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      Rect f = r;
      bool horizontal = fillMethod == FillMethod::Horizontal;
      if (horizontal) {
        f.width = r.width * amount;
        if (fillOrigin == 1) f.x = r.xMax() - f.width;
      } else {
        f.height = r.height * amount;
        if (fillOrigin == 1) f.y = r.yMax() - f.height;
      }
      // UVs are taken at the cut rect's corners, so the fill uncovers the picture rather than
      // squeezing it. With amount 0.25 from the right, a width of 200 leaves the last 50 and u
      // runs over the last quarter.
      Vec2 a = UvAt(r, uv, f.min()), b = UvAt(r, uv, {f.xMax(), f.yMax()});
      Simple(mb, f, {a.x, a.y, b.x, b.y});
      return;
    }
    case FillMethod::Radial90: {
      const Vec2 corners[4] = {
          {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      // The angle where each corner's quadrant begins, counter-clockwise. A clockwise fill starts
      // at the other end: for origin 1 it starts at 360, and amount 0.5 takes it down to 315.
      const float base[4] = {0, 270, 180, 90};
      int o = std::clamp(fillOrigin, 0, 3);
      float start = fillClockwise ? base[o] + 90 : base[o];
      Fan(mb, r, uv, color, corners[o], start, 90 * amount, fillClockwise);
      return;
    }
    case FillMethod::Radial180: {
      const Vec2 mids[4] = {{r.x + r.width / 2, r.yMin()},
                            {r.xMin(), r.y + r.height / 2},
                            {r.x + r.width / 2, r.yMax()},
                            {r.xMax(), r.y + r.height / 2}};
      // Each half turn starts along the edge that holds the midpoint, so the 180 degrees cover the
      // whole rect when amount is 1.
      const float base[4] = {0, 270, 180, 90};
      int o = std::clamp(fillOrigin, 0, 3);
      float start = fillClockwise ? base[o] + 180 : base[o];
      Fan(mb, r, uv, color, mids[o], start, 180 * amount, fillClockwise);
      return;
    }
    case FillMethod::Radial360: {
      const float starts[4] = {270, 180, 90, 0};  // bottom, left, top, right
      Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
      Fan(mb, r, uv, color, c, starts[std::clamp(fillOrigin, 0, 3)], 360 * amount, fillClockwise);
      return;
    }
  }
}

void RawImage::OnPopulateMesh(MeshBuilder& mb) {
  Rect r = rectTransform().rect();
  // Turns position and size into the low and high corners AddRect is given.
  Vec4 uv{uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax()};
  mb.AddRect(r, color, uv);
}

// The texture is not compared, as no vertex depends on it.
bool RawImage::InputsChanged() {
  bool changed = !(uvRect == builtUv_);
  builtUv_ = uvRect;
  return changed;
}

}  // namespace eng::ui
