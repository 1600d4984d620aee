/*
 * Gives the shared button feedback its rotation poses, each composed from the captured rest
 * rotation and an Euler turn, and moves to them with a linear rotation tween.
 */
#include "ui/tween/UIButtonRotation.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::UIButtonRotation, "UIButtonRotation") {
  t.Field("tweenTarget", &game::UIButtonRotation::tweenTarget);
  t.Field("hover", &game::UIButtonRotation::hover);
  t.Field("pressed", &game::UIButtonRotation::pressed);
  t.Field("duration", &game::UIButtonRotation::duration);
}

namespace game {

eng::Quat UIButtonRotation::ReadRest(eng::Element& target) const {
  return target.transform().localRotation();
}

eng::Quat UIButtonRotation::HoverPose() const {
  // The order of the factors matters: swapped, the turn would use other axes whenever rest is
  // itself rotated.
  return rest_ * eng::QuatFromEuler(hover);
}

eng::Quat UIButtonRotation::PressedPose() const {
  return rest_ * eng::QuatFromEuler(pressed);
}

void UIButtonRotation::Begin(eng::Element& target, const eng::Quat& pose) const {
  TweenRotation::Begin(target, duration, pose, false)->easeType = EaseType::linear;
}

}  // namespace game
