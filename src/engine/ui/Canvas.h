#pragma once
// Canvases group UI graphics into sort units and map them to the screen.
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace eng::ui {

class Canvas : public Behaviour {
 public:
  ENG_OBJECT(Canvas, Behaviour)
  enum class Mode { ScreenPixels, CameraPlane };
  Mode mode = Mode::ScreenPixels;
  Ref<Camera> worldCamera;       // CameraPlane: the camera whose view it fills (main camera when null)
  float planeDistance = 100;     // CameraPlane: distance in front of the camera
  bool overrideSorting = false;  // nested canvases only: a sort unit of its own
  int sortingLayer = 0;
  int sortingOrder = 0;
  float scaleFactor = 1;  // screen pixels per canvas unit (set by a CanvasScaler)

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas that decides this one's sorting: itself when root or overriding, else its parent's.
  Canvas* sortingCanvas();
  // The camera used to turn world into screen positions; null for ScreenPixels.
  const Camera* eventCamera() const;
  Vec3 WorldToScreen(const Vec3& world) const;
  Vec3 ScreenToWorld(const Vec3& screen) const;

  // The nearest enabled canvas at or above the element.
  static Canvas* Of(const Element& e);

  void OnEnabled() override;
  void OnDisabled() override;
  static const std::vector<Canvas*>& all();
};

class CanvasScaler : public Behaviour {
 public:
  ENG_OBJECT(CanvasScaler, Behaviour)
  Vec2 referenceResolution{1125, 2436};
  float matchWidthOrHeight = 0;  // 0 matches width, 1 height, between them blends logarithmically
  float referencePixelsPerUnit = 100;
  float ScaleFor(float screenWidth, float screenHeight) const;
};

class CanvasGroup : public Behaviour {
 public:
  ENG_OBJECT(CanvasGroup, Behaviour)
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Makes the graphics of its canvas hittable by the pointer.
class PointerHitTester : public Behaviour {
 public:
  ENG_OBJECT(PointerHitTester, Behaviour)
};

// Clips every graphic below it to its rectangle.
class RectMask : public Behaviour {
 public:
  ENG_OBJECT(RectMask, Behaviour)
  // Its rectangle in the canvas's local units.
  Rect canvasRect() const;
  // Its rectangle on screen (axis-aligned bounds of the corners).
  Rect screenRect() const;
};

// The product of the group alphas above an element, stopping at ignoreParentGroups.
float GroupAlpha(const Element& e);
// Whether every group above allows interaction / blocks raycasts.
bool GroupsInteractable(const Element& e);
bool GroupsBlockRaycasts(const Element& e);

}  // namespace eng::ui
