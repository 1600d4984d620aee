/*
 * Adjusts single transform components, searches and edits the element tree, and projects positions
 * to the screen. The single-axis setters read the whole vector, replace one component and write it
 * back. Both name searches share one recursive walk that differs only in its predicate, and
 * ScreenPosRate builds on ScreenPos.
 */
#include "core/util/TransformExtensionMethods.h"

#include <string>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// Pre-order walk: a parent is tested before its children, and the first hit ends the search. An
// inactive child is skipped with its whole subtree, but the starting transform is tested whether
// active or not.
template <class Pred>
eng::Transform* FindDepthFirst(eng::Transform& t, const Pred& match) {
  if (match(t.element().name())) return &t;
  for (const auto& child : t.element().children()) {
    if (!child->activeSelf()) continue;
    if (eng::Transform* found = FindDepthFirst(child->transform(), match)) return found;
  }
  return nullptr;
}

}  // namespace

// World position: the value holds whatever the parents' transforms are, unlike the local setters
// below.
void TransformExtensionMethods::SetPositionX(eng::Transform& t, float v) {
  eng::Vec3 p = t.position();
  p.x = v;
  t.set_position(p);
}
void TransformExtensionMethods::SetPositionY(eng::Transform& t, float v) {
  eng::Vec3 p = t.position();
  p.y = v;
  t.set_position(p);
}
void TransformExtensionMethods::SetPositionZ(eng::Transform& t, float v) {
  eng::Vec3 p = t.position();
  p.z = v;
  t.set_position(p);
}

void TransformExtensionMethods::SetLocalPositionX(eng::Transform& t, float v) {
  eng::Vec3 p = t.localPosition();
  p.x = v;
  t.set_localPosition(p);
}
void TransformExtensionMethods::SetLocalPositionY(eng::Transform& t, float v) {
  eng::Vec3 p = t.localPosition();
  p.y = v;
  t.set_localPosition(p);
}
void TransformExtensionMethods::SetLocalPositionZ(eng::Transform& t, float v) {
  eng::Vec3 p = t.localPosition();
  p.z = v;
  t.set_localPosition(p);
}

// The world angles are written back as a quaternion built from all three, so the two angles not
// being set are read and applied again as well.
void TransformExtensionMethods::SetEulerAngleX(eng::Transform& t, float v) {
  eng::Vec3 e = t.eulerAngles();
  e.x = v;
  t.set_rotation(eng::QuatFromEuler(e));
}
void TransformExtensionMethods::SetEulerAngleY(eng::Transform& t, float v) {
  eng::Vec3 e = t.eulerAngles();
  e.y = v;
  t.set_rotation(eng::QuatFromEuler(e));
}
void TransformExtensionMethods::SetEulerAngleZ(eng::Transform& t, float v) {
  eng::Vec3 e = t.eulerAngles();
  e.z = v;
  t.set_rotation(eng::QuatFromEuler(e));
}

// Local angles have a setter of their own, so no quaternion is built here.
void TransformExtensionMethods::SetLocalEulerAngleX(eng::Transform& t, float v) {
  eng::Vec3 e = t.localEulerAngles();
  e.x = v;
  t.set_localEulerAngles(e);
}
void TransformExtensionMethods::SetLocalEulerAngleY(eng::Transform& t, float v) {
  eng::Vec3 e = t.localEulerAngles();
  e.y = v;
  t.set_localEulerAngles(e);
}
void TransformExtensionMethods::SetLocalEulerAngleZ(eng::Transform& t, float v) {
  eng::Vec3 e = t.localEulerAngles();
  e.z = v;
  t.set_localEulerAngles(e);
}

void TransformExtensionMethods::SetLocalScaleX(eng::Transform& t, float v) {
  eng::Vec3 s = t.localScale();
  s.x = v;
  t.set_localScale(s);
}
void TransformExtensionMethods::SetLocalScaleY(eng::Transform& t, float v) {
  eng::Vec3 s = t.localScale();
  s.y = v;
  t.set_localScale(s);
}
void TransformExtensionMethods::SetLocalScaleZ(eng::Transform& t, float v) {
  eng::Vec3 s = t.localScale();
  s.z = v;
  t.set_localScale(s);
}
// All three axes are overwritten, so the old scale need not be read.
void TransformExtensionMethods::SetUniformLocalScale(eng::Transform& t, float v) {
  t.set_localScale(eng::Vec3(v, v, v));
}

