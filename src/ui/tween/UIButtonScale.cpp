/*
 * Gives the shared button feedback its scale poses, returned just as they are set, and moves to
 * them with a linear scale tween.
 */
#include "ui/tween/UIButtonScale.h"

#include "engine/ReflectionJson.h"

ENG_REGISTER(game::UIButtonScale, "UIButtonScale") {
  t.Field("tweenTarget", &game::UIButtonScale::tweenTarget);
  t.Field("hover", &game::UIButtonScale::hover);
  t.Field("pressed", &game::UIButtonScale::pressed);
  t.Field("duration", &game::UIButtonScale::duration);
}

namespace game {

eng::Vec3 UIButtonScale::ReadRest(eng::Element& target) const {
  return target.transform().localScale();
}

eng::Vec3 UIButtonScale::HoverPose() const {
  return hover;
}

eng::Vec3 UIButtonScale::PressedPose() const {
  // Rest plays no part: a button resting at 2 shrinks to 0.95 by default, not to 1.9.
  return pressed;
}

void UIButtonScale::Begin(eng::Element& target, const eng::Vec3& pose) const {
  TweenScale::Begin(target, duration, pose)->easeType = EaseType::linear;
}

}  // namespace game
