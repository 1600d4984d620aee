/*
 * Turns the element trees into one sorted draw list each UI phase and keeps the list of graphics
 * that can be hit. CollectUnits walks the scenes, places root canvases on the way and sorts
 * canvases and world renderers into units; BuildDrawList then draws the units in that order.
 * Canvas units descend through their elements, and each graphic adds its hit entry and its draw
 * command. Raycasts read the hit entries from the last build, so they find nothing before the
 * first one.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {
namespace {
UISystem* g_current = nullptr;

bool Inside(const Rect& r, Vec2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Areas that do not overlap give a zero size, never a negative one: x ranges 0 to 10 and 20 to 30
// give x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

template <class T>
T* EnabledComponent(const Element& e) {
  for (auto& c : e.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->activeAndEnabled()) return t;
  return nullptr;
}
}  // namespace

UISystem::UISystem(World& world, IRenderBackend* backend) : world_(world), backend_(backend) {
  // Remembered so that the destructor can make the earlier system current again.
  previous_ = g_current;
  g_current = this;
  world_.AddService(this);
}

UISystem::~UISystem() {
  world_.RemoveService(this);
  if (g_current == this) g_current = previous_;
}

UISystem* UISystem::Current() {
  return g_current;
}

void UISystem::OnUiPhase() {
  // Must come before the build, as root canvases are sized from Screen.
  if (backend_) Screen::Set(backend_->width(), backend_->height());
  BuildDrawList();
  if (backend_) {
    Camera* cam = Camera::main();
    backend_->Draw(list_, cam ? cam->backgroundColor : clearColor);
  }
}

void UISystem::DriveRootCanvas(Canvas& c) {
  Element& e = c.element();
  if (!e.rectTransform()) e.SetHasRect(true);
  RectTransform& rt = *e.rectTransform();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  auto* scaler = EnabledComponent<CanvasScaler>(e);
  c.scaleFactor = scaler ? scaler->ScaleFor(w, h) : 1.f;
  // A scale of zero or less counts as 1 here, since the size is divided by it.
  float s = c.scaleFactor > 0 ? c.scaleFactor : 1.f;
  rt.anchorMin = rt.anchorMax = Vec2(0, 0);
  rt.pivot = Vec2(0.5f, 0.5f);
  // Size times scale covers the screen again: at 1920x1080 and scale 1.5 the canvas is 1280x720
  // units.
  rt.sizeDelta = Vec2(w / s, h / s);
  Vec3 pos(w / 2, h / 2, 0);
  float worldScale = s;
  const Camera* cam = c.mode == Canvas::Mode::CameraPlane ? c.eventCamera() : nullptr;
  if (cam) {
    pos = cam->ScreenToWorld({w / 2, h / 2, cam->transform().position().z + c.planeDistance});
    // Under a camera the canvas lives in world units, so its pixel scale is multiplied by the
    // world size of a pixel.
    worldScale = s * cam->unitsPerPixel();
  }
  Transform* parent = rt.parent();
  Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
  // The parent's scale is divided out: a wanted 1.5 under a parent of 2 gives a local 0.75. An
  // axis where the parent's scale is 0 takes the wanted scale undivided.
  rt.set_localScale(
      {ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale, 1});
  rt.set_rotation(Quat(1, 0, 0, 0));
  rt.set_position(pos);
}

void UISystem::Walk(Element& e, int& index) {
  // Numbered parent before child, so a child ties above its parent. An inactive element uses up a
  // number, but its subtree is not walked.
  int mine = index++;
  if (!e.activeInHierarchy()) return;
  for (auto& comp : e.components()) {
    if (auto* c = dynamic_cast<Canvas*>(comp.get()); c && c->activeAndEnabled()) {
      if (c->isRootCanvas()) DriveRootCanvas(*c);
      // A nested canvas without overrideSorting makes no unit; DrawElement reaches it as part of
      // the canvas above it.
      if (c->isRootCanvas() || c->overrideSorting)
        units_.push_back({SortingLayers::Order(c->sortingLayer), c->sortingOrder, mine, 0, c, nullptr});
    } else if (auto* r = dynamic_cast<Renderer*>(comp.get()); r && r->activeAndEnabled()) {
      units_.push_back({SortingLayers::Order(r->sortingLayer), r->sortingOrder, mine, 0, nullptr, r});
    }
  }
  for (size_t i = 0; i < e.childCount(); ++i) Walk(*e.GetChild(i), index);
}

void UISystem::CollectUnits() {
  units_.clear();
  // One count runs through both scenes, so on equal layer and order the persistent scene is drawn
  // over the active one.
  int index = 0;
  for (Scene* s : {world_.activeScene(), &world_.persistentScene()})
    if (s)
      for (auto& root : s->roots()) Walk(*root, index);
  // Ties go to the later element in the tree; units of one element keep component order. Every key is
  // distinct, so std::sort (which, unlike stable_sort, never allocates) gives a stable result.
  for (size_t i = 0; i < units_.size(); ++i) units_[i].sequence = static_cast<int>(i);
  std::sort(units_.begin(), units_.end(), [](const UnitKey& a, const UnitKey& b) {
    // The layer outranks the order: layer 0 with order 100 is drawn before, and so beneath, layer
    // 1 with order 0.
    if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder;
    if (a.order != b.order) return a.order < b.order;
    if (a.hierarchyIndex != b.hierarchyIndex) return a.hierarchyIndex < b.hierarchyIndex;
    return a.sequence < b.sequence;
  });
}

void UISystem::BuildDrawList() {
  list_.Clear();
  hits_.clear();
  CollectUnits();
  Camera* cam = Camera::main();
  for (const UnitKey& u : units_) {
    if (u.canvas) {
      // The tester is looked up on the unit's own canvas element, so a nested canvas that
      // overrides sorting needs its own to be hit.
      DrawCanvasUnit(*u.canvas, EnabledComponent<PointerHitTester>(u.canvas->element()) != nullptr);
    } else if (u.renderer && cam) {
      // World renderers are skipped without a main camera, while canvases are still drawn. A
      // renderer that throws is logged and the remaining units go on.
      try {
        u.renderer->Draw(list_, *cam);
      } catch (const std::exception& e) {
        Log::Exception(e, "drawing " + DescribeObject(u.renderer));
      } catch (...) {
        Log::UnknownException("drawing " + DescribeObject(u.renderer));
      }
    }
  }
}

void UISystem::DrawCanvasUnit(Canvas& canvas, bool hittable) {
  DrawElement(canvas.element(), canvas, hittable, false, Rect{}, true);
}

// Draws an element's own graphics before its children, so children appear on top. The clip is
// passed by value: a mask narrows it for its own subtree and leaves siblings alone.
void UISystem::DrawElement(Element& e, Canvas& canvas, bool hittable, bool clipped, Rect clip,
                           bool isUnitRoot) {
  // What is on its way out is no longer drawn, though it exists until the end of the frame.
  if (!e.activeInHierarchy() || e.destroyPending()) return;
  if (!isUnitRoot) {
    // Such a canvas starts from DrawCanvasUnit with no clip, so masks above it do not cut it.
    if (auto* own = EnabledComponent<Canvas>(e); own && own->overrideSorting) return;  // its own unit
  }
  for (size_t i = 0; i < e.components().size(); ++i)
    if (auto* g = dynamic_cast<Graphic*>(e.components()[i].get());
        g && g->activeAndEnabled() && !g->destroyPending()) {
      // One broken graphic must not cost the rest of the screen.
      try {
        EmitGraphic(*g, canvas, hittable, clipped, clip);
      } catch (const std::exception& ex) {
        Log::Exception(ex, "drawing " + DescribeObject(g));
      } catch (...) {
        Log::UnknownException("drawing " + DescribeObject(g));
      }
    }
  // Applied after the element's own graphics, so a mask clips its descendants but not the graphic
  // beside it. Nested masks leave only their common area.
  if (auto* mask = EnabledComponent<RectMask>(e)) {
    Rect r = mask->screenRect();
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (size_t i = 0; i < e.childCount(); ++i)
    DrawElement(*e.GetChild(i), canvas, hittable, clipped, clip, false);
}

void UISystem::EmitGraphic(Graphic& g, Canvas& canvas, bool hittable, bool clipped, const Rect& clip) {
  const MeshBuilder& mb = g.Mesh();
  // Recorded before the exits for an empty mesh and zero alpha, so an invisible graphic can still
  // take the pointer.
  if (hittable && g.raycastTarget) hits_.push_back({Ref<Graphic>(&g), Ref<Canvas>(&canvas), clipped, clip});
  if (mb.triangleCount() == 0) return;
  float alpha = GroupAlpha(g.element());
  if (alpha <= 0) return;
  Material* mat = g.renderMaterial();
  Color mc = mat ? mat->color : Color{};
  Vec2 uvOffset = mat ? mat->GetTextureOffset("_MainTex") : Vec2(0);
  Mat4 m = g.transform().localToWorld();
  // A nested canvas is mapped through its root's camera; with no camera, world coordinates serve
  // directly as screen coordinates.
  const Canvas* mapping = canvas.rootCanvas();
  const Camera* cam = mapping->eventCamera();

  DrawCommand& cmd = list_.Add();
  // Indexed triangles are written out in full: a quad of 4 vertices and 6 indices becomes 6
  // vertices.
  cmd.vertices.reserve(mb.indices().size());
  for (int i : mb.indices()) {
    UIVertex v = mb.verts()[static_cast<size_t>(i)];
    Vec3 world = Vec3(m * Vec4(v.position, 1));
    v.position = cam ? cam->WorldToScreen(world) : world;
    // Alphas multiply: vertex 1, material 0.5 and group 0.5 give 0.25.
    v.color = {v.color.r * mc.r, v.color.g * mc.g, v.color.b * mc.b, v.color.a * mc.a * alpha};
    v.uv0 += uvOffset;
    cmd.vertices.push_back(v);
  }
  cmd.texture = g.mainTexture();
  cmd.grey = mat && mat->grey();
  cmd.clipped = clipped;
  cmd.clip = clip;
  cmd.source = &g;
  if (const std::string* t = g.drawText()) cmd.text = *t;
}

bool UISystem::HitGraphic(const HitEntry& h, Vec2 screen) const {
  // The references may have died, or the graphic been switched off, since the build, so state is
  // checked again. Its rectangle is read as it is now, but the clip is the one stored at the
  // build.
  Graphic* g = h.graphic.get();
  Canvas* c = h.canvas.get();
  if (!g || !c || !g->activeAndEnabled() || !g->raycastTarget) return false;
  if (h.clipped && !Inside(h.clip, screen)) return false;
  const Camera* cam = c->rootCanvas()->eventCamera();
  Vec2 local;
  RectTransform& rt = g->rectTransform();
  if (!ScreenToLocalInRect(rt, screen, cam, local) || !Inside(rt.rect(), local)) return false;
  if (!GroupsBlockRaycasts(g->element())) return false;
  for (auto& comp : g->element().components()) {
    auto* filter = dynamic_cast<IHitFilter*>(comp.get());
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    // One refusal is enough to reject the hit. A disabled filter has no say; a filter that is not
    // a Behaviour is asked regardless.
    if (filter && (!b || b->activeAndEnabled()) && !filter->AcceptsHit(screen, cam)) return false;
  }
  return true;
}

HitResult UISystem::Raycast(Vec2 screen) const {
  // Entries are in draw order, so the search runs backwards to meet the topmost graphic first. A
  // miss returns null for both graphic and element.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (HitGraphic(*it, screen)) return {it->graphic.get(), &it->graphic->element()};
  return {};
}

std::vector<HitResult> UISystem::RaycastAll(Vec2 screen) const {
  std::vector<HitResult> out;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (HitGraphic(*it, screen)) out.push_back({it->graphic.get(), &it->graphic->element()});
  return out;
}

}  // namespace eng::ui
