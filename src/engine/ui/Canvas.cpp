/*
 * Keeps the list of enabled canvases and answers questions about an element by walking up its
 * parents: which canvas owns it, which canvas sorts it, which camera maps it to the screen, and
 * how the groups above it combine. Canvas::Of is the base of most of these walks, and it skips
 * disabled canvases, so the answers can change whenever a canvas is enabled or disabled. Results
 * are worked out per call and not cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/ReflectionJson.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

// scaleFactor is not registered here, so reflection does not see it.
ENG_REGISTER(Canvas, "Canvas") {
  t.Field("mode", &Canvas::mode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("sortingLayer", &Canvas::sortingLayer)
      .Field("sortingOrder", &Canvas::sortingOrder);
}
ENG_REGISTER(CanvasScaler, "CanvasScaler") {
  t.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}
ENG_REGISTER(CanvasGroup, "CanvasGroup") {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
ENG_REGISTER(PointerHitTester, "PointerHitTester") {}
ENG_REGISTER(RectMask, "RectMask") {}

namespace {
// Non-owning pointers in the order the canvases were enabled. OnEnabled and OnDisabled must stay
// paired, or a dead pointer would remain here.
std::vector<Canvas*> g_canvases;

// Constructed during static initialisation to register the names. The numbers must match the order
// of the enumerators in Canvas::Mode.
const struct CanvasModeNames {
  CanvasModeNames() { RegisterEnum<Canvas::Mode>({{"ScreenPixels", 0}, {"CameraPlane", 1}}); }
} g_modeNames;
}  // namespace

void Canvas::OnEnabled() {
  g_canvases.push_back(this);
}
void Canvas::OnDisabled() {
  std::erase(g_canvases, this);
}
// Returns the live list, so enabling or disabling a canvas while iterating over it invalidates the
// iteration.
const std::vector<Canvas*>& Canvas::all() {
  return g_canvases;
}

Canvas* Canvas::Of(const Element& e) {
  for (const Element* p = &e; p; p = p->parent())
    for (auto& c : p->components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->activeAndEnabled()) return cv;
  return nullptr;
}

// Asks from the parent, as Of would otherwise find this canvas itself. A nested canvas becomes a
// root while the canvases above it are disabled.
bool Canvas::isRootCanvas() const {
  Element* p = element().parent();
  return !p || Of(*p) == nullptr;
}

// The dereference in the loop is sound because a canvas that is not a root has a parent with an
// enabled canvas at or above it.
Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (!c->isRootCanvas()) c = Of(*c->element().parent());
  return c;
}

Canvas* Canvas::sortingCanvas() {
  Canvas* c = this;
  while (!c->isRootCanvas() && !c->overrideSorting) c = Of(*c->element().parent());
  return c;
}

// The mode and camera of the root decide; those set on a nested canvas are ignored.
const Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->mode != Mode::CameraPlane) return nullptr;
  return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

// Without a camera, world units are taken as screen pixels and the position passes through
// unchanged.
Vec3 Canvas::WorldToScreen(const Vec3& world) const {
  const Camera* cam = eventCamera();
  return cam ? cam->WorldToScreen(world) : world;
}

Vec3 Canvas::ScreenToWorld(const Vec3& screen) const {
  const Camera* cam = eventCamera();
  return cam ? cam->ScreenToWorld(screen) : screen;
}

// Blends the two ratios as logarithms, so doubling one and halving the other cancel out at 0.5.
// For a 1125x2436 reference on a 2250x2436 screen, logW is 1 and logH is 0: a match of 0 gives 2,
// 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ScaleFor(float w, float h) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

Rect RectMask::canvasRect() const {
  const RectTransform* rt = element().rectTransform();
  Canvas* c = Canvas::Of(element());
  if (!rt) return {};
  Rect r = rt->rect();
  if (!c) return r;
  Mat4 toCanvas = c->transform().worldToLocal() * rt->localToWorld();
  Vec3 a = Vec3(toCanvas * Vec4(r.xMin(), r.yMin(), 0, 1));
  Vec3 b = Vec3(toCanvas * Vec4(r.xMax(), r.yMax(), 0, 1));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect RectMask::screenRect() const {
  const RectTransform* rt = element().rectTransform();
  if (!rt) return {};
  Canvas* c = Canvas::Of(element());
  auto corners = rt->GetWorldCorners();
  // Starts inverted, so the first corner replaces all four bounds.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vec3 s = c ? c->WorldToScreen(w) : w;
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Visits enabled groups from the element itself upward until f returns false, which is also the
// result. With no groups it returns true.
template <class F>
bool EachGroup(const Element& e, F f) {
  for (const Element* p = &e; p; p = p->parent())
    for (auto& c : p->components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->activeAndEnabled()) {
        // Runs before the ignoreParentGroups test, so a group that cuts off its parents still
        // counts itself.
        if (!f(*g)) return false;
        if (g->ignoreParentGroups) return true;
      }
  return true;
}
}  // namespace

// A group of 0.5 below one of 0.8 gives 0.4, or 0.5 when the lower one ignores its parents.
float GroupAlpha(const Element& e) {
  float a = 1;
  EachGroup(e, [&](CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool GroupsInteractable(const Element& e) {
  return EachGroup(e, [](CanvasGroup& g) { return g.interactable; });
}

bool GroupsBlockRaycasts(const Element& e) {
  return EachGroup(e, [](CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace eng::ui
