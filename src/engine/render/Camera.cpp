/*
 * Converts between world units and screen pixels and turns sprites into triangles for the draw
 * list. Screen size, safe area, sorting-layer names and the lists of enabled cameras and renderers
 * are file-level state shared by all callers. Cameras and renderers enter their list in OnEnabled
 * and leave it in OnDisabled. The conversions start from pixelRect, which falls back to the Screen
 * size, so Screen::Set changes the result for cameras without a rect of their own.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/render/DrawList.h"

namespace eng {

ENG_REGISTER(Camera, "Camera") {
  t.Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("isMain", &Camera::isMain)
      .Field("backgroundColor", &Camera::backgroundColor);
}
ENG_REGISTER(Renderer, "Renderer") {
  t.Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sharedMaterial", &Renderer::sharedMaterial);
}
ENG_REGISTER(SpriteRenderer, "SpriteRenderer") {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

namespace {
int g_width = 720;
int g_height = 1560;
Rect g_safe;
bool g_safeSet = false;
// Both lists hold plain pointers and own nothing, so OnDisabled has to run before an object is
// destroyed.
std::vector<Camera*> g_cameras;
std::vector<Renderer*> g_renderers;
std::vector<std::string> g_layers{"Default"};
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
Rect Screen::safeArea() {
  return g_safeSet ? g_safe : Rect{0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::Set(int w, int h) {
  // At least 1, so a window reported as 0 pixels still has a usable size.
  g_width = std::max(1, w);
  g_height = std::max(1, h);
}
void Screen::SetSafeArea(const Rect& r) {
  g_safe = r;
  // An empty rect removes the override, and safeArea() follows the current screen size again.
  g_safeSet = r.width > 0 && r.height > 0;
}

Rect Camera::pixelRect() const {
  if (pixelRect_.width > 0 && pixelRect_.height > 0) return pixelRect_;
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Camera::unitsPerPixel() const {
  // The view height sets the scale for both axes: 2 * 12.18 units over 1560 pixels is about 0.0156
  // units per pixel. The floor of 1 prevents division by zero.
  return 2.f * orthographicSize / std::max(1.f, pixelRect().height);
}

// The camera's position lands on the centre of pixelRect; its rotation and scale play no part. On
// a 720 by 1560 screen with the camera at the origin, world (1, 0) lands near pixel (424, 780).
Vec3 Camera::WorldToScreen(const Vec3& world) const {
  Rect px = pixelRect();
  Vec3 cam = transform().position();
  float upp = unitsPerPixel();
  return {px.x + px.width / 2 + (world.x - cam.x) / upp, px.y + px.height / 2 + (world.y - cam.y) / upp,
          world.z};
}

// Inverse of WorldToScreen in x and y; change the two together.
Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
  Rect px = pixelRect();
  Vec3 cam = transform().position();
  float upp = unitsPerPixel();
  return {cam.x + (screen.x - px.x - px.width / 2) * upp, cam.y + (screen.y - px.y - px.height / 2) * upp,
          screen.z};
}

// Viewport coordinates run from 0 to 1 across pixelRect, so (0.5, 0.5) is the camera's own
// position.
Vec3 Camera::ViewportToWorld(const Vec3& v) const {
  Rect px = pixelRect();
  return ScreenToWorld({px.x + v.x * px.width, px.y + v.y * px.height, v.z});
}

void Camera::OnEnabled() {
  g_cameras.push_back(this);
}
void Camera::OnDisabled() {
  std::erase(g_cameras, this);
}
const std::vector<Camera*>& Camera::all() {
  // This is the live list: enabling or disabling a camera while looping over it invalidates the
  // iterators.
  return g_cameras;
}

Camera* Camera::main() {
  for (Camera* c : g_cameras)
    if (c->isMain) return c;
  return g_cameras.empty() ? nullptr : g_cameras.front();
}

bool ScreenToLocalInRect(const RectTransform& rect, Vec2 screen, const Camera* cam, Vec2& local) {
  Vec3 world = cam ? cam->ScreenToWorld({screen, 0}) : Vec3(screen, 0);
  // Intersect with the rect's plane along the view axis (z), since the view is orthographic.
  Mat4 inv = rect.worldToLocal();
  // Two points on the view axis, at z 0 and 1, give the axis in local space as a start and a
  // direction.
  Vec3 l0 = Vec3(inv * Vec4(world.x, world.y, 0, 1));
  Vec3 l1 = Vec3(inv * Vec4(world.x, world.y, 1, 1));
  Vec3 dir = l1 - l0;
  // The rect is seen edge-on, so there is no single crossing point and the division below would
  // blow up.
  if (std::abs(dir.z) < 1e-6f) {
    local = Vec2(l0);
    return true;
  }
  // Solves l0.z + t * dir.z = 0. For an unrotated, unscaled rect at z 5, l0.z is -5 and dir.z is
  // 1, so t is 5.
  float t = -l0.z / dir.z;
  local = Vec2(l0 + dir * t);
  return true;
}

Material* Renderer::material() {
  // Even a call that only reads makes the copy, and from then on renderMaterial() prefers it, so
  // later changes to sharedMaterial no longer show.
  if (!instance_) {
    instance_ = sharedMaterial ? std::make_unique<Material>(*sharedMaterial) : std::make_unique<Material>();
  }
  return instance_.get();
}

void Renderer::OnEnabled() {
  g_renderers.push_back(this);
}
void Renderer::OnDisabled() {
  std::erase(g_renderers, this);
}
const std::vector<Renderer*>& Renderer::all() {
  return g_renderers;
}

void SpriteRenderer::Draw(DrawList& list, const Camera& cam) {
  const Sprite* s = sprite.get();
  if (!s || color.a <= 0) return;
  Vec2 size = s->size() / s->pixelsPerUnit;
  // Puts the pivot at the transform's origin: a sprite 2 units wide with pivot 0.5 runs from -1 to
  // 1.
  Vec2 origin = -s->pivot * size;
  Vec4 uv = s->outerUV();
  // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its place
  // even with an off-centre pivot.
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);
  Mat4 m = transform().localToWorld();
  Material* mat = renderMaterial();
  Color c = color;
  if (mat) c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
  auto corner = [&](float fx, float fy, float u, float v) {
    Vec3 w = Vec3(m * Vec4(origin.x + fx * size.x, origin.y + fy * size.y, 0, 1));
    return UIVertex{cam.WorldToScreen(w), c, {u, v}};
  };
  UIVertex bl = corner(0, 0, uv.x, uv.y), tl = corner(0, 1, uv.x, uv.w), tr = corner(1, 1, uv.z, uv.w),
           br = corner(1, 0, uv.z, uv.y);
  // The reference holds only until the next Add(), which may reallocate the commands.
  DrawCommand& cmd = list.Add();
  cmd.vertices.insert(cmd.vertices.end(), {bl, tl, tr, tr, br, bl});
  cmd.texture = s->texture.get();
  cmd.grey = mat && mat->grey();
  cmd.source = this;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
  // Inserting at the front moves the other ids up by one: {"UI", "Top"} makes "UI" 1 and "Top" 2.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  g_layers = std::move(names);
}

int SortingLayers::IdOf(std::string_view name) {
  for (size_t i = 0; i < g_layers.size(); ++i)
    if (g_layers[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::Order(int id) {
  if (id >= 0 && id < static_cast<int>(g_layers.size())) return id;
  // Cannot give -1, since the initial list and SetNames both guarantee a "Default" entry.
  return IdOf("Default");
}

}  // namespace eng
