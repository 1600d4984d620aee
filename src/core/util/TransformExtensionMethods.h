#pragma once
// One-line transform conveniences.
#include <string_view>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

class TransformExtensionMethods {
 public:
  static void SetPositionX(eng::Transform& t, float v);
  static void SetPositionY(eng::Transform& t, float v);
  static void SetPositionZ(eng::Transform& t, float v);
  static void SetLocalPositionX(eng::Transform& t, float v);
  static void SetLocalPositionY(eng::Transform& t, float v);
  static void SetLocalPositionZ(eng::Transform& t, float v);
  // Euler angles in degrees.
  static void SetEulerAngleX(eng::Transform& t, float v);
  static void SetEulerAngleY(eng::Transform& t, float v);
  static void SetEulerAngleZ(eng::Transform& t, float v);
  static void SetLocalEulerAngleX(eng::Transform& t, float v);
  static void SetLocalEulerAngleY(eng::Transform& t, float v);
  static void SetLocalEulerAngleZ(eng::Transform& t, float v);
  static void SetLocalScaleX(eng::Transform& t, float v);
  static void SetLocalScaleY(eng::Transform& t, float v);
  static void SetLocalScaleZ(eng::Transform& t, float v);
  static void SetUniformLocalScale(eng::Transform& t, float v);
  // Local position 0, no local rotation, local scale 1.
  static void ResetLocal(eng::Transform& t);

  // The child found by name or path; when none, a new empty child of that name, reset.
  static eng::Transform& FindOrCreate(eng::Transform& t, std::string_view name);
  // The first of the transform itself and its active descendants, depth first, whose element has that
  // name (or, fuzzy, whose name contains it); null when none.
  static eng::Transform* FindInAllChild(eng::Transform& t, std::string_view name);
  static eng::Transform* FindInAllChildFuzzy(eng::Transform& t, std::string_view name);
  // Destroys every direct child at the end of the frame.
  static void DestroyAllChildren(eng::Transform& t);

  // The world position on screen in pixels, through the main camera ((0, 0), logged, without one).
  static eng::Vec2 ScreenPos(const eng::Transform& t);
  // The same as a fraction of the screen's width and height.
  static eng::Vec2 ScreenPosRate(const eng::Transform& t);

  // Sets the local scale to 1 divided, axis by axis, by the local scales of all ancestors, so that the
  // world scale is 1 (with no rotation in between). Returns the new local scale.
  static eng::Vec3 CounteractLocalScale(eng::Transform& t);
};

}  // namespace game
