/*
 * Blends each Euler angle on its own and turns the result into a quaternion for the transform.
 */
#include "ui/tween/TweenRotation.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::TweenRotation, "TweenRotation") {
  t.Field("from", &game::TweenRotation::from);
  t.Field("to", &game::TweenRotation::to);
  t.Field("worldSpace", &game::TweenRotation::worldSpace);
}

namespace game {

eng::Quat TweenRotation::value() {
  return worldSpace ? transform().rotation() : transform().localRotation();
}

void TweenRotation::set_value(const eng::Quat& q) {
  if (worldSpace)
    transform().set_rotation(q);
  else
    transform().set_localRotation(q);
}

void TweenRotation::OnUpdate(float factor, bool) {
  const float f = Clamp01(factor);
  // From 350 to 10, a factor of 0.25 gives 350 - 340 * 0.25 = 265, since angles are not wrapped.
  set_value(eng::QuatFromEuler(from + (to - from) * f));
}

TweenRotation* TweenRotation::Begin(eng::Element& element, float duration, const eng::Quat& rot,
                                    bool isWorldSpace) {
  auto* comp = Prepare<TweenRotation>(element, duration);
  // Read before worldSpace changes, so the start is in the space the component already had.
  comp->from = eng::EulerFromQuat(comp->value());
  comp->to = eng::EulerFromQuat(rot);
  comp->worldSpace = isWorldSpace;
  comp->EndIfInstant();
  return comp;
}

}  // namespace game
