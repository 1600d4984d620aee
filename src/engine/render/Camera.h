#pragma once
// The 2D camera, the screen, and world-space renderers (sprites) that sort with the UI canvases.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace eng {

struct Screen {
  static int width();
  static int height();
  static Rect safeArea();
  // Set by the UI system from the backend every frame (and by tests).
  static void Set(int w, int h);
  static void SetSafeArea(const Rect& r);
};

class Camera : public Behaviour {
 public:
  ENG_OBJECT(Camera, Behaviour)
  bool orthographic = true;
  float orthographicSize = 12.18f;  // half the view height in world units: 2436 px at 100 px per unit
  float nearClipPlane = 0.3f;
  int cullingMask = -1;
  bool isMain = true;
  Color backgroundColor{0, 0, 0, 1};

  // The part of the screen it draws to, in pixels (the whole screen when width or height is 0).
  Rect pixelRect() const;
  void set_pixelRect(const Rect& r) { pixelRect_ = r; }

  // Screen pixels have their origin at the bottom-left; z is kept as the world z.
  Vec3 WorldToScreen(const Vec3& world) const;
  Vec3 ScreenToWorld(const Vec3& screen) const;
  Vec3 ViewportToWorld(const Vec3& viewport) const;
  float unitsPerPixel() const;

  // The first enabled camera marked main, else the first enabled camera; null when none.
  static Camera* main();
  static const std::vector<Camera*>& all();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Rect pixelRect_;
};

// Screen point to a rect's local point; false when the point is behind the camera plane (never in 2D).
bool ScreenToLocalInRect(const RectTransform& rect, Vec2 screen, const Camera* cam, Vec2& local);

class Renderer : public Behaviour {
 public:
  ENG_OBJECT(Renderer, Behaviour)
  int sortingLayer = 0;
  int sortingOrder = 0;
  Ref<Material> sharedMaterial;
  // A copy made on first access, so changes affect this renderer only.
  Material* material();
  // Adds this renderer's triangles (screen pixels) to the draw list.
  virtual void Draw(class DrawList& list, const Camera& cam) { (void)list, (void)cam; }

  void OnEnabled() override;
  void OnDisabled() override;
  static const std::vector<Renderer*>& all();

 protected:
  Material* renderMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }

 private:
  std::unique_ptr<Material> instance_;
};

class SpriteRenderer : public Renderer {
 public:
  ENG_OBJECT(SpriteRenderer, Renderer)
  Ref<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  void Draw(DrawList& list, const Camera& cam) override;
};

// Named sorting layers; ids index this list, and the list order is the draw order.
struct SortingLayers {
  static void SetNames(std::vector<std::string> names);  // "Default" is always present
  static int IdOf(std::string_view name);                // -1 when unknown
  static int Order(int id);                              // position in the list (unknown ids sort as Default)
};

}  // namespace eng