void TransformExtensionMethods::ResetLocal(eng::Transform& t) {
  t.set_localPosition(eng::Vec3(0, 0, 0));
  // The quaternion takes w first, so this is the identity.
  t.set_localRotation(eng::Quat(1, 0, 0, 0));
  t.set_localScale(eng::Vec3(1, 1, 1));
}

// A found child keeps its transform as it is; only a newly made one is reset.
eng::Transform& TransformExtensionMethods::FindOrCreate(eng::Transform& t, std::string_view name) {
  if (eng::Element* found = t.element().Find(name)) return found->transform();
  eng::Element* made = eng::CreateElement(std::string(name), false, &t.element());
  ResetLocal(made->transform());
  return made->transform();
}

eng::Transform* TransformExtensionMethods::FindInAllChild(eng::Transform& t, std::string_view name) {
  return FindDepthFirst(t, [&](const std::string& n) { return n == name; });
}

// Matching is by case-sensitive substring: "Btn" finds "CloseBtn2". The walk starts at t, so t
// itself is returned if its own name matches.
eng::Transform* TransformExtensionMethods::FindInAllChildFuzzy(eng::Transform& t, std::string_view name) {
  return FindDepthFirst(t, [&](const std::string& n) { return n.find(name) != std::string::npos; });
}

void TransformExtensionMethods::DestroyAllChildren(eng::Transform& t) {
  // Destruction waits for the end of the frame, so the list being walked is not changed by the
  // loop, and the children can still be found until then.
  for (const auto& child : t.element().children()) eng::Destroy(child.get());
}

eng::Vec2 TransformExtensionMethods::ScreenPos(const eng::Transform& t) {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) {
    eng::Log::Error("TransformExtensionMethods", "ScreenPos without a main camera: " + t.element().Path());
    return {0, 0};
  }
  eng::Vec3 s = cam->WorldToScreen(t.position());
  // The depth in s.z is dropped, so the result alone does not tell whether the point is in front
  // of the camera.
  return {s.x, s.y};
}

eng::Vec2 TransformExtensionMethods::ScreenPosRate(const eng::Transform& t) {
  eng::Vec2 p = ScreenPos(t);
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  // x = 480 on a screen 1920 wide gives 0.25. A zero-sized screen gives 0 instead of a division by
  // zero, and a missing camera also ends as (0, 0).
  return {w > 0 ? p.x / w : 0.f, h > 0 ? p.y / h : 0.f};
}

eng::Vec3 TransformExtensionMethods::CounteractLocalScale(eng::Transform& t) {
  eng::Vec3 scale(1, 1, 1);
  eng::Vec3 blocked(0, 0, 0);  // axes with a zero-scaled ancestor
  // The walk starts at the parent, so the transform's own scale is not counted. Ancestors with x
  // scales 2 and 4 give 1 / 2 / 4 = 0.125; without a parent the result is (1, 1, 1).
  for (const eng::Transform* a = t.parent(); a; a = a->parent()) {
    const eng::Vec3& s = a->localScale();
    for (int i = 0; i < 3; ++i) {
      if (s[i] == 0)
        blocked[i] = 1;
      else
        scale[i] /= s[i];
    }
  }
  // No scale undoes a zero: such an axis keeps its value rather than becoming infinite, which would
  // poison every world position below it.
  const eng::Vec3 old = t.localScale();
  // A blocked axis may already hold a partial quotient from its other ancestors, which the old
  // value replaces; the remaining axes are still counteracted.
  for (int i = 0; i < 3; ++i)
    if (blocked[i] != 0) scale[i] = old[i];
  if (blocked != eng::Vec3(0, 0, 0))
    eng::Log::Warning("TransformExtensionMethods",
                      "CounteractLocalScale under a zero-scaled ancestor: " + t.element().Path());
  t.set_localScale(scale);
  return scale;
}

}  // namespace game
